#include "platform/core/WallClock.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace platform
