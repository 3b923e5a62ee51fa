#pragma once
// The engine's bookkeeping of objects and components: one creation order over
// every scene, the life-cycle calls as objects and components come and go
// active, the BuildScope queue, and destroys, pending and real. It keeps the
// registries the frame reads instead of walking everything: the lists of
// components that Start, Update and LateUpdate this frame, the components by
// searched-for type and the objects by tag.

#include "platform/engine/Ref.h"
#include "platform/engine/TagIndex.h"
#include "platform/engine/TickList.h"
#include "platform/engine/TypeIndex.h"

#include <cstddef>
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
  const std::vector<Component*>& ComponentsOfType(std::size_t slot, TypeIndex::Matcher matches) {
    return types_.Members(slot, matches, components_);
  }
  TagIndex& tags() { return tags_; }
  // How many components each pass of the frame walks.
  std::size_t startingCount() const { return starting_.size(); }
  std::size_t updatingCount() const { return updating_.size(); }
  std::size_t lateUpdatingCount() const { return lateUpdating_.size(); }

 private:
  struct TimedDestroy {
    Ref<Object> object;
    double deadline;
  };

  bool Ticks(const Component& component) const;
  void GoLive(Component& component);
  void Disable(Component& component);
  void LeaveTickLists(const Component& component);
  void StopActivity(Component& component);
  void MarkPending(Object& object);
  void DestroyTree(GameObject& root);
  void DestroyComponent(Component& component);
  void Forget(Component& component);
  // A component of a tree that goes: its lists let it go at the next Sweep,
  // before its object is freed.
  void ForgetDoomed(Component& component);
  void Forget(GameObject& object);
  void Sweep();

  Engine& engine_;
  std::vector<GameObject*> objects_;  // creation order
  std::vector<Component*> components_;  // creation order
  std::uint64_t nextSerial_ = 1;
  int buildDepth_ = 0;
  std::vector<Ref<Component>> deferred_;
  std::vector<Ref<Object>> pending_;
  std::vector<TimedDestroy> timed_;
  std::vector<Scene*> sweep_;  // the scenes whose trees went since the last Sweep
  // Whether some game object waits to be destroyed: until one does, no
  // component needs to look up its parents to know it is not going.
  bool objectsPending_ = false;
  TickList starting_;      // live, not started yet
  TickList updating_;      // live, with an Update of their own
  TickList lateUpdating_;  // live, with a LateUpdate of their own
  TypeIndex types_;
  TagIndex tags_;
};

}  // namespace platform
