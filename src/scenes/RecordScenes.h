#pragma once
// The scenes that load the player record: the puppy selection and the home.
// For now they hold what every such scene needs: the cloud player database,
// the loading screen, shown until the record is in, and the alerts.

#include "platform/engine/Scene.h"

namespace scenes {

void BuildPuppySelectionScene(platform::Scene& scene);
void BuildMainScene(platform::Scene& scene);
// The sign-in screen is only ever switched to by name.
void BuildUserLoginScene(platform::Scene& scene);

}  // namespace scenes
