/*
 * Converts between calendar fields and a count of milliseconds on the local clock. FromCivil
 * checks fields and builds the count, FromSystem shifts a UTC moment by the machine's offset, and
 * Split takes the count apart again for the getters. The zone matters only in FromSystem; later
 * arithmetic works on the bare count.
 */
#include "platform/core/DateTime.h"

#include <cmath>
#include <ctime>

namespace platform {

using namespace std::chrono;

std::optional<DateTime> DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond) {
  // Tested before the casts below, because a negative number would wrap and chrono's month and day
  // are only specified to hold values up to 255.
  if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                      std::chrono::day(static_cast<unsigned>(day))};
  // Catches days the month lacks, such as 30 February, or 29 February outside a leap year.
  if (!date.ok()) return std::nullopt;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
  if (millisecond < 0 || millisecond > 999) return std::nullopt;
  auto time = local_days(date) + hours(hour) + minutes(minute) + seconds(second) + milliseconds(millisecond);
  return DateTime(time_point_cast<Duration>(time));
}

namespace {

// The zone's offset from UTC at a moment. localtime_r takes a lock and reads
// the zone's rules on every call, and the home asks for the time several times
// a frame; an offset changes only at a zone's transitions, which fall on whole
// minutes, so one look-up serves the whole minute.
seconds OffsetFromUtc(std::time_t whole) {
  struct Cached {
    std::time_t minute = 0;
    long offset = 0;
    bool known = false;
  };
  // One cache per thread, so it needs no lock of its own.
  thread_local Cached cached;
  // Rounds down for times before 1970, where plain division would round towards zero: -1 gives -60
  // / 60 = -1, and -61 gives -120 / 60 = -2.
  const std::time_t minute = whole >= 0 ? whole / 60 : (whole - 59) / 60;
  // The known flag is needed because minute 0 is a real minute and could not mark an empty cache.
  if (!cached.known || cached.minute != minute) {
    std::tm local{};
    localtime_r(&whole, &local);
    cached = Cached{minute, local.tm_gmtoff, true};
  }
  return seconds(cached.offset);
}

}  // namespace

DateTime DateTime::FromSystem(system_clock::time_point moment) {
  const auto utc = floor<milliseconds>(moment).time_since_epoch();
  const std::time_t whole = duration_cast<seconds>(floor<seconds>(moment).time_since_epoch()).count();
  // Adding the offset to the UTC count gives the local count: 12:00 UTC with an offset of 3600
  // seconds becomes 13:00.
  return DateTime(TimePoint(utc + OffsetFromUtc(whole)));
}

DateTime::Fields DateTime::Split() const {
  // Floor keeps the time of day from going negative before 1970: -1 ms is the day before at
  // 23:59:59.999.
  const auto days = floor<std::chrono::days>(time_);
  const year_month_day date{days};
  const hh_mm_ss clock{time_ - days};
  return Fields{static_cast<int>(date.year()),
                static_cast<int>(static_cast<unsigned>(date.month())),
                static_cast<int>(static_cast<unsigned>(date.day())),
                static_cast<int>(clock.hours().count()),
                static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()),
                static_cast<int>(duration_cast<milliseconds>(clock.subseconds()).count())};
}

int DateTime::Year() const { return Split().year; }
int DateTime::Month() const { return Split().month; }
int DateTime::Day() const { return Split().day; }
int DateTime::Hour() const { return Split().hour; }
int DateTime::Minute() const { return Split().minute; }
int DateTime::Second() const { return Split().second; }
int DateTime::Millisecond() const { return Split().millisecond; }

DateTime DateTime::AddSeconds(double secondsToAdd) const {
  // Rounds to the nearest millisecond instead of cutting off: 1.2346 seconds adds 1235 ms.
  return DateTime(time_ + Duration(static_cast<Duration::rep>(std::llround(secondsToAdd * 1000.0))));
}

double DateTime::SecondsSince(DateTime earlier) const {
  return duration<double>(time_ - earlier.time_).count();
}

}  // namespace platform
