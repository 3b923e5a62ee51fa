#pragma once
// The advert overlay of a scene: its own canvas above everything else, hidden
// until the advert provider shows an advert.

#include "platform/engine/Scene.h"

namespace templates {

void AdOverlay(platform::Scene& scene);

}  // namespace templates
