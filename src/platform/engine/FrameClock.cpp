/*
 * Advances scaled and unscaled time at the start of each frame and hands the scaled part to
 * physics in fixed 0.02 s steps.
 */
#include "platform/engine/FrameClock.h"

#include "platform/core/Log.h"

#include <cmath>
#include <string>

namespace platform {

void FrameClock::BeginFrame(double unscaledDelta) {
  ++frame_;
  step_ = FrameStep::Input;
  unscaledDeltaTime_ = unscaledDelta;
  unscaledTime_ += unscaledDelta;
  deltaTime_ = unscaledDelta * timeScale_;
  time_ += deltaTime_;
  fixedAccumulator_ += deltaTime_;
}

bool FrameClock::TakeFixedStep() {
  // With 0.05 s accumulated, two calls return true and the third false, leaving 0.01 s for the
  // next frame.
  if (fixedAccumulator_ + kTolerance < kFixedDeltaTime) return false;
  fixedAccumulator_ -= kFixedDeltaTime;
  return true;
}

void FrameClock::SetTimeScale(double scale) {
  if (!std::isfinite(scale) || scale < 0.0) {
    log::Error("Time scale " + std::to_string(scale) + " refused: it must be a finite number of 0 or more. Consider 0 to pause.");
    return;
  }
  timeScale_ = scale;
}

}  // namespace platform
