/*
 * Passes a component's requests on to its engine's life cycle, sequence runner and delayed calls,
 * reached through the game object's scene. StartSequence and Invoke first ask CanSchedule, which
 * turns down a dying or inactive owner; the stop and cancel calls skip that check, so they still
 * go through during teardown. No schedule is kept here: the component hands itself over as the
 * owner.
 */
#include "platform/engine/Component.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"

#include <utility>

namespace platform {

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // With no game object yet there is no engine to tell, so only the flag changes.
  if (gameObject_ != nullptr) engine().life_.Refresh(*this);
}

SequenceHandle Component::StartSequence(Sequence sequence) {
  if (!sequence) {
    log::Error("StartSequence on '" + gameObject_->name() + "' got an empty Sequence (already started or moved).");
    return {};
  }
  if (!CanSchedule("StartSequence")) return {};
  return engine().sequences_.Start(*this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle handle) {
  if (handle) engine().sequences_.Stop(*this, handle);
}

void Component::StopAllSequences() { engine().sequences_.StopAll(*this); }

void Component::Invoke(std::string name, double seconds, std::function<void()> call) {
  if (!CanSchedule("Invoke(\"" + name + "\")")) return;
  engine().calls_.Add(*this, std::move(name), seconds, std::move(call));
}

void Component::CancelInvoke(std::string_view name) { engine().calls_.Cancel(*this, name); }

void Component::CancelInvoke() { engine().calls_.CancelAll(*this); }

bool Component::IsInvoking(std::string_view name) const { return engine().calls_.IsPending(*this, name); }

Engine& Component::engine() const { return gameObject_->scene().engine_; }

bool Component::CanSchedule(std::string_view what) const {
  // Tested before activity, so an object that is both dying and inactive is logged as being
  // destroyed.
  if (Dying()) {
    log::Warning(std::string(what) + " refused on '" + gameObject_->name() + "': it is being destroyed.");
    return false;
  }
  // Only the object's activity counts: a disabled component on an active object may still
  // schedule.
  if (!gameObject_->activeInHierarchy()) {
    log::Warning(std::string(what) + " refused on '" + gameObject_->name() +
                 "': the object is inactive. Consider activating it first.");
    return false;
  }
  return true;
}

}  // namespace platform
