#pragma once
// The puppy selection scene, which loads the player record: for now it holds
// what every such scene needs: the cloud player database, the loading screen,
// shown until the record is in, and the alerts. Also the sign-in screen.

#include "platform/engine/Scene.h"

namespace scenes {

void BuildPuppySelectionScene(platform::Scene& scene);
// The sign-in screen is only ever switched to by name.
void BuildUserLoginScene(platform::Scene& scene);

}  // namespace scenes
