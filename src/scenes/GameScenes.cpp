#include "scenes/GameScenes.h"

#include "away/AwayOptions.h"
#include "data/PrefStrings.h"
#include "scenes/ARScene.h"
#include "scenes/EasyControlsWiring.h"
#include "scenes/LoadingScene.h"
#include "scenes/MainScene.h"
#include "scenes/PuppySelectionScene.h"
#include "scenes/UserLoginScene.h"
#include "scenes/templates/FocusRing.h"
#include "shell/DisplaySettings.h"

#include <utility>
#include <vector>

namespace scenes {
namespace {

// Every scene can be played from the keyboard or a controller; a scene may keep some keys for itself.
platform::SceneBuilder WithKeyboardFocus(void (*build)(platform::Scene&), std::vector<platform::KeyCode> keptKeys = {}) {
  return [build, keptKeys = std::move(keptKeys)](platform::Scene& scene) {
    build(scene);
    templates::FocusRing(scene, keptKeys);
  };
}

}  // namespace

void RegisterGameScenes(platform::SceneManager& manager) {
  using platform::KeyCode;
  AddEasyControlsOption();
  AddAwayCardOption();
  manager.Register(kLoadingScene, WithKeyboardFocus(BuildLoadingScene));
  manager.Register(PrefStrings::PuppySelectionScene, WithKeyboardFocus(BuildPuppySelectionScene));
  manager.Register(PrefStrings::MainScene, WithKeyboardFocus(BuildMainScene));
  manager.Register(PrefStrings::UserLoginScene, WithKeyboardFocus(BuildUserLoginScene));
  // The AR view's arrows turn its camera.
  manager.Register(PrefStrings::ARScene, WithKeyboardFocus(BuildARScene, {KeyCode::UpArrow, KeyCode::DownArrow,
                                                                         KeyCode::LeftArrow, KeyCode::RightArrow}));
  // The player's text size holds in every scene, and changes in the middle of one take at the next frame.
  DisplaySettings::AddOptions();
  DisplaySettings::FollowTextScale();
}

}  // namespace scenes
