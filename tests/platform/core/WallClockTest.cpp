#include "platform/core/WallClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

namespace platform {
namespace {

class WallClockTest : public ::testing::Test {
 protected:
  void TearDown() override { WallClock::UseSystemTime(); }
};

TEST_F(WallClockTest, AFrozenClockMovesOnlyWhenAdvanced) {
  const DateTime start = *DateTime::FromCivil(2026, 12, 31, 23, 59, 30);
  WallClock::Freeze(start);
  EXPECT_TRUE(WallClock::IsFrozen());
  EXPECT_EQ(WallClock::Now(), start);
  WallClock::Advance(45);
  const DateTime later = WallClock::Now();
  EXPECT_EQ(later.Year(), 2027);
  EXPECT_EQ(later.Month(), 1);
  EXPECT_EQ(later.Day(), 1);
  EXPECT_EQ(later.Second(), 15);
  WallClock::Advance(-6 * 3600);
  EXPECT_DOUBLE_EQ(WallClock::Now().SecondsSince(start), 45 - 6 * 3600);
}

TEST_F(WallClockTest, TheSystemClockCanBeMovedForwardToo) {
  const DateTime before = WallClock::Now();
  WallClock::Advance(24 * 3600);
  const double moved = WallClock::Now().SecondsSince(before);
  EXPECT_GE(moved, 24 * 3600);
  EXPECT_LT(moved, 24 * 3600 + 60);
  WallClock::UseSystemTime();
  EXPECT_LT(WallClock::Now().SecondsSince(before), 60);
}

// Moved a sixtieth of a second each frame, the clock keeps the exact time: ten
// minutes of frames are ten minutes, not the 612 s of steps rounded to milliseconds.
TEST_F(WallClockTest, ManySmallStepsAddUpExactly) {
  const DateTime start = *DateTime::FromCivil(2026, 12, 22, 10, 0, 0);
  WallClock::Freeze(start);
  for (int frame = 0; frame < 600 * 60; ++frame) WallClock::Advance(1.0 / 60.0);
  EXPECT_NEAR(WallClock::Now().SecondsSince(start), 600.0, 0.001);
  for (int frame = 0; frame < 6 * 3600 * 60; ++frame) WallClock::Advance(1.0 / 60.0);
  EXPECT_NEAR(WallClock::Now().SecondsSince(start), 600.0 + 6 * 3600, 0.001);
}

TEST(DateTime, RefusesFieldsOutOfRangeAndSplitsWhatItKeeps) {
  EXPECT_FALSE(DateTime::FromCivil(2026, 2, 29).has_value());
  EXPECT_TRUE(DateTime::FromCivil(2028, 2, 29).has_value());
  EXPECT_FALSE(DateTime::FromCivil(2026, 13, 1).has_value());
  EXPECT_FALSE(DateTime::FromCivil(2026, 4, 31).has_value());
  EXPECT_FALSE(DateTime::FromCivil(2026, 1, 1, 24).has_value());
  EXPECT_FALSE(DateTime::FromCivil(2026, 1, 1, 0, 60).has_value());
  const DateTime moment = *DateTime::FromCivil(2026, 7, 4, 13, 14, 15, 160);
  EXPECT_EQ(moment.Hour(), 13);
  EXPECT_EQ(moment.Minute(), 14);
  EXPECT_EQ(moment.Second(), 15);
  EXPECT_EQ(moment.Millisecond(), 160);
  EXPECT_EQ(DateTime::FromMilliseconds(moment.ToMilliseconds()), moment);
  EXPECT_DOUBLE_EQ(moment.AddSeconds(1.5).SecondsSince(moment), 1.5);
}

// The zone's offset is looked up once a minute; a moment on either side of a
// daylight-saving change must still read as the clock on the wall shows it.
TEST(DateTime, FromSystemReadsTheLocalClockOnBothSidesOfADaylightSavingChange) {
  const char* before = std::getenv("TZ");
  const std::string saved = before != nullptr ? before : "";
  // Central European rules written out, so the test needs no zone files: summer time from 01:00 UTC on 30 March 2031.
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  tzset();
  struct Case {
    std::time_t utc;
    int milliseconds;
  };
  const std::time_t change = 1932598800;  // 2031-03-30 01:00:00 UTC
  for (const Case& given : {Case{change - 61, 0}, Case{change - 1, 999}, Case{change, 0}, Case{change + 59, 500},
                            Case{change + 60, 1}, Case{change - 3600 * 24 * 200, 250}}) {
    const auto moment = std::chrono::system_clock::from_time_t(given.utc) + std::chrono::milliseconds(given.milliseconds);
    std::tm expected{};
    localtime_r(&given.utc, &expected);
    const DateTime read = DateTime::FromSystem(moment);
    EXPECT_EQ(read.Year(), expected.tm_year + 1900) << given.utc;
    EXPECT_EQ(read.Month(), expected.tm_mon + 1) << given.utc;
    EXPECT_EQ(read.Day(), expected.tm_mday) << given.utc;
    EXPECT_EQ(read.Hour(), expected.tm_hour) << given.utc;
    EXPECT_EQ(read.Minute(), expected.tm_min) << given.utc;
    EXPECT_EQ(read.Second(), expected.tm_sec) << given.utc;
    EXPECT_EQ(read.Millisecond(), given.milliseconds) << given.utc;
  }
  EXPECT_EQ(DateTime::FromSystem(std::chrono::system_clock::from_time_t(change - 1)).Hour(), 1);
  EXPECT_EQ(DateTime::FromSystem(std::chrono::system_clock::from_time_t(change)).Hour(), 3);
  if (before != nullptr) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

}  // namespace
}  // namespace platform
