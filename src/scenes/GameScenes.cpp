#include "scenes/GameScenes.h"

#include "data/PrefStrings.h"
#include "scenes/ARScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/MainScene.h"
#include "scenes/PuppySelectionScene.h"
#include "scenes/UserLoginScene.h"

namespace scenes {

void RegisterGameScenes(platform::SceneManager& manager) {
  manager.Register(kLoadingScene, BuildLoadingScene);
  manager.Register(PrefStrings::PuppySelectionScene, BuildPuppySelectionScene);
  manager.Register(PrefStrings::MainScene, BuildMainScene);
  manager.Register(PrefStrings::UserLoginScene, BuildUserLoginScene);
  manager.Register(PrefStrings::ARScene, BuildARScene);
}

}  // namespace scenes
