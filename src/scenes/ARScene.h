#pragma once
// The AR view: the safety warning and support check, the simulated session
// with its camera picture, planes and raycasts, the puppy placement with its
// marker, the hint panel, and the photo and home buttons.

#include "platform/engine/Scene.h"

namespace scenes {

void BuildARScene(platform::Scene& scene);

}  // namespace scenes
