/*
 * Draws integers and floats from one shared 64-bit Mersenne Twister, so a draw of either kind
 * advances the same sequence, and a repeatable run needs the same calls in the same order.
 */
#include "platform/core/Random.h"

#include <random>

namespace platform {
namespace {

std::mt19937_64& Generator() {
  static std::mt19937_64 generator(0x5EED'0F'D06ULL);
  return generator;
}

// Lemire's multiply-and-reject: unbiased, and the same on every standard library.
std::uint64_t Below(std::uint64_t bound) {
  auto& generator = Generator();
  // This is 2^64 mod bound, by unsigned wraparound: for bound 10 it is 6, so a product whose low
  // half is below 6 is drawn again. The bound must not be 0; Range returns early for an empty
  // span.
  const std::uint64_t threshold = (0 - bound) % bound;
  for (;;) {
    const unsigned __int128 product = static_cast<unsigned __int128>(generator()) * bound;
    if (static_cast<std::uint64_t>(product) >= threshold) return static_cast<std::uint64_t>(product >> 64);
  }
}

}  // namespace

void Random::Seed(std::uint64_t seed) { Generator().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened before subtracting: INT_MIN to INT_MAX spans 4294967295, which would overflow an int.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(Below(span)));
}

float Random::Value() {
  // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 lets 1.0 come out.
  constexpr std::uint64_t kSteps = (1u << 24) - 1;
  return static_cast<float>(Generator()() >> 40) / static_cast<float>(kSteps);
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace platform
