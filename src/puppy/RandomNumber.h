#pragma once
// The numbers 0 to 6 in a random order, each once per cycle. One cycle is
// shared by every caller for the whole run, so that puppies shown one after
// another get different animations.

#include <array>
#include <vector>

class RandomNumber {
 public:
  RandomNumber() = delete;

  inline static const std::array<int, 7> array{0, 1, 2, 3, 4, 5, 6};

  // The next number of the cycle; when the cycle is used up, a new one starts
  // with reloadEmptyList, and -1 comes back without it.
  static int GetUniqueRandom(bool reloadEmptyList);

 private:
  inline static std::vector<int> list{array.begin(), array.end()};
};
