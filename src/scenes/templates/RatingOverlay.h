#pragma once
// The rating prompt of a scene: its own canvas above the alerts and below the
// advert overlay, hidden until the game asks the player to rate it.

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace templates {

// Builds the overlay's canvas in the scene and returns it.
platform::GameObject& RatingOverlay(platform::Scene& scene);

}  // namespace templates
