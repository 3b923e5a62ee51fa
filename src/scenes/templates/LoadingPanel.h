#pragma once
// The full-screen loading panel of a scene: a walking puppy figure, the
// "Loading" line, a tip and the turning ring. Hidden until someone waits.

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"

namespace templates {

// Builds the panel under `parent` and returns the panel's object.
platform::GameObject& LoadingPanel(platform::Scene& scene, platform::Transform* parent);

}  // namespace templates
