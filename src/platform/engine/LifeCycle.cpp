/*
 * Carries objects and components from registration to release. Registering or a change of activity
 * leads to Refresh, which compares a component's flags with its object's state and makes the calls
 * that are due, or queues the component while a build is open. Going live joins the tick lists
 * that StartAndUpdate and LateUpdate walk; Disable leaves them. Destroys are queued until
 * DestroyPending runs the last callbacks and Sweep frees the trees. Callbacks may lead back into
 * this class, so flags are set before the calls they guard.
 */
#include "platform/engine/LifeCycle.h"

#include "platform/core/Log.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace platform {
namespace {

// The objects whose activeInHierarchy follows `root`'s: those under it through active children.
void CollectFollowers(GameObject& root, std::vector<Ref<GameObject>>& into) {
  // The root goes in whatever its own flag says: when it was just switched off, its components
  // still need their OnDisable.
  into.emplace_back(root);
  Transform& transform = root.transform();
  for (int i = 0; i < transform.childCount(); ++i) {
    GameObject& child = transform.GetChild(i)->gameObject();
    if (child.activeSelf()) CollectFollowers(child, into);
  }
}

}  // namespace

void LifeCycle::Register(GameObject& object) {
  object.creationSerial_ = nextSerial_++;
  object.id_ = engine_.slots_.Add(object);
  object.transform_.id_ = engine_.slots_.Add(object.transform_);
  objects_.push_back(&object);
  tags_.Add(object);
}

void LifeCycle::Register(Component& component, GameObject& owner) {
  component.gameObject_ = &owner;
  component.creationSerial_ = nextSerial_++;
  component.createdInFrame_ = engine_.clock_.frameCount();
  component.id_ = engine_.slots_.Add(component);
  components_.push_back(&component);
  types_.Add(component);
  // Last, because Awake may run in here and already needs the owner, the id and the registries.
  Refresh(component);
}

void LifeCycle::Refresh(Component& component) {
  GameObject& object = component.gameObject();
  // A dying object's last calls belong to DestroyTree alone.
  if (component.destroyed_ || object.dying_) return;
  if (!object.activeInHierarchy()) {
    StopActivity(component);
    Disable(component);
    return;
  }
  if (!component.enabled_) Disable(component);
  // An awoken but disabled component has nothing due. One that never awoke goes on even when
  // disabled, since Awake depends only on the object being active.
  const bool upToDate = component.awoken_ && (component.live_ || !component.enabled_);
  if (upToDate) return;
  if (buildDepth_ > 0) {
    // The flag keeps a component that is refreshed several times during one build from being
    // queued twice.
    if (!component.deferred_) deferred_.emplace_back(component);
    component.deferred_ = true;
    return;
  }
  if (!component.awoken_) {
    component.awoken_ = true;
    component.Awake();
  }
  // Awake may have disabled the component, or deactivated or destroyed its object.
  const bool wantsLive = component.enabled_ && object.activeInHierarchy() && !component.Dying();
  if (wantsLive && !component.live_) {
    // Live before OnEnable, so that a disable from inside the callback finds live_ set and gets
    // its OnDisable.
    GoLive(component);
    component.OnEnable();
  }
}

void LifeCycle::HierarchyActiveChanged(GameObject& root) {
  std::vector<Ref<GameObject>> followers;
  // Collected up front as Refs: the callbacks below may rearrange or destroy the tree, and a Ref
  // to a destroyed object is skipped.
  CollectFollowers(root, followers);
  for (const Ref<GameObject>& ref : followers) {
    GameObject* object = ref.get();
    if (object == nullptr) continue;
    // By index: a callback may add components to the object.
    for (std::size_t i = 0; i < object->components_.size(); ++i) Refresh(*object->components_[i]);
  }
}

