#pragma once
// The live engine's tweens, advanced once a frame in the Tweens phase with
// scaled game time, in the order they were made. A tween made while the
// tweens advance starts with the next frame. A tween whose target is destroyed
// ends silently: no value is set and no callback runs.

#include "platform/engine/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class GameObject;
class Object;

struct TweenRecord {
  // Empty for a tween with no target, which nothing but its own end stops.
  Ref<Object> target;
  bool targeted = false;
  // The object the target belongs to, and whether the target is where it is
  // (its Transform or RectTransform), so that killing either kills both.
  Ref<GameObject> owner;
  bool placeTarget = false;
  double delay = 0.0;
  double duration = 0.0;
  Ease ease = Ease::OutQuad;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  // Reads the start values, when the delay is over.
  std::function<void()> begin;
  // Sets the value for an eased share of the way, 0 at the start and 1 at the end.
  std::function<void(float)> apply;
  std::vector<std::function<void()>> onComplete;

  // Fills in target, owner and placeTarget for `object`.
  void SetTarget(Object& object);
};

class TweenRunner {
 public:
  // The live engine's runner, made on first use; nullptr with no live engine.
  static TweenRunner* Get();
  // The live engine's runner if it has one.
  static TweenRunner* Find();

  TweenHandle Add(TweenRecord record);
  // The record of a running tween, or nullptr.
  TweenRecord* Running(std::uint64_t id);
  void Kill(std::uint64_t id, bool complete);
  // Kills the tweens of `target` (see Tween::Kill); how many there were.
  int KillTarget(const Object& target, bool complete);
  bool HasTweens(const Object& target) const;

  void OnFrame(double dt);

 private:
  struct Entry {
    std::uint64_t id;
    TweenRecord record;
    double elapsed = 0.0;
    bool started = false;
    bool ended = false;
  };

  static bool TargetGone(const Entry& entry) { return entry.record.targeted && !entry.record.target; }
  static bool Matches(const Entry& entry, const Object& target);
  void Advance(Entry& entry, double dt);
  void Start(Entry& entry);
  // Sets the end value, then runs the callbacks; the entry has ended before they run.
  void Complete(Entry& entry);

  // Behind pointers, so that a callback adding a tween cannot move the one running.
  std::vector<std::unique_ptr<Entry>> entries_;
  std::uint64_t nextId_ = 1;
};

}  // namespace platform
