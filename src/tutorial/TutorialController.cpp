#include "tutorial/TutorialController.h"

#include "data/PrefStrings.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/prefs/Prefs.h"
#include "shell/FadeController.h"

void TutorialController::Awake() {
  if (!instance) instance = this;
}

void TutorialController::ClickShowTutorial() {
  platform::Prefs::DeleteKey(PrefStrings::TutorialID);
  if (platform::Engine* engine = platform::Engine::Current())
    FadeController::LoadSceneFaded(engine->scenes().GetActiveScene().name());
}

// The activity tutorials arrive with the tutorial's sessions; until then there is nothing open to close.
void TutorialController::CloseActivityTutorialSessons(const std::string& activityID) {
  platform::log::Info("Tutorial: the " + activityID + " tutorial is done.");
}

void TutorialController::MoveToNextSessionIfOnTutorial(const std::optional<std::string>&) {}
