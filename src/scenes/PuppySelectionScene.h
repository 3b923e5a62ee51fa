#pragma once
// The puppy selection scene: the carousel of the catalog's puppies, each shown
// as its 3D model behind its card's window, where a new player chooses a puppy
// before the home; with the player database, the loading screen, the alerts
// and the advert overlay every scene that loads the record has.

#include "platform/engine/Scene.h"

namespace scenes {

void BuildPuppySelectionScene(platform::Scene& scene);

}  // namespace scenes
