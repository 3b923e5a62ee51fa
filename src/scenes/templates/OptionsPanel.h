#pragma once
// The Options panel over the whole screen, hidden at start: a dim that takes
// every tap, a card titled "Options" with a scrolling list of rows (a label
// and its value in a pill) and a Close button. The rows come from
// OptionsRegistry when it opens.

#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "shell/OptionsPanelController.h"

namespace templates {

OptionsPanelController& OptionsPanel(platform::Scene& scene, platform::Transform* parent);

}  // namespace templates
