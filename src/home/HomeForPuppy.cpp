/*
 * Answers the puppy's questions about the home and passes its requests on, keeping no state beyond
 * two optional references. Home calls go through Game(), which looks the controller up afresh each
 * time, while the tutorial and the player database are reached through their own classes. A
 * request whose target is missing does nothing. A question gets a default answer instead, which
 * for CurrentActivity and TapHandler is nullptr, so their callers have to check.
 */
#include "home/HomeForPuppy.h"

#include "data/PrefStrings.h"
#include "puppy/Interaction.h"
#include "startup/AnalyticsEventNames.h"
#include "startup/CloudUserDatabase.h"
#include "tutorial/TutorialController.h"

namespace {

// ActiveActivity returns a reference, so its empty answer needs a string that outlives the call.
const std::string kNoActivity;

void SetShown(const GameController::ObjectRef& object, bool shown) {
  if (platform::GameObject* target = object.get()) target->SetActive(shown);
}

}  // namespace

GameController* HomeForPuppy::Game() const {
  // The wired controller wins; the scene's instance is used only when that reference gives
  // nullptr.
  if (GameController* own = game.get()) return own;
  return GameController::instance.get();
}

const std::string& HomeForPuppy::ActiveActivity() const {
  const GameController* home = Game();
  return home != nullptr ? home->currentlyActiveActivity : kNoActivity;
}

ActivityBar* HomeForPuppy::CurrentActivity() const {
  const GameController* home = Game();
  return home != nullptr ? home->currentActivityProgressController.get() : nullptr;
}

::Interaction* HomeForPuppy::TapHandler() const {
  const GameController* home = Game();
  return home != nullptr ? home->interaction.get() : nullptr;
}

bool HomeForPuppy::IsExperienceGrantable() const {
  const HappinessBarController* bar = happiness ? happiness.get() : HappinessBarController::instance.get();
  // With no bar that could be full, nothing holds experience back.
  return bar == nullptr || bar->IsExperienceGrantable();
}

void HomeForPuppy::ShowExtraObjects(ObjectTypeID type) {
  if (GameController* home = Game()) home->ShowExtraObjects(type);
}

void HomeForPuppy::CancelFoodFromInventory() {
  if (GameController* home = Game()) home->CancelFoodFromInventory();
}

void HomeForPuppy::ShowNewspaper(bool shown) {
  if (const GameController* home = Game()) SetShown(home->newspaper, shown);
}

void HomeForPuppy::ShowSleepMarker(bool shown) {
  if (const GameController* home = Game()) SetShown(home->sleepZzzObject, shown);
}

void HomeForPuppy::AddExperience(float xp, float progressAmount) {
  if (GameController* home = Game()) home->AddExperience(xp, progressAmount);
}

void HomeForPuppy::SwitchToDifferentEnvironment(const std::string& interactionType) {
  if (GameController* home = Game()) home->SwitchToDifferentEnvironment(interactionType);
}

bool HomeForPuppy::IsTutorialOn() const { return TutorialController::IsTutorialOn(); }

void HomeForPuppy::MoveToNextSessionIfOnTutorial(const std::string& activityId) {
  if (TutorialController* tutorial = TutorialController::instance.get()) tutorial->MoveToNextSessionIfOnTutorial(activityId);
}

void HomeForPuppy::LogActivityAction(const std::string& activityId) {
  if (CloudUserDatabase* database = CloudUserDatabase::instance.get())
    database->LogEvent(activityId, ActivityEventType::ActivityAction);
}

void HomeForPuppy::ToyThrown() {
  TutorialController* tutorial = TutorialController::instance.get();
  // The flag is set before the sessions are closed, so only the first throw closes them; later
  // throws find it set and do nothing.
  if (tutorial != nullptr && !tutorial->followedStoreInstruction) {
    tutorial->followedStoreInstruction = true;
    tutorial->CloseActivityTutorialSessons(PrefStrings::PlayID);
  }
}

bool HomeForPuppy::HasPlayerDatabase() const { return static_cast<bool>(CloudUserDatabase::instance); }

bool HomeForPuppy::IsRecordLoaded() const {
  const CloudUserDatabase* database = CloudUserDatabase::instance.get();
  // No database counts as loaded, because there is no record to wait for. HasPlayerDatabase tells
  // that case apart from a finished load.
  return database == nullptr || database->userDBLoaded;
}
