#include "platform/core/WallClock.h"

#include <cmath>
#include <optional>

namespace platform {
namespace {

// Touched from the main thread only (the cloud worker never reads the clock).
// The offset is kept in seconds as given, not in whole milliseconds, so a
// clock moved a sixtieth of a second each frame keeps the exact time: rounded
// each step, ten minutes of frames would come out a few seconds long.
struct ClockState {
  std::optional<DateTime> frozen;
  double offsetSeconds = 0;
};

ClockState& State() {
  static ClockState state;
  return state;
}

}  // namespace

DateTime WallClock::Now() {
  const ClockState& state = State();
  const DateTime base = state.frozen ? *state.frozen : DateTime::FromSystem(std::chrono::system_clock::now());
  return state.offsetSeconds == 0 ? base : base.AddSeconds(state.offsetSeconds);
}

void WallClock::Freeze(DateTime moment) {
  State().frozen = moment;
  State().offsetSeconds = 0;
}

void WallClock::UseSystemTime() {
  State().frozen.reset();
  State().offsetSeconds = 0;
}

bool WallClock::IsFrozen() { return State().frozen.has_value(); }

void WallClock::Advance(double seconds) {
  if (!std::isfinite(seconds)) return;
  State().offsetSeconds += seconds;
}

}  // namespace platform
