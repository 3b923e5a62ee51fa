#include "platform/core/WallClock.h"

#include <cmath>
#include <optional>

namespace platform {
namespace {

// Touched from the main thread only (the cloud worker never reads the clock).
struct ClockState {
  std::optional<DateTime> frozen;
  DateTime::Duration offset{0};
};

ClockState& State() {
  static ClockState state;
  return state;
}

}  // namespace

DateTime WallClock::Now() {
  ClockState& state = State();
  if (state.frozen) return *state.frozen;
  return DateTime(DateTime::FromSystem(std::chrono::system_clock::now()).Time() + state.offset);
}

void WallClock::Freeze(DateTime moment) {
  State().frozen = moment;
  State().offset = DateTime::Duration(0);
}

void WallClock::UseSystemTime() {
  State().frozen.reset();
  State().offset = DateTime::Duration(0);
}

bool WallClock::IsFrozen() { return State().frozen.has_value(); }

void WallClock::Advance(double seconds) {
  ClockState& state = State();
  if (state.frozen) {
    state.frozen = state.frozen->AddSeconds(seconds);
    return;
  }
  state.offset += DateTime::Duration(static_cast<DateTime::Duration::rep>(std::llround(seconds * 1000.0)));
}

}  // namespace platform
