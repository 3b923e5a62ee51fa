/*
 * Reads go to the running engine's clock, which is looked up afresh on each call, so nothing here
 * remembers an engine that has gone. Changing the scale needs a live engine and is otherwise
 * refused with a log line.
 */
#include "platform/engine/Time.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

namespace platform {
namespace {

const FrameClock& Clock() {
  // Static because the function returns a reference, so the fallback has to outlive the call.
  static const FrameClock idle;
  const Engine* engine = Engine::Current();
  return engine != nullptr ? engine->clock() : idle;
}

}  // namespace

double Time::time() { return Clock().time(); }
double Time::deltaTime() { return Clock().deltaTime(); }
double Time::unscaledTime() { return Clock().unscaledTime(); }
double Time::unscaledDeltaTime() { return Clock().unscaledDeltaTime(); }
double Time::timeScale() { return Clock().timeScale(); }
double Time::fixedDeltaTime() { return Clock().fixedDeltaTime(); }
std::int64_t Time::frameCount() { return Clock().frameCount(); }

void Time::SetTimeScale(double scale) {
  Engine* engine = Engine::Current();
  if (engine == nullptr) {
    log::Error("Time::SetTimeScale failed: no engine is running. Consider making the Engine first.");
    return;
  }
  engine->clock().SetTimeScale(scale);
}

}  // namespace platform
