#pragma once
// The scene's fade: a full-screen veil over everything but the advert overlay,
// in the loading screen's colour, that covers the way out of a scene and
// lifts off the next one once its loading panel has gone (or has been up a
// while, so that a slow load shows it).

#include "platform/engine/Scene.h"
#include "shell/FadeController.h"

namespace templates {

// How long the veil takes to fall or lift.
inline constexpr float kSceneFadeSeconds = 0.5f;

FadeController& Fade(platform::Scene& scene);

}  // namespace templates
