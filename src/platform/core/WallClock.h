#pragma once
// The wall clock of the game ("now" as the player's calendar knows it), apart
// from game time. Daily rewards and six-hour decays read it; tests and the
// script driver freeze it and move it forward.

#include "platform/core/DateTime.h"

namespace platform {

class WallClock {
 public:
  // Local time now: the system's, moved by every Advance so far, or the frozen moment.
  static DateTime Now();

  // Stops the clock at `moment`; only Advance moves it after that.
  static void Freeze(DateTime moment);
  // Back to the system's time with no offset.
  static void UseSystemTime();
  static bool IsFrozen();

  // Moves the clock forward (or back, with a negative value) by that many seconds.
  static void Advance(double seconds);
};

}  // namespace platform
