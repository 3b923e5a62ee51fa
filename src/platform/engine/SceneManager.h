#pragma once
// The scenes of the game by name and build index (the order they were
// registered in). A load takes effect at the end of the frame: the active
// scene's objects are destroyed, then the new scene is built inside a
// BuildScope. Objects passed to DontDestroyOnLoad live in a scene of their own
// that no load touches.

#include "platform/engine/Event.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Engine;
class GameObject;
class Scene;

using SceneBuilder = std::function<void(Scene& scene)>;

class SceneManager {
 public:
  static constexpr std::string_view kPersistentSceneName = "DontDestroyOnLoad";
  static constexpr std::string_view kStartSceneName = "Untitled";

  explicit SceneManager(Engine& engine);
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;
  ~SceneManager();

  // The scene's build index, or -1 (and a log line) for an empty or taken
  // name or an empty builder.
  int Register(std::string name, SceneBuilder builder);
  int sceneCountInBuildSettings() const { return static_cast<int>(registered_.size()); }
  // The name registered at that build index, or the empty string.
  std::string SceneName(int buildIndex) const;

  // At the end of this frame; the last request of a frame wins. Loading the
  // active scene's name builds it afresh. An unknown name or index is refused
  // with a log line and changes nothing.
  void LoadScene(std::string_view name);
  void LoadScene(int buildIndex);

  // Before the first load, an empty scene named kStartSceneName.
  Scene& GetActiveScene() { return *active_; }
  void DontDestroyOnLoad(GameObject& object);

  // After a loaded scene's objects have had their Awake and OnEnable.
  Event<Scene&> sceneLoaded;

 private:
  friend class Engine;

  struct Registered {
    std::string name;
    SceneBuilder builder;
  };

  // Step Cleanup, after the pending destroys.
  void LoadPending();
  // Engine teardown: every object of every scene.
  void UnloadAll();

  Engine& engine_;
  std::vector<Registered> registered_;
  std::optional<int> pending_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
};

}  // namespace platform
