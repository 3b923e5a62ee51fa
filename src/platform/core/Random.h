#pragma once
// The one random source of the game. A fixed seed makes a run repeatable, so
// the mapping from the generator's output to a range is our own and does not
// depend on the standard library's distributions.

#include <cstdint>

namespace platform {

class Random {
 public:
  static void Seed(std::uint64_t seed);

  // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // A float in [minInclusive, maxInclusive]; both ends can come out.
  static float Range(float minInclusive, float maxInclusive);
  // A float in [0, 1].
  static float Value();
};

}  // namespace platform
