#pragma once
// Leads a new player through the activities. While it runs, care gives no
// experience and moves no bar, and nothing can be paid for; other components
// ask `IsTutorialOn` before they act.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <optional>
#include <string>

class TutorialController : public platform::Component {
 public:
  inline static platform::Ref<TutorialController> instance;
  bool isOnTutorial = false;
  // The player has done what the current step asks; a step that waits on the player clears it.
  bool followedStoreInstruction = true;

  // Closes the activity tutorial of `activityID` once the player has done its action.
  void CloseActivityTutorialSessons(const std::string& activityID);

  // The food the tutorial had the player buy; only it can be served while the tutorial runs.
  std::string itemIDBought;

  // Game actions report here; `activityId` names the one that finished, when one did.
  // The sessions that listen come with the tutorial itself; until then a report changes nothing.
  void MoveToNextSessionIfOnTutorial(const std::optional<std::string>& activityId);

  // The scene has a tutorial and it is running.
  static bool IsTutorialOn() {
    const TutorialController* tutorial = instance.get();
    return tutorial != nullptr && tutorial->isOnTutorial;
  }

  // The settings' tutorial button: forget that the tutorial was done and open
  // the home again, under its loading screen, so it starts from the beginning.
  void ClickShowTutorial();

 protected:
  void Awake() override;
};
