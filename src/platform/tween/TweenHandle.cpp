/*
 * Forwards each call on a handle to the tween's live record, which is looked up by id every time,
 * so the handle itself holds no pointer that could dangle. A setter writes straight into that
 * record and returns a copy of the handle for chaining. With no engine, or once the tween has
 * ended or lost its target, the lookup gives null and nothing changes.
 */
#include "platform/tween/TweenHandle.h"

#include "platform/core/Log.h"
#include "platform/tween/TweenRunner.h"

#include <cmath>
#include <string>
#include <utility>

namespace platform {
namespace {

TweenRecord* Running(std::uint64_t id) {
  TweenRunner* runner = TweenRunner::Find();
  return runner != nullptr ? runner->Running(id) : nullptr;
}

}  // namespace

TweenHandle TweenHandle::SetEase(Ease ease) const {
  if (TweenRecord* record = Running(id_)) record->ease = ease;
  return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
  // Infinity is refused as well as negative values, since a tween with an infinite delay would
  // never start.
  if (!(std::isfinite(seconds) && seconds >= 0.0f)) {
    log::Warning("TweenHandle::SetDelay refused a delay of " + std::to_string(seconds) + ".");
    return *this;
  }
  if (TweenRecord* record = Running(id_)) record->delay = seconds;
  return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
  if (loops == 0 || loops < -1) {
    log::Warning("TweenHandle::SetLoops refused " + std::to_string(loops) + " loops: use 1 or more, or -1 for ever.");
    return *this;
  }
  if (TweenRecord* record = Running(id_)) {
    record->loops = loops;
    record->loopType = type;
  }
  return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
  if (!callback) {
    log::Warning("TweenHandle::OnComplete ignored an empty callback.");
    return *this;
  }
  if (TweenRecord* record = Running(id_)) record->onComplete.push_back(std::move(callback));
  return *this;
}

TweenHandle TweenHandle::SetTarget(Object& target) const {
  if (TweenRecord* record = Running(id_)) record->SetTarget(target);
  return *this;
}

void TweenHandle::Kill(bool complete) const {
  if (TweenRunner* runner = TweenRunner::Find()) runner->Kill(id_, complete);
}

bool TweenHandle::active() const { return Running(id_) != nullptr; }

}  // namespace platform
