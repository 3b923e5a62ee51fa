#include "platform/core/DateTime.h"

#include <cmath>
#include <ctime>

namespace platform {

using namespace std::chrono;

std::optional<DateTime> DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond) {
  if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                      std::chrono::day(static_cast<unsigned>(day))};
  if (!date.ok()) return std::nullopt;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
  if (millisecond < 0 || millisecond > 999) return std::nullopt;
  auto time = local_days(date) + hours(hour) + minutes(minute) + seconds(second) + milliseconds(millisecond);
  return DateTime(time_point_cast<Duration>(time));
}

DateTime DateTime::FromSystem(system_clock::time_point moment) {
  const std::time_t whole = system_clock::to_time_t(moment);
  std::tm local{};
  localtime_r(&whole, &local);
  auto ms = duration_cast<milliseconds>(moment.time_since_epoch()) % 1000;
  if (ms.count() < 0) ms += milliseconds(1000);
  // localtime_r already normalised the fields, so FromCivil cannot refuse them
  // (a leap second, tm_sec 60, is folded into the next minute's start).
  auto fields = FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                          local.tm_sec > 59 ? 59 : local.tm_sec, static_cast<int>(ms.count()));
  return fields.value_or(DateTime());
}

DateTime::Fields DateTime::Split() const {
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
  return DateTime(time_ + Duration(static_cast<Duration::rep>(std::llround(secondsToAdd * 1000.0))));
}

double DateTime::SecondsSince(DateTime earlier) const {
  return duration<double>(time_ - earlier.time_).count();
}

}  // namespace platform
