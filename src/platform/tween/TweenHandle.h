#pragma once
// A handle to one running tween, for setting it up right after it is made
// (Tween::DOMoveX(t, 5, 1).SetEase(Ease::OutSine).OnComplete(done)) and for
// asking about it or killing it later. Calls on a tween that has ended do
// nothing, so a kept handle is always safe to use.

#include "platform/tween/Ease.h"

#include <cstdint>
#include <functional>

namespace platform {

class Object;

enum class LoopType {
  Restart,  // every loop runs from the start value to the end value
  Yoyo,     // loops alternate direction
};

class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::uint64_t id) : id_(id) {}

  TweenHandle SetEase(Ease ease) const;
  // Seconds of game time before it starts; its start value is read when it starts.
  TweenHandle SetDelay(float seconds) const;
  // `loops` runs in all, -1 for ever; 0 and other negative counts are refused with a log line.
  TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;
  // Callbacks run in the order they were added, once, when the last loop ends.
  TweenHandle OnComplete(std::function<void()> callback) const;
  // Ties a tween made with Tween::To to an object: it is killed with it, and it ends silently once the object is gone.
  TweenHandle SetTarget(Object& target) const;

  // Without completing, the value stays where it is and no callback runs;
  // with completing, it jumps to its end value and the callbacks run.
  void Kill(bool complete = false) const;
  // Still running (possibly waiting out its delay).
  bool active() const;
  std::uint64_t id() const { return id_; }

 private:
  std::uint64_t id_ = 0;
};

}  // namespace platform
