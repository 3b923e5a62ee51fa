#include "scenes/GameScenes.h"

#include "data/PrefStrings.h"
#include "scenes/ARScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/MainScene.h"
#include "scenes/PuppySelectionScene.h"
#include "scenes/UserLoginScene.h"
#include "shell/DisplaySettings.h"

namespace scenes {

void RegisterGameScenes(platform::SceneManager& manager) {
  manager.Register(kLoadingScene, BuildLoadingScene);
  manager.Register(PrefStrings::PuppySelectionScene, BuildPuppySelectionScene);
  manager.Register(PrefStrings::MainScene, BuildMainScene);
  manager.Register(PrefStrings::UserLoginScene, BuildUserLoginScene);
  manager.Register(PrefStrings::ARScene, BuildARScene);
  // The player's text size holds in every scene, and changes in the middle of one take at the next frame.
  DisplaySettings::AddOptions();
  DisplaySettings::FollowTextScale();
}

}  // namespace scenes
