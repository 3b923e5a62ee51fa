/*
 * Draws without replacement from one static list, refilled from the array when a caller allows it.
 */
#include "puppy/RandomNumber.h"

#include "platform/core/Random.h"

int RandomNumber::GetUniqueRandom(bool reloadEmptyList) {
  if (list.empty()) {
    if (!reloadEmptyList) return -1;
    list.assign(array.begin(), array.end());
  }
  // The index must stay below the list's size.
  const int index = platform::Random::Range(0, static_cast<int>(list.size()));
  const int drawn = list[static_cast<std::size_t>(index)];
  list.erase(list.begin() + index);
  return drawn;
}
