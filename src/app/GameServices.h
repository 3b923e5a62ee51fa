#pragma once
// Hooks the outside facilities into the frame loop, the same way for the
// desktop, the headless runner and the scene tests: web transfers and cloud
// tasks finish at the start of a frame, adverts and the AR check advance.

#include "platform/engine/Engine.h"

namespace GameServices {

void Attach(platform::Engine& engine);

}  // namespace GameServices
