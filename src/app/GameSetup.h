#pragma once
// What every run does before the first frame, windowed or not: the folders,
// the settings-made names and the random seed.

#include "app/Settings.h"

namespace GameSetup {

void Apply(const Settings& settings);

}  // namespace GameSetup
