/*
 * Writes a moment in one fixed form and reads several forms back with a small hand-written
 * scanner. Parse trims the text and passes one Scanner through ReadDate and then ReadTime; each
 * takes its part from the front, so the order matters. The separator found in the date decides
 * which time forms may follow. Calendar and clock limits, such as month 13, are left to
 * DateTime::FromCivil. A failed step makes the whole result empty, and so does text left over at
 * the end.
 */
#include "platform/core/DateText.h"

#include <cstdio>

namespace platform {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  // Blank text becomes an empty view, which ReadDate then refuses for want of a digit.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Reads left to right; a method that does not match consumes nothing.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ == text_.size(); }
  // The '\0' at the end equals none of the characters the readers ask for, so they can call Take
  // without testing AtEnd first.
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }

  bool Take(char c) {
    if (Peek() != c) return false;
    ++pos_;
    return true;
  }

  // Only the text is folded to upper case, so the word passed in must already be upper case.
  bool TakeIgnoringCase(std::string_view word) {
    if (text_.size() - pos_ < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
      if (Upper(text_[pos_ + i]) != word[i]) return false;
    }
    pos_ += word.size();
    return true;
  }

  // At least one space or tab.
  bool TakeSpaces() {
    const std::size_t start = pos_;
    while (Peek() == ' ' || Peek() == '\t') ++pos_;
    return pos_ > start;
  }

  std::size_t DigitsAhead() const {
    std::size_t count = 0;
    while (pos_ + count < text_.size() && text_[pos_ + count] >= '0' && text_[pos_ + count] <= '9') ++count;
    return count;
  }

  // A run of minDigits to maxDigits digits (at most 9, so it fits an int).
  std::optional<int> Number(std::size_t minDigits, std::size_t maxDigits) {
    // Counts the whole run of digits before taking any: with a maximum of 2, "123" is refused
    // instead of being read as 12 with a 3 left behind.
    const std::size_t count = DigitsAhead();
    if (count < minDigits || count > maxDigits) return std::nullopt;
    return Digits(count);
  }

  // Exactly `count` digits, even when more follow ("0530" is hours then minutes).
  std::optional<int> Digits(std::size_t count) {
    if (DigitsAhead() < count) return std::nullopt;
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) value = value * 10 + (text_[pos_ + i] - '0');
    pos_ += count;
    return value;
  }

  // The digits of a decimal fraction as milliseconds; digits past the third are dropped.
  std::optional<int> FractionAsMilliseconds() {
    const std::size_t count = DigitsAhead();
    if (count == 0 || count > 9) return std::nullopt;
    int milliseconds = 0;
    for (std::size_t i = 0; i < 3; ++i) {
      // Missing places count as zeros: "25" goes 2, 25, 250 milliseconds, while "2509" also gives
      // 250.
      milliseconds = milliseconds * 10 + (i < count ? text_[pos_ + i] - '0' : 0);
    }
    pos_ += count;
    return milliseconds;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

struct CivilDate {
  int year = 0, month = 0, day = 0;
  char separator = '/';
};

struct CivilTime {
  int hour = 0, minute = 0, second = 0, millisecond = 0;
};

// After "first<sep>second<sep>" where first had two digits or fewer: the year ends the date.
std::optional<CivilDate> ReadYearLast(Scanner& in, int first, int second, char separator) {
  // Dashes are accepted only with the year first, so "22-12-2026" is refused.
  if (separator == '-') return std::nullopt;
  const auto year = in.Number(4, 4);
  if (!year) return std::nullopt;
  // Dots are a day-first culture's; a slashed first number over 12 cannot be a month.
  const bool dayFirst = separator == '.' || first > 12;
  // "22/12/2026" has 22 > 12 and becomes day 22 of month 12; "12/22/2026" falls through to month
  // 12, day 22. "13/13/2026" becomes month 13, which FromCivil refuses.
  if (dayFirst) return CivilDate{*year, second, first, separator};
  return CivilDate{*year, first, second, separator};
}

std::optional<CivilDate> ReadDate(Scanner& in) {
  // Counted before Number consumes the digits, because the length tells the forms apart: one or
  // two digits start a day or month, four a year, and three are refused.
  const std::size_t firstDigits = in.DigitsAhead();
  const auto first = in.Number(1, 4);
  if (!first || firstDigits == 3) return std::nullopt;
  const char separator = in.Peek();
  if (separator != '/' && separator != '.' && separator != '-') return std::nullopt;
  in.Take(separator);
  const auto second = in.Number(1, 2);
  // The second separator must equal the first, so "12/22-2026" is refused.
  if (!second || !in.Take(separator)) return std::nullopt;
  if (firstDigits <= 2) return ReadYearLast(in, *first, *second, separator);
  if (separator == '.') return std::nullopt;
  const auto third = in.Number(1, 2);
  if (!third) return std::nullopt;
  return CivilDate{*first, *second, *third, separator};
}

std::optional<CivilTime> ReadClock(Scanner& in) {
  const auto hour = in.Number(1, 2);
  if (!hour || !in.Take(':')) return std::nullopt;
  const auto minute = in.Number(1, 2);
  if (!minute) return std::nullopt;
  CivilTime time{*hour, *minute};
  // Without a second colon the time ends here, with seconds and milliseconds left at 0.
  if (!in.Take(':')) return time;
  const auto second = in.Number(1, 2);
  if (!second) return std::nullopt;
  time.second = *second;
  // A comma may start the fraction as well as a dot, but at least one digit must then follow.
  if (!in.Take('.') && !in.Take(',')) return time;
  const auto milliseconds = in.FractionAsMilliseconds();
  if (!milliseconds) return std::nullopt;
  time.millisecond = *milliseconds;
  return time;
}

// None and Broken are kept apart because None still lets ReadTime look for AM or PM, while Broken
// refuses the whole text.
enum class Zone { None, Skipped, Broken };

// "Z", "+01:00", "-0530" or "+01". Read only to be skipped: the game keeps local time.
Zone SkipZone(Scanner& in) {
  if (in.Take('Z') || in.Take('z')) return Zone::Skipped;
  if (!in.Take('+') && !in.Take('-')) return Zone::None;
  const auto hours = in.Digits(2);
  if (!hours || *hours > 23) return Zone::Broken;
  const bool colon = in.Take(':');
  // "+01" may stop here, but a colon promises minutes, so "+01:" is broken. "-0530" takes 05 as
  // the hours and 30 as the minutes.
  if (!colon && in.AtEnd()) return Zone::Skipped;
  const auto minutes = in.Digits(2);
  return minutes && *minutes <= 59 ? Zone::Skipped : Zone::Broken;
}

// An optional AM/PM after optional spaces; false when one is there but the hour is not 1..12.
bool ApplyDesignator(Scanner& in, CivilTime& time) {
  in.TakeSpaces();
  const bool pm = in.TakeIgnoringCase("PM");
  if (!pm && !in.TakeIgnoringCase("AM")) return true;
  if (time.hour < 1 || time.hour > 12) return false;
  // The remainder turns 12 into 0 first: 12 AM gives 0, 12 PM gives 12 and 9 PM gives 21.
  time.hour = (time.hour % 12) + (pm ? 12 : 0);
  return true;
}

std::optional<CivilTime> ReadTime(Scanner& in, char dateSeparator) {
  const bool iso = dateSeparator == '-';
  // A "T" is taken only after a dashed date; other dates need a space or tab before the clock.
  const bool afterT = iso && (in.Take('T') || in.Take('t'));
  if (!afterT && !in.TakeSpaces()) return std::nullopt;
  auto time = ReadClock(in);
  if (!time) return std::nullopt;
  const Zone zone = iso ? SkipZone(in) : Zone::None;
  if (zone == Zone::Broken) return std::nullopt;
  // AM or PM is tried only when neither a "T" nor a zone was read. After a "T", a "PM" stays
  // unread and Parse refuses it as left-over text.
  if (zone == Zone::None && !afterT && !ApplyDesignator(in, *time)) return std::nullopt;
  return time;
}

}  // namespace

std::string DateText::Format(DateTime moment) {
  // The widths in the format are minimums. Six ints of up to 11 characters, five separators and
  // the terminator come to 72 bytes, so 80 is enough for any values.
  char text[80];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", moment.Month(), moment.Day(), moment.Year(),
                moment.Hour(), moment.Minute(), moment.Second());
  return text;
}

std::optional<DateTime> DateText::Parse(std::string_view text) {
  Scanner in(Trim(text));
  const auto date = ReadDate(in);
  // FromCivil does not itself refuse year 0, so "0000/01/01" is stopped here.
  if (!date || date->year < 1) return std::nullopt;
  CivilTime time;
  if (!in.AtEnd()) {
    const auto read = ReadTime(in, date->separator);
    if (!read) return std::nullopt;
    time = *read;
  }
  // Catches trailing text that no reader took, as in "12/22/2026 9:05 x".
  if (!in.AtEnd()) return std::nullopt;
  return DateTime::FromCivil(date->year, date->month, date->day, time.hour, time.minute, time.second,
                             time.millisecond);
}

}  // namespace platform
