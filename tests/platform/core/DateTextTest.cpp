/*
 * Checks the reading and writing of dates as text. One table lists texts that must parse, with the
 * fields expected from each, and another lists texts that must give nothing. The last tests fix
 * the single form that Format writes and confirm that Parse reads it back to the same moment.
 */
#include "platform/core/DateText.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

struct Accepted {
  std::string text;
  int year, month, day, hour, minute, second, millisecond;
};

// The quotes make leading and trailing blanks visible in a failure message.
void PrintTo(const Accepted& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class DateTextAccepts : public ::testing::TestWithParam<Accepted> {};

TEST_P(DateTextAccepts, ReadsTheFields) {
  const Accepted& c = GetParam();
  const auto read = DateText::Parse(c.text);
  ASSERT_TRUE(read.has_value());
  // Calling value() makes a row with an impossible expected date throw, so a mistake in the table
  // can't pass as a match.
  EXPECT_EQ(*read, DateTime::FromCivil(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond).value());
}

// Missing clock parts count as zero, so "7:08" is 7:08:00. At twelve o'clock AM means hour 0 and
// PM means hour 12. A fraction is cut to milliseconds: .25 gives 250 and .1234567 gives 123. A
// zone suffix is checked for form but does not shift the time, so 21:05:09+01:00 stays 21:05:09.
INSTANTIATE_TEST_SUITE_P(
    Forms, DateTextAccepts,
    ::testing::Values(
        // What we write.
        Accepted{"12/22/2026 21:05:09", 2026, 12, 22, 21, 5, 9, 0},
        Accepted{"01/02/2026 00:00:00", 2026, 1, 2, 0, 0, 0, 0},
        // US short forms.
        Accepted{"12/22/2026 9:05:09 PM", 2026, 12, 22, 21, 5, 9, 0},
        Accepted{"1/2/2026 9:05 am", 2026, 1, 2, 9, 5, 0, 0},
        Accepted{"1/2/2026 12:30:00 AM", 2026, 1, 2, 0, 30, 0, 0},
        Accepted{"1/2/2026 12:30:00 PM", 2026, 1, 2, 12, 30, 0, 0},
        Accepted{"1/2/2026 9:05:09PM", 2026, 1, 2, 21, 5, 9, 0},
        // Day first: told by a first number over 12, or by dots.
        Accepted{"22/12/2026 21:05:09", 2026, 12, 22, 21, 5, 9, 0},
        Accepted{"22.12.2026 21:05:09", 2026, 12, 22, 21, 5, 9, 0},
        Accepted{"3.4.2026 7:08", 2026, 4, 3, 7, 8, 0, 0},
        // Both numbers 12 or under: month first, as we write.
        Accepted{"03/04/2026 10:00:00", 2026, 3, 4, 10, 0, 0, 0},
        // Year first.
        Accepted{"2026-12-22 21:05:09", 2026, 12, 22, 21, 5, 9, 0},
        Accepted{"2026/12/22 21:05:09", 2026, 12, 22, 21, 5, 9, 0},
        Accepted{"2026-12-22T21:05:09", 2026, 12, 22, 21, 5, 9, 0},
        Accepted{"2026-12-22T21:05:09.25", 2026, 12, 22, 21, 5, 9, 250},
        Accepted{"2026-12-22T21:05:09.1234567Z", 2026, 12, 22, 21, 5, 9, 123},
        Accepted{"2026-12-22T21:05:09+01:00", 2026, 12, 22, 21, 5, 9, 0},
        Accepted{"2026-12-22T21:05:09-0530", 2026, 12, 22, 21, 5, 9, 0},
        Accepted{"2026-12-22 21:05:09Z", 2026, 12, 22, 21, 5, 9, 0},
        // A date alone is midnight.
        Accepted{"12/22/2026", 2026, 12, 22, 0, 0, 0, 0},
        Accepted{"2026-12-22", 2026, 12, 22, 0, 0, 0, 0},
        Accepted{"22.12.2026", 2026, 12, 22, 0, 0, 0, 0},
        // Surrounding blanks, as a hand-edited file or a read line may carry.
        Accepted{"  12/22/2026 21:05:09 \n", 2026, 12, 22, 21, 5, 9, 0},
        Accepted{"02/29/2028 23:59:59", 2028, 2, 29, 23, 59, 59, 0}));

class DateTextRefuses : public ::testing::TestWithParam<std::string> {};

TEST_P(DateTextRefuses, ReadsNothing) { EXPECT_FALSE(DateText::Parse(GetParam()).has_value()); }

// The last text passes its length, 20: ten characters of date, the zero byte and nine more.
// Without the length it would end at the zero byte and become "12/22/2026", which is accepted.
// 02/29/2026 fails because 2026 is not a leap year, while the same day in 2028 is read.
INSTANTIATE_TEST_SUITE_P(
    Texts, DateTextRefuses,
    ::testing::Values(
        "", "   ", "None", "garbage", "12/22/2026 21:05:09 junk", "12/22/2026x", "12/22/2026 21:05:09.",
        // Out of range fields.
        "13/13/2026", "04/31/2026", "02/29/2026", "12/22/2026 25:00", "12/22/2026 24:00:00", "12/22/2026 21:60",
        "12/22/2026 21:05:60", "00/10/2026", "2026-00-10", "0000-01-01",
        // A 12-hour clock with a 24-hour hour.
        "12/22/2026 21:05:09 PM", "12/22/2026 0:05 AM",
        // Shapes no culture writes.
        "12/22/26", "12-22-2026", "2026.12.22", "12/22.2026", "123/1/2026", "12//2026", "12/22/2026T21:05:09",
        "2026-12-22T", "2026-12-22 21", "2026-12-22T21:05:09+25:00", "2026-12-22T21:05:09+01:0",
        "2026-12-22T21:05:09 PM", "2026-12-22T21:05:09Z PM", "+12/22/2026", "12/22/2026 -1:05",
        "99999999999/1/2026", std::string("12/22/2026\0 21:05:09", 20)));

TEST(DateTextTest, WritesTheInvariantGeneralForm) {
  EXPECT_EQ(DateText::Format(*DateTime::FromCivil(2026, 12, 22, 21, 5, 9)), "12/22/2026 21:05:09");
  // Milliseconds are dropped and not rounded: 5.999 seconds are written as 05.
  EXPECT_EQ(DateText::Format(*DateTime::FromCivil(2026, 1, 2, 3, 4, 5, 999)), "01/02/2026 03:04:05");
  // The year is padded to four digits, so 987 becomes 0987.
  EXPECT_EQ(DateText::Format(*DateTime::FromCivil(987, 1, 2)), "01/02/0987 00:00:00");
}

TEST(DateTextTest, ReadsBackWhatItWrites) {
  // All these moments have zero milliseconds, since Format does not write them and they could not
  // come back. 4 March is there because both its numbers are under 13, so reading relies on
  // month-first order.
  for (const auto& moment : {*DateTime::FromCivil(2028, 2, 29, 12, 0, 0), *DateTime::FromCivil(2026, 1, 1),
                             *DateTime::FromCivil(2026, 12, 31, 23, 59, 59), *DateTime::FromCivil(1, 1, 1),
                             *DateTime::FromCivil(2026, 3, 4, 5, 6, 7)}) {
    const std::string text = DateText::Format(moment);
    // Parse gives an optional, and an empty one differs from any moment, so a failed read fails
    // here as well.
    EXPECT_EQ(DateText::Parse(text), moment) << text;
  }
}

}  // namespace
}  // namespace platform
