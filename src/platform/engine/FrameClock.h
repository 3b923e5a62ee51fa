#pragma once
// Game time as the frame loop drives it: scaled time for play, unscaled time
// for the interface, a fixed-step accumulator for the physics, and the frame
// and step now running, so that a wait never resumes in the step it began in.

#include <compare>
#include <cstdint>

namespace platform {

// The steps of one frame, in order.
enum class FrameStep {
  Input = 1,
  Physics,
  Pointer,
  Update,
  Late,  // sequences, delayed calls, tweens, LateUpdate
  Draw,
  Cleanup,  // destroys and scene loads
  BetweenFrames,
};

struct FrameStamp {
  std::int64_t frame = 0;
  FrameStep step = FrameStep::BetweenFrames;

  auto operator<=>(const FrameStamp&) const = default;
};

class FrameClock {
 public:
  static constexpr double kFixedDeltaTime = 0.02;
  // Deadlines count as met this close, so that twenty frames of 0.1 s meet a
  // 2 s wait at the twentieth whatever the rounding of the sum.
  static constexpr double kTolerance = 1e-6;

  void BeginFrame(double unscaledDelta);
  void EnterStep(FrameStep step) { step_ = step; }
  void EndFrame() { step_ = FrameStep::BetweenFrames; }
  // Takes one fixed physics step out of the accumulated game time, if a whole one is there.
  bool TakeFixedStep();

  // Negative or not finite: refused with a log line.
  void SetTimeScale(double scale);
  // Whether game time has reached `deadline`.
  bool Reached(double deadline) const { return time_ >= deadline - kTolerance; }

  double time() const { return time_; }
  double deltaTime() const { return deltaTime_; }
  double unscaledTime() const { return unscaledTime_; }
  double unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double timeScale() const { return timeScale_; }
  double fixedDeltaTime() const { return kFixedDeltaTime; }
  std::int64_t frameCount() const { return frame_; }
  FrameStamp now() const { return FrameStamp{frame_, step_}; }

 private:
  double time_ = 0.0;
  double deltaTime_ = 0.0;
  double unscaledTime_ = 0.0;
  double unscaledDeltaTime_ = 0.0;
  double timeScale_ = 1.0;
  double fixedAccumulator_ = 0.0;
  std::int64_t frame_ = 0;
  FrameStep step_ = FrameStep::BetweenFrames;
};

}  // namespace platform
