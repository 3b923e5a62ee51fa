/*
 * Queues alerts on the home scene's alert controller and checks the order they show in, the
 * buttons they offer and the callbacks those buttons run. A test adds alerts, waits for a title
 * with Showing, clicks a button by name, and then compares the strings its callbacks pushed into
 * calls. The controller's notificationShown flag is followed alongside the panel, since it is set
 * on queuing and cleared on closing. The last tests cover the slide-in and an alert that is queued
 * as the scene changes.
 */
#include "GameHarness.h"

#include "data/PrefStrings.h"
#include "platform/engine/Time.h"
#include "shell/NotificationAlertController.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The alert queue of the home scene, reached as a returning player.
class AlertQueue : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.EnterHomeAsReturningPlayer());
    alerts = NotificationAlertController::instance.get();
    ASSERT_NE(alerts, nullptr);
  }

  // Polls for at most 10 frames, so an alert that takes longer counts as not shown. Comparing the
  // title, and not just looking for a panel, tells the wanted alert from the one before it.
  bool Showing(const std::string& title) {
    return game.RunUntil([&] { return game.ShownAlertTitle() == title; }, 10);
  }

  GameHarness game;
  NotificationAlertController* alerts = nullptr;
  std::vector<std::string> calls;
};

TEST_F(AlertQueue, AlertsComeOneAtATimeInTheOrderAdded) {
  for (const char* title : {"First", "Second", "Third"}) {
    // The title is captured as a pointer to a string literal, which outlives the loop, so the
    // callback can still use it frames later.
    alerts->AddNotificationAlert(title, "body", [this, title] {
      calls.push_back(title);
      NotificationAlertController::instance->CloseButton();
    }, false);
  }
  EXPECT_TRUE(alerts->notificationShown) << "set at once, before any panel shows";
  for (const char* title : {"First", "Second", "Third"}) {
    ASSERT_TRUE(Showing(title));
    // Leaves the alert unanswered for three more frames, enough for a queue that does not wait to
    // put up the next one and fail the check.
    game.Step(3);
    EXPECT_EQ(game.ShownAlertTitle(), title) << "the next waits until this one is gone";
    ASSERT_TRUE(game.Click("OkButton"));
  }
  game.Step(2);
  EXPECT_EQ(game.ShownAlert(), nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"First", "Second", "Third"}));
  EXPECT_FALSE(alerts->notificationShown);
}

TEST_F(AlertQueue, AOneButtonAlertShowsOkOnlyAndClosesWithoutAnAction) {
  // With a null action there is no callback to call CloseButton, so the panel and the flag must be
  // cleared without one.
  alerts->AddNotificationAlert("Note", "text", nullptr, false);
  ASSERT_TRUE(Showing("Note"));
  auto* panel = game.ShownAlert();
  EXPECT_TRUE(panel->okButton->activeSelf());
  EXPECT_FALSE(panel->yesButton->activeSelf());
  EXPECT_FALSE(panel->noButton->activeSelf());
  ASSERT_TRUE(game.Click("OkButton"));
  game.Step();
  EXPECT_EQ(game.ShownAlert(), nullptr);
  EXPECT_FALSE(alerts->notificationShown);
}

TEST_F(AlertQueue, ATwoButtonAlertShowsYesAndNoAndRunsTheChosenOne) {
  alerts->AddNotificationAlert("Question", "text", [this] { calls.push_back("yes"); },
                               [this] { calls.push_back("no"); }, false);
  ASSERT_TRUE(Showing("Question"));
  auto* panel = game.ShownAlert();
  EXPECT_FALSE(panel->okButton->activeSelf());
  EXPECT_TRUE(panel->yesButton->activeSelf());
  EXPECT_TRUE(panel->noButton->activeSelf());
  ASSERT_TRUE(game.Click("NoButton"));
  game.Step();
  EXPECT_EQ(calls, std::vector<std::string>{"no"});
  EXPECT_EQ(game.ShownAlert(), nullptr) << "the panel takes itself away even when the action does not close it";
  EXPECT_FALSE(alerts->notificationShown);
}