void LifeCycle::EndBuild() {
  if (buildDepth_ == 0) {
    log::Error("BuildScope ended without a matching start.");
    return;
  }
  if (--buildDepth_ > 0) return;
  std::vector<std::pair<std::uint64_t, Ref<Component>>> queue;
  for (const Ref<Component>& ref : std::exchange(deferred_, {})) {
    if (const Component* component = ref.get()) queue.emplace_back(component->creationSerial_, ref);
  }
  // Components may have been queued in another order than they were created; serials 7, 3, 5 are
  // refreshed as 3, 5, 7.
  std::sort(queue.begin(), queue.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& entry : queue) {
    Component* component = entry.second.get();
    if (component == nullptr) continue;
    // Cleared before Refresh, so that a build opened by a callback can queue the component again.
    component->deferred_ = false;
    Refresh(*component);
  }
}

void LifeCycle::Destroy(Object& object, double delay) {
  if (dynamic_cast<Transform*>(&object) != nullptr) {
    log::Error("Destroy refused for a Transform: an object cannot lose its Transform. Consider destroying its gameObject() instead.");
    return;
  }
  if (std::isnan(delay)) {
    log::Warning("Destroy got a delay of NaN; it counts as no delay.");
    delay = 0.0;
  }
  if (delay > 0.0) {
    // The deadline is in scaled game time: a delay of 0.5 asked for at 2.0 is due at 2.5, and
    // comes no nearer while the time scale is 0.
    timed_.push_back(TimedDestroy{Ref<Object>(object), engine_.clock_.time() + delay});
    return;
  }
  MarkPending(object);
}

void LifeCycle::MarkPending(Object& object) {
  if (auto* gameObject = dynamic_cast<GameObject*>(&object)) {
    if (gameObject->destroyPending_) return;
    gameObject->destroyPending_ = true;
    objectsPending_ = true;
  } else if (auto* component = dynamic_cast<Component*>(&object)) {
    if (component->destroyPending_) return;
    component->destroyPending_ = true;
  }
  pending_.emplace_back(object);
}

void LifeCycle::DestroyPending() {
  const FrameClock& clock = engine_.clock_;
  for (const TimedDestroy& timed : timed_) {
    Object* object = timed.object.get();
    if (object != nullptr && clock.Reached(timed.deadline)) MarkPending(*object);
  }
  std::erase_if(timed_, [&](const TimedDestroy& timed) { return !timed.object || clock.Reached(timed.deadline); });
  // OnDestroy may destroy more; those go in this same step.
  while (!pending_.empty()) {
    // The batch is swapped out first, as callbacks may append to pending_ while it is walked. An
    // object that went earlier in the batch resolves to null and matches neither cast.
    for (const Ref<Object>& ref : std::exchange(pending_, {})) {
      Object* object = ref.get();
      if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        DestroyTree(*gameObject);
      } else if (auto* component = dynamic_cast<Component*>(object)) {
        DestroyComponent(*component);
      }
    }
  }
  Sweep();
  objectsPending_ = false;
}

void LifeCycle::DestroyAll(Scene& scene) {
  while (!scene.roots_.empty()) DestroyTree(scene.roots_.front()->gameObject());
  Sweep();
}

void LifeCycle::DestroyTree(GameObject& root) {
  if (root.dying_) return;
  const std::vector<GameObject*> doomed = root.Subtree();
  // The whole tree is marked before the first callback, so Refresh leaves its components alone
  // from here on.
  for (GameObject* object : doomed) object->dying_ = true;
  for (GameObject* object : doomed) {
    for (std::size_t i = 0; i < object->components_.size(); ++i) {
      Component& component = *object->components_[i];
      StopActivity(component);
      Disable(component);
    }
  }
  // A second pass, so that every OnDisable of the tree has run before the first OnDestroy. A
  // component that never awoke gets no OnDestroy.
  for (GameObject* object : doomed) {
    for (std::size_t i = 0; i < object->components_.size(); ++i) {
      Component& component = *object->components_[i];
      if (!component.awoken_ || component.destroyed_) continue;
      component.destroyed_ = true;
      component.OnDestroy();
    }
  }
  root.transform_.DetachFromSiblings();
  // Slots are dropped only after the callbacks, so Refs into the tree still resolve while they
  // run.
  for (GameObject* object : doomed) {
    for (const auto& component : object->components_) ForgetDoomed(*component);
    Forget(*object);
  }
  Scene* scene = &root.scene();
  if (std::find(sweep_.begin(), sweep_.end(), scene) == sweep_.end()) sweep_.push_back(scene);
}

