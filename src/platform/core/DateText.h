#pragma once
// Moments as the text the player record and the preferences keep. We always
// write in the invariant culture's general short-date-and-long-time form,
// "MM/dd/yyyy HH:mm:ss" on a 24-hour clock, so a file means the same on every
// machine. Reading is lenient, because files written by other builds or edited
// by hand carry other cultures' forms.

#include "platform/core/DateTime.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

class DateText {
 public:
  // "12/22/2026 21:05:09": two-digit fields, four-digit year, no milliseconds.
  static std::string Format(DateTime moment);

  // What Format writes, and also (surrounding spaces allowed):
  //   "12/22/2026 9:05:09 PM"    1-2 digit fields, AM/PM, seconds optional
  //   "22/12/2026 21:05:09"      day first, told by a first number over 12
  //   "22.12.2026 21:05:09"      dotted, always day first
  //   "2026/12/22 21:05:09"      year first
  //   "2026-12-22 21:05:09", "2026-12-22T21:05:09.250+01:00"
  //                              fraction optional; a "Z" or offset is ignored,
  //                              since every moment of the game is local time
  //   "12/22/2026"               a date alone is its midnight
  // A slashed date whose first two numbers are both 12 or under reads month
  // first, as we write it. Anything else is nothing: the caller decides what a
  // missing moment means, so this never logs.
  static std::optional<DateTime> Parse(std::string_view text);
};

}  // namespace platform
