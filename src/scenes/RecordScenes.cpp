/*
 * Builds the sign-in scene by giving it a canvas.
 */
#include "scenes/RecordScenes.h"

#include "scenes/Widgets.h"

namespace scenes {

void BuildUserLoginScene(platform::Scene& scene) { widgets::Canvas(scene, "Canvas"); }

}  // namespace scenes