// One pass over the lists for every tree that went, however many: a scene of
// a thousand cards unloads in time that grows with its size, not its square.
void LifeCycle::Sweep() {
  if (sweep_.empty()) return;
  // These tests read through the raw pointers, so the lists must be purged before the scenes free
  // the objects below.
  std::erase_if(objects_, [](const GameObject* object) { return object->forgotten_; });
  std::erase_if(components_, [](const Component* component) { return component->forgotten_; });
  types_.Sweep();
  for (Scene* scene : std::exchange(sweep_, {}))
    std::erase_if(scene->objects_, [](const auto& object) { return object->dying_; });
}

void LifeCycle::DestroyComponent(Component& component) {
  if (component.Dying()) return;
  component.dying_ = true;
  StopActivity(component);
  Disable(component);
  if (component.awoken_) {
    component.destroyed_ = true;
    component.OnDestroy();
  }
  Forget(component);
  std::erase(components_, &component);
  // This frees the component, so it comes last, after the lists that point to it have let go.
  std::erase_if(component.gameObject().components_, [&](const auto& owned) { return owned.get() == &component; });
}

// Components made during a pass do not tick until the next frame (Ticks), so what joins the lists meanwhile waits.
void LifeCycle::StartAndUpdate() {
  starting_.Walk([this](Component& component) {
    if (component.started_ || !Ticks(component)) return;
    // Set before Start, so that a component switched off and on inside it does not join starting_
    // again.
    component.started_ = true;
    starting_.Leave(component);
    component.Start();
  });
  updating_.Walk([this](Component& component) {
    if (!component.started_ || !Ticks(component)) return;
    component.Update();
    if (component.keepsEmptyUpdate_) updating_.Leave(component);
  });
}

void LifeCycle::LateUpdate() {
  lateUpdating_.Walk([this](Component& component) {
    if (!component.started_ || !Ticks(component)) return;
    component.LateUpdate();
    if (component.keepsEmptyLateUpdate_) lateUpdating_.Leave(component);
  });
}

bool LifeCycle::Ticks(const Component& component) const {
  // A component made in frame 7 first ticks in frame 8, and a pending destroy stops its ticks at
  // once, before the real destroy.
  if (!component.live_ || component.createdInFrame_ >= engine_.clock_.frameCount() || component.destroyPending_)
    return false;
  return !objectsPending_ || !component.gameObject_->destroyPending();
}

void LifeCycle::GoLive(Component& component) {
  component.live_ = true;
  if (!component.started_) starting_.Join(component);
  if (!component.keepsEmptyUpdate_) updating_.Join(component);
  if (!component.keepsEmptyLateUpdate_) lateUpdating_.Join(component);
}

void LifeCycle::Disable(Component& component) {
  if (!component.live_) return;
  component.live_ = false;
  LeaveTickLists(component);
  component.OnDisable();
}

void LifeCycle::LeaveTickLists(const Component& component) {
  starting_.Leave(component);
  updating_.Leave(component);
  lateUpdating_.Leave(component);
}

void LifeCycle::StopActivity(Component& component) {
  engine_.sequences_.StopAll(component);
  engine_.calls_.CancelAll(component);
}

void LifeCycle::Forget(Component& component) {
  LeaveTickLists(component);
  types_.Remove(component);
  engine_.slots_.Remove(component.id_);
}

void LifeCycle::ForgetDoomed(Component& component) {
  LeaveTickLists(component);
  // Until Sweep the type lists still hold the component; this flag keeps searches from returning
  // it.
  component.forgotten_ = true;
  engine_.slots_.Remove(component.id_);
}

void LifeCycle::Forget(GameObject& object) {
  object.forgotten_ = true;
  tags_.Remove(object);
  engine_.slots_.Remove(object.transform_.id_);
  engine_.slots_.Remove(object.id_);
}

}  // namespace platform
