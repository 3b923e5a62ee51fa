#pragma once
// Easing curves: how far along a tween is at each share of its time. Every
// curve starts at 0 and ends at 1; Back and Elastic overshoot in between.

namespace platform {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The eased share at time share `t`, which is clamped to 0..1.
float EaseValue(Ease ease, float t);

}  // namespace platform
