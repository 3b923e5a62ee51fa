#pragma once
// The sound of a scene: its sound controller with the effects and activity
// sources and every clip, and the music, which lives across scene loads so
// that it plays on through every scene change.

#include "platform/engine/Scene.h"
#include "sound/AudioController.h"

namespace templates {

AudioController& Sound(platform::Scene& scene);

}  // namespace templates
