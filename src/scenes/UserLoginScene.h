#pragma once
// The sign-in screen: an e-mail field, "Sign in" and "Play as guest".

#include "platform/engine/Scene.h"

namespace scenes {

void BuildUserLoginScene(platform::Scene& scene);

}  // namespace scenes
