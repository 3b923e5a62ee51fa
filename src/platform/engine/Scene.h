#pragma once
// A scene owns its objects: every object of its hierarchies, and the roots in
// their sibling order. Scenes are made by the SceneManager.

#include <memory>
#include <string>
#include <vector>

namespace platform {

class Engine;
class GameObject;
class Transform;

class Scene {
 public:
  Scene(Engine& engine, std::string name, int buildIndex);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& name() const { return name_; }
  // Its place in the SceneManager's registration order; -1 for the scenes the engine makes itself.
  int buildIndex() const { return buildIndex_; }

  // A new active object at the local origin, last among `parent`'s children
  // (or the roots). A parent in another scene puts it in that scene; a parent
  // being destroyed is refused with a log line and the object becomes a root.
  GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
  std::vector<GameObject*> GetRootGameObjects() const;
  int rootCount() const { return static_cast<int>(roots_.size()); }

 private:
  friend class Component;
  friend class GameObject;
  friend class LifeCycle;
  friend class Object;
  friend class SceneManager;
  friend class Transform;

  // Takes `root` and its subtree over from the scene that owns them.
  void Adopt(GameObject& root);

  Engine& engine_;
  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Transform*> roots_;
};

}  // namespace platform
