#pragma once
// The first scene of the build: the loading screen, the alerts and the start-up flow.

#include "platform/engine/Scene.h"

namespace scenes {

void BuildLoadingScene(platform::Scene& scene);

}  // namespace scenes
