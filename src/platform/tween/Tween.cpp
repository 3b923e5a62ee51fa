/*
 * Builds tweens as records of two callbacks and hands them to the TweenRunner, which owns their
 * progress from then on. The begin callback reads the starting value into shared storage, and
 * apply turns a share into a value and writes it, so begin has to run before the first apply.
 * Tweens on an object hold a Ref to it and do nothing once that Ref comes back null. The public
 * methods mostly choose which property to read and write, while Between, Punch and Untargeted
 * build the records.
 */
#include "platform/tween/Tween.h"

#include "platform/core/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/RectTransform.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <utility>

namespace platform {
namespace {

// As Transform::SetEulerAngles reads them: Z first, then X, then Y.
glm::quat FromEuler(glm::vec3 degrees) {
  // angleAxis takes radians. In a quaternion product the rightmost factor turns first, so the
  // order of the three factors below matters.
  const glm::vec3 radians = glm::radians(degrees);
  return glm::angleAxis(radians.y, glm::vec3(0, 1, 0)) * glm::angleAxis(radians.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(radians.z, glm::vec3(0, 0, 1));
}

float Mix(float from, float to, float share) { return from + (to - from) * share; }
glm::vec2 Mix(glm::vec2 from, glm::vec2 to, float share) { return from + (to - from) * share; }
glm::vec3 Mix(glm::vec3 from, glm::vec3 to, float share) { return from + (to - from) * share; }
// slerp takes the shorter way round: from no rotation, an end of 270 degrees about one axis turns
// 90 degrees the other way, and an end of 360 does not turn at all. Normalising keeps rounding
// from leaving a quaternion that is not of unit length.
glm::quat Mix(glm::quat from, glm::quat to, float share) { return glm::normalize(glm::slerp(from, to, share)); }

// A null result has already been logged under the caller's name, so callers just return an empty
// handle.
TweenRunner* RunnerFor(const char* what) {
  TweenRunner* runner = TweenRunner::Get();
  if (runner == nullptr) log::Warning(std::string("Tween::") + what + " needs a live Engine; no tween was made.");
  return runner;
}

// Negative, infinite and NaN durations all become 0, so the record never carries a length that
// cannot be reached.
double CheckedDuration(float duration, const char* what) {
  if (std::isfinite(duration) && duration >= 0.0f) return duration;
  log::Warning(std::string("Tween::") + what + " got a duration of " + std::to_string(duration) +
               "; it counts as 0 and the tween jumps to its end.");
  return 0.0;
}

// Naming the target in the record is what ties the tween to an object for Tween::Kill and
// Tween::IsTweening.
TweenRecord RecordFor(Object& target, float duration, const char* what) {
  TweenRecord record;
  record.SetTarget(target);
  record.duration = CheckedDuration(duration, what);
  return record;
}

// A tween of one value of `target` from where it is at the start to `end`.
template <class Target, class Value, class Get, class Set>
TweenHandle Between(Target& target, Value end, float duration, const char* what, Get get, Set set) {
  TweenRunner* runner = RunnerFor(what);
  if (runner == nullptr) return {};
  const Ref<Target> ref(target);
  // Shared because begin writes it and apply reads it from separate callbacks, both of which
  // outlive this call.
  auto start = std::make_shared<Value>();
  TweenRecord record = RecordFor(target, duration, what);
  // The start is read when the tween begins, not when it is made, so movement in between is taken
  // into account.
  record.begin = [ref, start, get] {
    if (Target* at = ref.get()) *start = get(*at);
  };
  // Each value is worked out from the stored start and end rather than from the current value, so
  // steps do not build up error: from 2 to 6, a share of 0.25 gives 3.
  record.apply = [ref, start, end, set](float share) {
    if (Target* at = ref.get()) set(*at, Mix(*start, end, share));
  };
  return runner->Add(std::move(record));
}

// `axis` indexes the vector, 0 for x, 1 for y and 2 for z, and `local` must pick the same space
// for reading and writing.
TweenHandle MoveAxis(Transform& target, int axis, bool local, float end, float duration, const char* what) {
  // Only the one axis moves, so tweens of the other axes can run alongside.
  return Between(
      target, end, duration, what,
      [axis, local](Transform& at) { return (local ? at.localPosition() : at.position())[axis]; },
      [axis, local](Transform& at, float value) {
        // Read afresh at every step, so that the other two components keep whatever has been
        // written to them since the last one.
        glm::vec3 position = local ? at.localPosition() : at.position();
        position[axis] = value;
        local ? at.SetLocalPosition(position) : at.SetPosition(position);
      });
}

// The anchored position has two components, so `axis` must be 0 or 1. As in MoveAxis, the other
// component is read back and kept.
TweenHandle AnchorAxis(RectTransform& target, int axis, float end, float duration, const char* what) {
  return Between(
      target, end, duration, what, [axis](RectTransform& at) { return at.anchoredPosition()[axis]; },
      [axis](RectTransform& at, float value) {
        glm::vec2 position = at.anchoredPosition();
        position[axis] = value;
        at.SetAnchoredPosition(position);
      });
}

// The punch's offset from its base, as a share of the punch, at time share `t`.
float PunchCurve(float t, int vibrato, float elasticity) {
  // Exactly 0 at both ends, so a finished punch puts the target back on its base without a
  // rounding error from the sine.
  if (t <= 0.0f || t >= 1.0f) return 0.0f;
  // Each swing is half a sine wave. With vibrato 2 and elasticity 0.5 there are three: the peaks
  // are 1 at t = 1/6, -1/3 at t = 1/2 (fade 2/3 times 0.5) and 1/3 at t = 5/6.
  const int swings = vibrato + 1;
  const float phase = t * static_cast<float>(swings);
  // Just below t = 1 the product can round up to `swings`, and the cap keeps the index on the last
  // swing.
  const int swing = std::min(static_cast<int>(phase), swings - 1);
  const float fade = 1.0f - static_cast<float>(swing) / static_cast<float>(swings);
  // Odd swings are those where the sine is negative, so elasticity scales only the movement to the
  // far side of the base; at 0 the target never crosses it.
  const float away = swing % 2 == 1 ? elasticity : 1.0f;
  return std::sin(std::numbers::pi_v<float> * phase) * fade * away;
}

// A vibrato of -1 would leave PunchCurve with zero swings to divide by.
int CheckedVibrato(int vibrato, const char* what) {
  if (vibrato >= 0) return vibrato;
  log::Warning(std::string("Tween::") + what + " got a vibrato of " + std::to_string(vibrato) + "; it counts as 0.");
  return 0;
}

float CheckedElasticity(float elasticity, const char* what) {
  if (elasticity >= 0.0f && elasticity <= 1.0f) return elasticity;
  // NaN fails both comparisons above and clamp cannot repair it, so it is turned into 0
  // explicitly. Otherwise the nearer bound is used: 1.5 becomes 1.
  const float kept = std::isnan(elasticity) ? 0.0f : std::clamp(elasticity, 0.0f, 1.0f);
  log::Warning(std::string("Tween::") + what + " got an elasticity of " + std::to_string(elasticity) +
               "; elasticity is 0..1, so it counts as " + std::to_string(kept) + ".");
  return kept;
}

// Works like Between but has no end value: each step writes the base plus an offset, and the last
// one writes the base itself. Other changes made to the same property while the punch runs are
// therefore overwritten.
template <class Get, class Set>
TweenHandle Punch(Transform& target, glm::vec3 punch, float duration, int vibrato, float elasticity, const char* what,
                  Get get, Set set) {
  TweenRunner* runner = RunnerFor(what);
  if (runner == nullptr) return {};
  // Corrected before the callbacks capture them, so a bad argument is logged once and not at every
  // step.
  vibrato = CheckedVibrato(vibrato, what);
  elasticity = CheckedElasticity(elasticity, what);
  const Ref<Transform> ref(target);
  auto base = std::make_shared<glm::vec3>();
  TweenRecord record = RecordFor(target, duration, what);
  record.begin = [ref, base, get] {
    if (Transform* at = ref.get()) *base = get(*at);
  };
  record.apply = [ref, base, punch, vibrato, elasticity, set](float share) {
    if (Transform* at = ref.get()) set(*at, *base + punch * PunchCurve(share, vibrato, elasticity));
  };
  return runner->Add(std::move(record));
}

template <class Value>
TweenHandle Untargeted(std::function<Value()> getter, std::function<void(Value)> setter, Value end, float duration) {
  // Calling an empty std::function throws, so both are checked here rather than when the tween
  // runs.
  if (!getter || !setter) {
    log::Warning("Tween::To needs both a getter and a setter; no tween was made.");
    return {};
  }
  TweenRunner* runner = RunnerFor("To");
  if (runner == nullptr) return {};
  auto start = std::make_shared<Value>();
  // No target is set, and no Ref guards the callbacks: whatever the getter and setter capture must
  // stay valid for as long as the tween may run.
  TweenRecord record;
  record.duration = CheckedDuration(duration, "To");
  record.begin = [getter = std::move(getter), start] { *start = getter(); };
  record.apply = [setter = std::move(setter), start, end](float share) { setter(Mix(*start, end, share)); };
  return runner->Add(std::move(record));
}

}  // namespace

// Writes all three components at every step, so it overrides a single-axis move running on the
// same target.
TweenHandle Tween::DOMove(Transform& target, glm::vec3 end, float duration) {
  return Between(
      target, end, duration, "DOMove", [](Transform& at) { return at.position(); },
      [](Transform& at, glm::vec3 value) { at.SetPosition(value); });
}

TweenHandle Tween::DOMoveX(Transform& target, float end, float duration) {
  return MoveAxis(target, 0, false, end, duration, "DOMoveX");
}
TweenHandle Tween::DOMoveY(Transform& target, float end, float duration) {
  return MoveAxis(target, 1, false, end, duration, "DOMoveY");
}
TweenHandle Tween::DOMoveZ(Transform& target, float end, float duration) {
  return MoveAxis(target, 2, false, end, duration, "DOMoveZ");
}

TweenHandle Tween::DOLocalMove(Transform& target, glm::vec3 end, float duration) {
  return Between(
      target, end, duration, "DOLocalMove", [](Transform& at) { return at.localPosition(); },
      [](Transform& at, glm::vec3 value) { at.SetLocalPosition(value); });
}

TweenHandle Tween::DOLocalMoveX(Transform& target, float end, float duration) {
  return MoveAxis(target, 0, true, end, duration, "DOLocalMoveX");
}
TweenHandle Tween::DOLocalMoveY(Transform& target, float end, float duration) {
  return MoveAxis(target, 1, true, end, duration, "DOLocalMoveY");
}
TweenHandle Tween::DOLocalMoveZ(Transform& target, float end, float duration) {
  return MoveAxis(target, 2, true, end, duration, "DOLocalMoveZ");
}

TweenHandle Tween::DOScale(Transform& target, glm::vec3 end, float duration) {
  return Between(
      target, end, duration, "DOScale", [](Transform& at) { return at.localScale(); },
      [](Transform& at, glm::vec3 value) { at.SetLocalScale(value); });
}

TweenHandle Tween::DOScale(Transform& target, float end, float duration) {
  return DOScale(target, glm::vec3(end), duration);
}

// The angles become one quaternion here, so the turn follows the shortest arc to that orientation
// and whole extra turns are lost.
TweenHandle Tween::DORotate(Transform& target, glm::vec3 endDegrees, float duration) {
  return Between(
      target, FromEuler(endDegrees), duration, "DORotate", [](Transform& at) { return at.rotation(); },
      [](Transform& at, glm::quat value) { at.SetRotation(value); });
}

TweenHandle Tween::DOLocalRotate(Transform& target, glm::vec3 endDegrees, float duration) {
  return Between(
      target, FromEuler(endDegrees), duration, "DOLocalRotate", [](Transform& at) { return at.localRotation(); },
      [](Transform& at, glm::quat value) { at.SetLocalRotation(value); });
}

TweenHandle Tween::DOPunchScale(Transform& target, glm::vec3 punch, float duration, int vibrato, float elasticity) {
  return Punch(
      target, punch, duration, vibrato, elasticity, "DOPunchScale", [](Transform& at) { return at.localScale(); },
      [](Transform& at, glm::vec3 value) { at.SetLocalScale(value); });
}

// Unlike DOMove, this offsets the local position, so the punch is measured in the parent's space.
TweenHandle Tween::DOPunchPosition(Transform& target, glm::vec3 punch, float duration, int vibrato, float elasticity) {
  return Punch(
      target, punch, duration, vibrato, elasticity, "DOPunchPosition", [](Transform& at) { return at.localPosition(); },
      [](Transform& at, glm::vec3 value) { at.SetLocalPosition(value); });
}

TweenHandle Tween::DOAnchorPos(RectTransform& target, glm::vec2 end, float duration) {
  return Between(
      target, end, duration, "DOAnchorPos", [](RectTransform& at) { return at.anchoredPosition(); },
      [](RectTransform& at, glm::vec2 value) { at.SetAnchoredPosition(value); });
}

TweenHandle Tween::DOAnchorPosX(RectTransform& target, float end, float duration) {
  return AnchorAxis(target, 0, end, duration, "DOAnchorPosX");
}
TweenHandle Tween::DOAnchorPosY(RectTransform& target, float end, float duration) {
  return AnchorAxis(target, 1, end, duration, "DOAnchorPosY");
}

TweenHandle Tween::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
  return Untargeted(std::move(getter), std::move(setter), end, duration);
}

TweenHandle Tween::To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 end,
                      float duration) {
  return Untargeted(std::move(getter), std::move(setter), end, duration);
}

// With no runner there is nothing to end, so the count is 0 and, unlike when making a tween,
// nothing is logged.
int Tween::Kill(const Object& target, bool complete) {
  TweenRunner* runner = TweenRunner::Find();
  return runner != nullptr ? runner->KillTarget(target, complete) : 0;
}

bool Tween::IsTweening(const Object& target) {
  const TweenRunner* runner = TweenRunner::Find();
  return runner != nullptr && runner->HasTweens(target);
}

}  // namespace platform
