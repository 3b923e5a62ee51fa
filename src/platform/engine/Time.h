#pragma once
// Game code reads the live engine's clock through these statics
// (Time::deltaTime()) without holding the engine. With no engine every value
// is that of a clock that has not started.

#include <cstdint>

namespace platform {

class Time {
 public:
  // Scaled game time since the engine started, in seconds.
  static double time();
  static double deltaTime();
  static double unscaledTime();
  static double unscaledDeltaTime();
  static double timeScale();
  static void SetTimeScale(double scale);
  static double fixedDeltaTime();
  static std::int64_t frameCount();
};

}  // namespace platform
