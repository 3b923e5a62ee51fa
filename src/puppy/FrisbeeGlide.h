#pragma once
// A thrown frisbee floats: the faster it flies across, the more its spin
// holds it up, so it sails over the lawn instead of dropping like a ball.
// It acts only on a free flight (its body falling and not held by anyone).

#include "platform/engine/Component.h"

class FrisbeeGlide : public platform::Component {
 public:
  // Share of gravity held up per (metre per second) squared of speed across, and at most.
  float liftPerSpeedSquared = 0.006f;
  float mostLift = 0.6f;
  // Radians per second about its own up while it flies.
  float spin = 14;
  // Slower than this across, it no longer glides.
  static constexpr float kGlidingSpeed = 1.0f;

 protected:
  void Update() override;
};
