#pragma once
// The home: the three rooms and their props, the camera that frames the room
// shown, the interface, and every home controller wired to them.

#include "platform/engine/Scene.h"

namespace scenes {

void BuildMainScene(platform::Scene& scene);

}  // namespace scenes
