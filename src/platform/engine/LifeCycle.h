#pragma once
// The engine's bookkeeping of objects and components: one creation order over
// every scene, the life-cycle calls as objects and components come and go
// active, the BuildScope queue, and destroys, pending and real.

#include "platform/engine/Ref.h"

#include <cstdint>
#include <vector>

namespace platform {

class Component;
class Engine;
class GameObject;
class Object;
class Scene;

class LifeCycle {
 public:
  explicit LifeCycle(Engine& engine) : engine_(engine) {}
  LifeCycle(const LifeCycle&) = delete;
  LifeCycle& operator=(const LifeCycle&) = delete;

  void Register(GameObject& object);
  void Register(Component& component, GameObject& owner);

  // Brings the component's calls in line with its state: Awake, OnEnable or
  // OnDisable as due; on an inactive object its sequences and calls stop.
  void Refresh(Component& component);
  // After `root` came or went active in the hierarchy.
  void HierarchyActiveChanged(GameObject& root);

  void BeginBuild() { ++buildDepth_; }
  void EndBuild();

  void Destroy(Object& object, double delay);
  // Step Cleanup: the due delayed destroys, then every pending one.
  void DestroyPending();
  // Every object of the scene, now (scene unload, engine teardown).
  void DestroyAll(Scene& scene);

  // Step Update: Start of components not yet started, then Update.
  void StartAndUpdate();
  void LateUpdate();

  const std::vector<Component*>& components() const { return components_; }
  const std::vector<GameObject*>& objects() const { return objects_; }

 private:
  struct TimedDestroy {
    Ref<Object> object;
    double deadline;
  };

  bool Ticks(const Component& component) const;
  void Disable(Component& component);
  void StopActivity(Component& component);
  void MarkPending(Object& object);
  void DestroyTree(GameObject& root);
  void DestroyComponent(Component& component);
  void Forget(Component& component);
  void Forget(GameObject& object);

  Engine& engine_;
  std::vector<GameObject*> objects_;  // creation order
  std::vector<Component*> components_;  // creation order
  std::uint64_t nextSerial_ = 1;
  int buildDepth_ = 0;
  std::vector<Ref<Component>> deferred_;
  std::vector<Ref<Object>> pending_;
  std::vector<TimedDestroy> timed_;
};

}  // namespace platform
