/*
 * Checks the bounds, spread and repeatability of the random numbers. The generator is shared
 * static state, so tests that depend on particular draws call Seed first.
 */
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace platform {
namespace {

TEST(Random, IntegerRangesExcludeTheMaximumAndReachEveryOtherValue) {
  Random::Seed(1);
  std::map<int, int> seen;
  for (int i = 0; i < 7000; ++i) ++seen[Random::Range(0, 7)];
  ASSERT_EQ(seen.size(), 7u);
  EXPECT_EQ(seen.begin()->first, 0);
  EXPECT_EQ(seen.rbegin()->first, 6);
  // 7000 draws over 7 values average 1000 each, so 800 leaves a wide margin.
  for (const auto& [value, count] : seen) EXPECT_GT(count, 800) << value;  // roughly uniform
}

TEST(Random, EmptyOrReversedIntegerRangesGiveTheMinimum) {
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 2), 5);
  EXPECT_EQ(Random::Range(-3, -2), -3);
  // The width of this range doesn't fit in an int, so computing it as maximum minus minimum in int
  // would overflow.
  const int wide = Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST(Random, FloatRangesIncludeBothEnds) {
  Random::Seed(2);
  float low = 1, high = 0;
  for (int i = 0; i < 20000; ++i) {
    const float v = Random::Range(0.0f, 1.0f);
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    low = std::min(low, v);
    high = std::max(high, v);
  }
  EXPECT_LT(low, 0.001f);
  EXPECT_GT(high, 0.999f);
  EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, TheSameSeedGivesTheSameRun) {
  auto run = [] {
    std::vector<float> values;
    // Each entry mixes an integer draw with a Value draw, so the seed must govern both.
    for (int i = 0; i < 50; ++i) values.push_back(static_cast<float>(Random::Range(0, 100)) + Random::Value());
    return values;
  };
  Random::Seed(42);
  const auto first = run();
  Random::Seed(42);
  EXPECT_EQ(run(), first);
  Random::Seed(43);
  EXPECT_NE(run(), first);
}

}  // namespace
}  // namespace platform
