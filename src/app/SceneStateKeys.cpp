#include "app/SceneStateKeys.h"

#include "data/PrefStrings.h"
#include "data/UserInfo.h"
#include "home/GameController.h"
#include "home/HappinessBarController.h"
#include "progression/LevelData.h"
#include "puppy/PlayerController.h"
#include "selection/DogSelectionController.h"

#include <array>

namespace {

// Every activity's bar as the player sees it now, by activity id.
platform::JsonWriter Bars(const HappinessBarController* happiness) {
  platform::JsonWriter bars = platform::JsonWriter::object();
  if (happiness == nullptr) return bars;
  const std::array ids{PrefStrings::EatID, PrefStrings::SleepID, PrefStrings::BathID, PrefStrings::ToiletID,
                       PrefStrings::PlayID};
  for (const std::string& id : ids)
    if (const ActivityProgressController* bar = happiness->GetActivityController(id))
      bars[id] = platform::JsonFloat(bar->ShownFill());
  return bars;
}

// The home's puppy as the player sees it, or null before it is made.
platform::JsonWriter Puppy(const GameController* home) {
  const PlayerController* puppy = PlayerController::instance.get();
  if (puppy == nullptr) return nullptr;
  const platform::Animator* animator = puppy->anim.get();
  const glm::vec3 at = puppy->transform().position();
  const ActivityProgressController* activity = home != nullptr ? home->currentActivityProgressController.get() : nullptr;
  return {{"breed", puppy->gameObject().name()},
          {"anim", animator != nullptr ? animator->GetCurrentAnimatorStateInfo().name : std::string()},
          {"position", {platform::JsonFloat(at.x), platform::JsonFloat(at.y), platform::JsonFloat(at.z)}},
          {"walking", puppy->isWalking},
          {"swimming", puppy->isSwimming},
          {"idleActivity", activity != nullptr && activity->isIdleActivity}};
}

void HomeState(platform::JsonWriter& state) {
  const GameController* home = GameController::instance.get();
  const HappinessBarController* happiness = HappinessBarController::instance.get();
  const LevelData* levels = home != nullptr ? home->levelData.get() : nullptr;
  state["activity"] = home != nullptr ? home->currentlyActiveActivity : std::string();
  state["bars"] = Bars(happiness);
  state["happiness"] = happiness != nullptr ? platform::JsonFloat(happiness->Happiness()) : 0.0;
  state["level"] = levels != nullptr ? levels->currentLevel : 0;
  const UserInfo* user = UserInfo::instance.get();
  state["experience"] = user != nullptr ? user->experience : 0;
  state["coins"] = user != nullptr ? user->coins : 0;
  state["bucks"] = user != nullptr ? user->bucks : 0;
  state["puppy"] = Puppy(home);
}

void SelectionState(platform::JsonWriter& state) {
  const DogSelectionController* carousel = DogSelectionController::instance.get();
  state["focused"] = carousel != nullptr ? carousel->FocusedPuppy() : std::string();
  state["selectedPuppy"] = carousel != nullptr ? carousel->selectedPuppy() : std::string();
}

}  // namespace

const std::map<std::string, SceneStateWriter>& SceneStateKeys() {
  static const std::map<std::string, SceneStateWriter> keys{{PrefStrings::MainScene, HomeState},
                                                            {PrefStrings::PuppySelectionScene, SelectionState}};
  return keys;
}
