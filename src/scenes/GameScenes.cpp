#include "scenes/GameScenes.h"

#include "data/PrefStrings.h"
#include "scenes/LoadingScene.h"
#include "scenes/MainScene.h"
#include "scenes/PuppySelectionScene.h"
#include "scenes/RecordScenes.h"
#include "scenes/Widgets.h"

namespace scenes {

void RegisterGameScenes(platform::SceneManager& manager) {
  manager.Register(kLoadingScene, BuildLoadingScene);
  manager.Register(PrefStrings::PuppySelectionScene, BuildPuppySelectionScene);
  manager.Register(PrefStrings::MainScene, BuildMainScene);
  manager.Register(PrefStrings::UserLoginScene, BuildUserLoginScene);
  // The AR mode comes later; until then its scene is an empty canvas.
  manager.Register(PrefStrings::ARScene, [](platform::Scene& scene) { widgets::Canvas(scene, "Canvas"); });
}

}  // namespace scenes