TEST_F(AlertQueue, TheCloseButtonRunsNoActionButRaisesTheClosedEventAndTheNextFollows) {
  int closed = 0;
  alerts->OnClosedButtonClicked.Subscribe([&] { ++closed; });
  alerts->AddNotificationAlert("One", "text", [this] { calls.push_back("one"); }, false);
  alerts->AddNotificationAlert("Two", "text", nullptr, false);
  ASSERT_TRUE(Showing("One"));
  ASSERT_TRUE(game.Click("CloseButton"));
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(alerts->notificationShown) << "the controller's own subscriber clears the flag";
  EXPECT_TRUE(Showing("Two"));
}

// An alert given a close action (the start-up's, which must lead on) runs it
// after the closed event; OK still runs only its own action.
TEST_F(AlertQueue, ACloseActionRunsOnlyWhenTheAlertIsClosedAndAfterTheClosedEvent) {
  alerts->OnClosedButtonClicked.Subscribe([this] { calls.push_back("closed event"); });
  // The subscriber above is added once and serves both passes, so calls is emptied at the start of
  // each; otherwise the second comparison would still hold the first pass's entries.
  for (const char* button : {"CloseButton", "OkButton"}) {
    calls.clear();
    alerts->AddNotificationAlert(
        "Leads on", "text",
        [this] {
          calls.push_back("ok");
          NotificationAlertController::instance->CloseButton();
        },
        false, [this] { calls.push_back("close action"); });
    ASSERT_TRUE(Showing("Leads on"));
    ASSERT_TRUE(game.Click(button));
    // On OK, the action records itself before it calls CloseButton, which raises the event: hence
    // ok first, then closed event, and no close action. On the close button the event comes first
    // and the close action follows.
    const std::vector<std::string> expected =
        std::string(button) == "CloseButton" ? std::vector<std::string>{"closed event", "close action"}
                                             : std::vector<std::string>{"ok", "closed event"};
    EXPECT_EQ(calls, expected) << button;
    game.Step();
    EXPECT_EQ(game.ShownAlert(), nullptr) << button;
  }
}

TEST_F(AlertQueue, ASlideInStartsHighAndRestsInTheMiddleAfterOneSecond) {
  alerts->AddNotificationAlert("Sliding", "text", nullptr, true);
  ASSERT_TRUE(Showing("Sliding"));
  auto* panel = game.ShownAlert();
  const float start = panel->mainPanel->anchoredPosition().y;
  // A range, not an exact height, because the slide may already have moved the panel down by the
  // time Showing sees the title.
  EXPECT_GT(start, panel->yPosCenter + 1000.0f);
  EXPECT_LE(start, panel->YPosUp);
  game.Step(64);  // a second, and the frames the tween takes to start
  EXPECT_FLOAT_EQ(panel->mainPanel->anchoredPosition().y, panel->yPosCenter);
}

// Queued after this frame's Update (as a sequence would), right before the scene changes.
TEST_F(AlertQueue, AnAlertQueuedJustBeforeASceneChangeShowsInTheNextScene) {
  platform::Engine& engine = *platform::Engine::Current();
  bool done = false;
  // The hook is called again on later frames; the done flag makes it act once. Without it, each
  // further step would queue another alert and load the scene again.
  engine.AddFrameHook(platform::FramePhase::Tweens, [&](double) {
    if (done) return;
    done = true;
    NotificationAlertController::instance->AddNotificationAlert("Travelling", "text", nullptr, false);
    engine.scenes().LoadScene(PrefStrings::PuppySelectionScene);
  });
  // One step runs the hook and completes the scene change, so the alert was queued in the old
  // scene and has had no chance to show yet.
  game.Step();
  ASSERT_EQ(game.ActiveScene(), PrefStrings::PuppySelectionScene);
  EXPECT_EQ(game.ShownAlert(), nullptr);
  EXPECT_TRUE(Showing("Travelling"));
}

}  // namespace
