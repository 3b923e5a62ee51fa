#include "app/SceneStateKeys.h"

#include "data/PrefStrings.h"
#include "data/UserInfo.h"
#include "home/GameController.h"
#include "home/HappinessBarController.h"
#include "progression/LevelData.h"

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
}

}  // namespace

const std::map<std::string, SceneStateWriter>& SceneStateKeys() {
  static const std::map<std::string, SceneStateWriter> keys{{PrefStrings::MainScene, HomeState}};
  return keys;
}
