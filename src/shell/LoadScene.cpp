/*
 * Passes scene requests on to FadeController::LoadSceneFaded, first turning a build index into a
 * name or leaving a preference mark where one is needed.
 */
#include "shell/LoadScene.h"

#include "data/PrefStrings.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/Prefs.h"
#include "shell/FadeController.h"

void LoadScene::OnClickLoadScene(const std::string& loadScene) { FadeController::LoadSceneFaded(loadScene); }

void LoadScene::OnClickLoadScene(int id) {
  platform::Engine* engine = platform::Engine::Current();
  if (engine == nullptr) return;
  const std::string name = engine->scenes().SceneName(id);
  if (name.empty()) {
    platform::log::Warning("LoadScene: there is no scene with build index " + std::to_string(id) + "; staying here.");
    return;
  }
  FadeController::LoadSceneFaded(name);
}

void LoadScene::OnClickPuppySelectionScene() {
  // HideButton checks only that this key exists, so 0 marks the visit as well as another number
  // would; a value already stored is kept.
  if (!platform::Prefs::HasKey(PrefStrings::ShowNextButton)) platform::Prefs::SetInt(PrefStrings::ShowNextButton, 0);
  FadeController::LoadSceneFaded(PrefStrings::PuppySelectionScene);
}
