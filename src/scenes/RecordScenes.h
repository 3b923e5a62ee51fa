#pragma once
// The sign-in screen, which is only ever switched to by name.

#include "platform/engine/Scene.h"

namespace scenes {

void BuildUserLoginScene(platform::Scene& scene);

}  // namespace scenes
