#pragma once
// The back key (Escape on the desktop) as a way out: the second press and
// every one after it ask, half a second later, whether to quit; Yes saves the
// record and quits, No plays on and the next quit needs two presses again.
// One question at a time, across every scene.

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Sequence.h"

#include <functional>

class ExitApplication : public platform::Component {
 public:
  float delay = 0.5f;
  // What the scene does on the way out, wired by its builder: the home takes
  // the food served on the table back into the stores before it asks, and
  // the player's record is saved (never from the sign-in screen) before it quits.
  std::function<void()> takeServedFoodBack;
  std::function<void()> saveRecord;

  inline static bool called = false;

  // A quit question is on its way or waiting for its answer: what would take
  // the screen from under it (the loading screen's scene change) waits.
  static bool QuestionPending() { return called || asksOnTheirWay_ > 0; }

  void OnCancelQuit();
  platform::Sequence ClickedExit();

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Quit();

  // Presses whose half-second wait before asking is still running, in any scene.
  inline static int asksOnTheirWay_ = 0;

  int click = 0;
  // This one put the question up and it has not been answered.
  bool asked_ = false;
  platform::EventToken closedSubscription_;
};
