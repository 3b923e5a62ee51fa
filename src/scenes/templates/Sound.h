#pragma once
// The sound of a scene: its sound controller with the effects and activity
// sources and every clip, and the music, which lives across scene loads so
// that it plays on through every scene change.

#include "platform/engine/Scene.h"
#include "sound/AudioController.h"

namespace templates {

AudioController& Sound(platform::Scene& scene);

// Parses the music and every clip Sound gives a controller, once per run, so that the scenes find them ready.
void LoadSoundClips();

}  // namespace templates
