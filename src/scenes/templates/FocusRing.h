#pragma once
// The keyboard's focus in a scene: its navigator and the ring it lays round
// the focused button, a rounded gold band with the interface's brown edge, on
// a canvas of its own that takes no pointer input.

#include "controls/KeyboardFocus.h"
#include "platform/engine/Scene.h"
#include "platform/input/Input.h"

#include <vector>

namespace templates {

KeyboardFocus& FocusRing(platform::Scene& scene, std::vector<platform::KeyCode> keptKeys = {});

}  // namespace templates
