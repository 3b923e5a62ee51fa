/*
 * Turns a time share into an eased share for the curve asked for. EaseValue clamps the input and
 * settles both ends itself, then picks a formula. In curves are computed directly, most out curves
 * are their in twin run backwards and flipped, and in-out curves go through InOut, which asks
 * InCurve for the matching in half.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
// InOut halves the in curve, so its dip needs a larger constant: 2.595 dips to about -0.2, halved
// to the same -0.1 that kBack gives.
constexpr float kBackInOut = kBack * 1.525f;

float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// At t = 1 this yields about 1.0005, so EaseValue returns the ends before getting here.
float Elastic(float t) {
  constexpr float period = 2.0f * kPi / 3.0f;
  return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * period) + 1.0f;
}

// The in-out form of an in curve: the in curve over the first half, mirrored over the second.
template <class In>
float InOut(float t, In in) {
  // With a square curve, 0.25 gives 0.125 and 0.75 gives 0.875.
  return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}

float Power(float t, float exponent) { return std::pow(t, exponent); }

// The power alone would give 2^-10, not 0, at the start.
float InExpo(float t) { return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f); }

float InBack(float t, float overshoot) { return t * t * ((overshoot + 1.0f) * t - overshoot); }

float InCurve(Ease ease, float t) {
  switch (ease) {
    case Ease::InOutSine:
      return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::InOutQuad:
      return Power(t, 2.0f);
    case Ease::InOutCubic:
      return Power(t, 3.0f);
    case Ease::InOutQuart:
      return Power(t, 4.0f);
    case Ease::InOutExpo:
      return InExpo(t);
    case Ease::InOutBack:
      return InBack(t, kBackInOut);
    default:
      // InOutBounce lands here, as would any in-out curve without its own case.
      return 1.0f - OutBounce(1.0f - t);
  }
}

}  // namespace

float EaseValue(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // The ends are exact for every curve, so a finished tween lands on its end value.
  if (t == 0.0f || t == 1.0f) return t;
  const float back = 1.0f - t;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine:
      return std::sin(t * kPi * 0.5f);
    case Ease::InQuad:
      return Power(t, 2.0f);
    case Ease::OutQuad:
      return 1.0f - Power(back, 2.0f);
    case Ease::InCubic:
      return Power(t, 3.0f);
    case Ease::OutCubic:
      return 1.0f - Power(back, 3.0f);
    case Ease::InQuart:
      return Power(t, 4.0f);
    case Ease::OutQuart:
      return 1.0f - Power(back, 4.0f);
    case Ease::InExpo:
      return InExpo(t);
    case Ease::OutExpo:
      return 1.0f - InExpo(back);
    case Ease::InBack:
      return InBack(t, kBack);
    case Ease::OutBack:
      return 1.0f - InBack(back, kBack);
    case Ease::InElastic:
      return 1.0f - Elastic(back);
    case Ease::OutElastic:
      return Elastic(t);
    case Ease::InBounce:
      return 1.0f - OutBounce(back);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutSine:
    case Ease::InOutQuad:
    case Ease::InOutCubic:
    case Ease::InOutQuart:
    case Ease::InOutExpo:
    case Ease::InOutBack:
    case Ease::InOutBounce:
      return InOut(t, [ease](float at) { return InCurve(ease, at); });
  }
  return t;
}

}  // namespace platform
