#pragma once
// The scene's way out by the back key: it asks, then saves the player's record
// (outside the sign-in screen) and quits.

#include "platform/engine/Scene.h"
#include "shell/ExitApplication.h"

namespace templates {

ExitApplication& Exit(platform::Scene& scene);

}  // namespace templates
