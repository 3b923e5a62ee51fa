#pragma once
// What every run does before the first frame, windowed or not: the folders,
// the settings-made names and the random seed.

#include "app/Settings.h"

#include <cstdint>

namespace GameSetup {

// The seed the random numbers were given: the settings', else one from the clock.
std::uint64_t Apply(const Settings& settings);

}  // namespace GameSetup
