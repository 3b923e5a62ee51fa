#pragma once
// Leads a new player through the activities. While it runs, care gives no
// experience and moves no bar, and nothing can be paid for; other components
// ask `IsTutorialOn` before they act.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class TutorialController : public platform::Component {
 public:
  inline static platform::Ref<TutorialController> instance;
  bool isOnTutorial = false;

  // The scene has a tutorial and it is running.
  static bool IsTutorialOn() {
    const TutorialController* tutorial = instance.get();
    return tutorial != nullptr && tutorial->isOnTutorial;
  }

 protected:
  void Awake() override;
};
