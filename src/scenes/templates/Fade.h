#pragma once
// The scene's fade: a full-screen veil over everything but the advert overlay,
// in the loading screen's colour, that covers the way out of a scene and
// lifts off the next one once its loading panel has gone (or has been up a
// while, so that a slow load shows it).

#include "platform/engine/Scene.h"
#include "shell/FadeController.h"

#include <functional>

namespace templates {

// How long the veil takes to fall or lift.
inline constexpr float kSceneFadeSeconds = 0.5f;

// The veil holds while the scene's loading panel is up.
FadeController& Fade(platform::Scene& scene);
// The veil holds while `stillLoading` says so. Either way it lifts for an alert and after a second at most.
FadeController& Fade(platform::Scene& scene, std::function<bool()> stillLoading);

}  // namespace templates
