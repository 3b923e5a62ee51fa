#pragma once
// The base of the game's components. The engine calls the life-cycle methods:
// Awake once when the object is first active; OnEnable/OnDisable each time the
// component becomes or stops being active and enabled; Start once before its
// first Update; Update and LateUpdate every frame while active and enabled;
// OnDestroy at the real destroy if Awake ran. A component is made only by
// GameObject::AddComponent; gameObject() is valid from Awake on.
// A component that keeps the empty Update (or LateUpdate) leaves the frame's
// update list after that first empty call, so idle components cost nothing.

#include "platform/engine/Contact.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Transform.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

class Engine;

class Component : public Object {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const { return gameObject_->transform(); }
  bool isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }
  bool CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }
  // Destroy was called on the component or its object; it goes at the end of the frame.
  bool destroyPending() const { return destroyPending_ || gameObject_->destroyPending(); }

  template <class T>
  T* GetComponent() const {
    return gameObject_->GetComponent<T>();
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
  }

  // Runs the sequence at once up to its first wait. It stops for good when the
  // object is deactivated or destroyed, but not when only the component is
  // disabled. Refused (empty handle, log line) on an inactive object.
  SequenceHandle StartSequence(Sequence sequence);
  // Stops one of this component's sequences; a finished one is ignored.
  void StopSequence(SequenceHandle handle);
  void StopAllSequences();

  // Calls `call` in the first frame at least `seconds` of game time from now.
  // Cancelled with the object like sequences. Refused on an inactive object.
  void Invoke(std::string name, double seconds, std::function<void()> call);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

  // Contacts: called by the physics as bodies touch and part.
  virtual void OnCollisionEnter(const Contact&) {}
  virtual void OnCollisionExit(const Contact&) {}
  virtual void OnTriggerEnter(const Contact&) {}
  virtual void OnTriggerExit(const Contact&) {}

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() { keepsEmptyUpdate_ = true; }
  virtual void LateUpdate() { keepsEmptyLateUpdate_ = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class LifeCycle;
  friend class Object;
  friend class TickList;
  friend class TypeIndex;

  Engine& engine() const;
  // Its OnDisable/OnDestroy are running or done: it takes no new sequence or call.
  bool Dying() const { return dying_ || gameObject_->dying_; }
  bool CanSchedule(std::string_view what) const;

  GameObject* gameObject_ = nullptr;
  std::uint64_t creationSerial_ = 0;
  std::int64_t createdInFrame_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // OnEnable has run and OnDisable has not since
  bool started_ = false;
  bool deferred_ = false;  // waits in the open BuildScope's queue
  bool destroyPending_ = false;
  bool dying_ = false;
  bool destroyed_ = false;  // OnDestroy has run
  bool forgotten_ = false;  // out of the registries; it waits for the sweep that frees it
  bool keepsEmptyUpdate_ = false;
  bool keepsEmptyLateUpdate_ = false;
};

}  // namespace platform
