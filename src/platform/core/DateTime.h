#pragma once
// A local calendar date and time with millisecond resolution. The game keeps
// every moment as local time and does its arithmetic there (a 24-hour reward
// is 24 hours on the local clock), so this type carries no time zone.

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>

namespace platform {

class DateTime {
 public:
  using Duration = std::chrono::milliseconds;
  using TimePoint = std::chrono::local_time<Duration>;

  constexpr DateTime() = default;
  constexpr explicit DateTime(TimePoint time) : time_(time) {}

  // Nothing when a field is out of range (month 13, 30 February, hour 24, ...).
  static std::optional<DateTime> FromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                                           int second = 0, int millisecond = 0);

  // The local time of a moment of the system clock, in the machine's time zone.
  static DateTime FromSystem(std::chrono::system_clock::time_point moment);

  constexpr TimePoint Time() const { return time_; }

  int Year() const;
  int Month() const;  // 1..12
  int Day() const;    // 1..31
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;

  DateTime AddSeconds(double seconds) const;
  // This moment minus the earlier one, in seconds (negative when `earlier` is later).
  double SecondsSince(DateTime earlier) const;

  // Milliseconds since 1970-01-01 00:00 local time: a compact, exact serialised value.
  std::int64_t ToMilliseconds() const { return time_.time_since_epoch().count(); }
  static DateTime FromMilliseconds(std::int64_t ms) { return DateTime(TimePoint(Duration(ms))); }

  friend constexpr bool operator==(const DateTime&, const DateTime&) = default;
  // By the count, which every C++ library can order (not all order time points with <=> yet).
  friend constexpr std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
    return a.time_.time_since_epoch().count() <=> b.time_.time_since_epoch().count();
  }

 private:
  struct Fields {
    int year, month, day, hour, minute, second, millisecond;
  };
  Fields Split() const;

  TimePoint time_{};
};

}  // namespace platform
