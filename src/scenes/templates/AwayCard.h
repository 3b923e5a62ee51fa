#pragma once
// The "While you were away" card over the whole screen, hidden at start: how
// long the player was gone, the five activity rings (now, and a thin ring of
// then, with both numbers), what filled by itself, the rewards paid, the
// puppy's mood and what it needs most, and OK.

#include "away/AwayCardController.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "scenes/art/HomeHud.h"

namespace templates {

AwayCardController& AwayCard(platform::Scene& scene, platform::Transform* parent, const art::HudParts& hud);

}  // namespace templates
