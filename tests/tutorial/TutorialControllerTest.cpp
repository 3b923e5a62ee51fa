/*
 * Plays the tutorial through on a small interface, from the first session to the completion alert,
 * the skip and the return from the store. Build creates the scene and hands its parts to the
 * controller; a test then steps frames, moves through the general sessions with ClickNext and
 * enters an activity from session 12. A session or hint may borrow an element by moving it under
 * another parent, so many checks compare parents and sibling order to see it lifted and brought
 * home. Progress is read through State(), and completion is kept in the preferences under
 * TutorialID.
 */
#include "data/PrefStrings.h"
#include "platform/engine/BuildScope.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"
#include "shell/NotificationAlertController.h"
#include "support/ScopedStorage.h"
#include "tutorial/TutorialController.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

constexpr double kDelta = 1.0 / 60.0;
// These ids are what the controller is called with, and they also key the containers and the lists
// in Steps.
const std::vector<std::string> kActivities{"Store", "Food", "Sleep", "Bath", "Toilet", "Play"};

platform::RectTransform& Rect(platform::Scene& scene, platform::Transform& parent, const std::string& name,
                              glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 position, glm::vec2 size) {
  platform::GameObject& object = scene.CreateGameObject(name, &parent);
  auto& rect = object.AddComponent<platform::RectTransform>();
  rect.SetAnchorMin(anchorMin);
  rect.SetAnchorMax(anchorMax);
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  return rect;
}

// Anchored to both corners with no offset and no extra size, so the rect covers its parent
// exactly.
platform::RectTransform& Fill(platform::Scene& scene, platform::Transform& parent, const std::string& name) {
  return Rect(scene, parent, name, {0, 0}, {1, 1}, {0, 0}, {0, 0});
}

// A small interface: balances and a column of buttons under the interface's
// root, the blocker and the overlay after them, and one container with two
// hints per activity. Sessions 0 to 13 each lift one element; the last two
// (12 and 13) wait for the player.
class TutorialTest : public ::testing::Test {
 protected:
  // The alert queue is static, so it is emptied before and after each test. The preferences are
  // reloaded once the storage member has moved the folders.
  TutorialTest() {
    platform::Prefs::Reload();
    NotificationAlertController::ClearPendingAlerts();
  }
  ~TutorialTest() override { NotificationAlertController::ClearPendingAlerts(); }

  void Build(bool done = false) {
    // Stored before the controller is created, so that it starts as it would for a player who has
    // finished.
    if (done) platform::Prefs::SetInt(PrefStrings::TutorialID, 1);
    platform::BuildScope scope(engine);
    platform::Scene& scene = engine.scenes().GetActiveScene();
    platform::GameObject& canvas = scene.CreateGameObject("Canvas");
    canvas.AddComponent<platform::Canvas>();
    alerts = &canvas.AddComponent<NotificationAlertController>();
    // Disabled, so that alerts stay in the queue where the tests can count and read them.
    alerts->SetEnabled(false);
    platform::Transform& hud = Fill(scene, canvas.transform(), "Hud").transform();
    hudTransform = &hud;
    coins = &Rect(scene, hud, "Coins", {1, 1}, {1, 1}, {-300, -40}, {200, 80});
    gems = &Rect(scene, hud, "Gems", {1, 1}, {1, 1}, {-80, -40}, {200, 80});
    column = &Rect(scene, hud, "Column", {1, 0.5f}, {1, 0.5f}, {-80, 0}, {120, 600});
    // Measured from the column's top edge, the buttons lie at -60, -210 and -360.
    for (int k = 0; k < 3; ++k)
      buttons.push_back(&Rect(scene, column->transform(), "Button" + std::to_string(k), {0.5f, 1}, {0.5f, 1},
                              {0, -60.0f - 150.0f * k}, {110, 110}));
    // Created after the balances and the column, so it starts above them in sibling order, with
    // the overlay above it in turn.
    blocker = &Fill(scene, hud, "Blocker").gameObject();
    overlay = &Fill(scene, hud, "Overlay");
    Fill(scene, overlay->transform(), "Glass");
    platform::GameObject& text = Fill(scene, overlay->transform(), "Text").gameObject();
    platform::GameObject& next = Fill(scene, overlay->transform(), "Next").gameObject();
    tutorial = &scene.CreateGameObject("Tutorial").AddComponent<TutorialController>();
    tutorial->tutorialPanel = *overlay;
    tutorial->contentText = text.AddComponent<platform::Text>();
    tutorial->buttonNext = next.AddComponent<platform::Button>();
    tutorial->buttonBlocker = *blocker;
    tutorial->coinPanelRT = *coins;
    tutorial->bucksPanelRT = *gems;
    // Session 0 has no element; the others take button k % 3. So session 1 lifts Button1, session
    // 3 Button0, session 12 Button0 again and session 13 Button1.
    for (int k = 0; k < 14; ++k) {
      platform::RectTransform* element = k == 0 ? nullptr : buttons[static_cast<std::size_t>(k % 3)];
      tutorial->generalTutorialSessions.push_back({element, "Session " + std::to_string(k)});
    }
    // In each activity the first hint borrows the whole column and the second borrows nothing, so
    // moving from one to the other shows whether the column is brought home. The containers start
    // hidden and are shown by the controller.
    for (const std::string& id : kActivities) {
      platform::RectTransform& container = Fill(scene, hud, "Tutorial" + id);
      containers[id] = &container.gameObject();
      for (int k = 0; k < 2; ++k) {
        platform::RectTransform& hint = Fill(scene, container.transform(), id + "Hint" + std::to_string(k));
        Steps(id).push_back({k == 0 ? column : nullptr, hint});
      }
      container.gameObject().SetActive(false);
    }
    tutorial->tutorialStoreSessions = *containers["Store"];
    tutorial->tutorialEatSessions = *containers["Food"];
    tutorial->tutorialSleepSessions = *containers["Sleep"];
    tutorial->tutorialBathSessions = *containers["Bath"];
    tutorial->tutorialToiletSessions = *containers["Toilet"];
    tutorial->tutorialPlaySessions = *containers["Play"];
  }

  // Returns a reference, as Build fills the controller's lists through it. An id that is not named
  // here falls through to the Play list, so callers pass ids from kActivities.
  TutorialController::StepList& Steps(const std::string& id) {
    if (id == "Store") return tutorial->storeActivityTutorialSessons;
    if (id == "Food") return tutorial->eatActivityTutorialSessons;
    if (id == "Sleep") return tutorial->sleepActivityTutorialSessons;
    if (id == "Bath") return tutorial->bathActivityTutorialSessons;
    if (id == "Toilet") return tutorial->toiletActivityTutorialSessons;
    return tutorial->playActivityTutorialSessons;
  }
  // k has to be 0 or 1, since Build makes two hints for each activity and the index is not
  // checked.
  platform::GameObject& Hint(const std::string& id, int k) {
    return Steps(id)[static_cast<std::size_t>(k)].tutorial->gameObject();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(kDelta);
  }
  // Rounds to whole frames: 0.2 seconds is 12 steps of 1/60.
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds / kDelta + 0.5)); }
  // Next until session `index` is on screen.
  void ShowSession(int index) {
    // A session already reached or passed returns at once. The index must not exceed 12, because
    // session 12 waits for the player and Next cannot leave it, so the loop would never end.
    while (tutorial->State().session < index) {
      tutorial->ClickNext();
      Step();
    }
  }
  // Through the sessions to the first one that waits, then into an activity tutorial.
  void EnterActivity(const std::string& id) {
    ShowSession(12);
    tutorial->ShowActivityTutorials(id);
    Step();
  }
  static platform::Rect OnScreen(platform::RectTransform& rect) { return rect.screenRect(); }
  // Leaves a hundredth of a unit for float rounding, since a lifted element's position is
  // expressed against a different parent.
  static void ExpectSameRect(const platform::Rect& a, const platform::Rect& b) {
    EXPECT_NEAR(a.min.x, b.min.x, 0.01f);
    EXPECT_NEAR(a.min.y, b.min.y, 0.01f);
    EXPECT_NEAR(a.max.x, b.max.x, 0.01f);
    EXPECT_NEAR(a.max.y, b.max.y, 0.01f);
  }
  std::string Text() const { return tutorial->contentText->text(); }
  bool NextShown() const { return tutorial->buttonNext->gameObject().activeSelf(); }

  platform::Transform& hud() const { return *hudTransform; }

  testsupport::ScopedStorage storage;
  platform::Engine engine;
  // These point into the engine's scene and stay null until Build has run, so each test calls
  // Build first.
  platform::Transform* hudTransform = nullptr;
  TutorialController* tutorial = nullptr;
  NotificationAlertController* alerts = nullptr;
  platform::RectTransform* coins = nullptr;
  platform::RectTransform* gems = nullptr;
  platform::RectTransform* column = nullptr;
  std::vector<platform::RectTransform*> buttons;
  platform::GameObject* blocker = nullptr;
  platform::RectTransform* overlay = nullptr;
  std::map<std::string, platform::GameObject*> containers;
};

TEST_F(TutorialTest, ANewPlayerSeesTheOverlayTheBlockerAndSessionZeroAtOnce) {
  Build();
  Step();
  EXPECT_TRUE(tutorial->isOnTutorial);
  EXPECT_TRUE(overlay->gameObject().activeSelf());
  EXPECT_TRUE(blocker->activeSelf());
  EXPECT_EQ(Text(), "Session 0");
  EXPECT_EQ(tutorial->State().session, 0);
  // The balances lie just under the overlay, over the blocker.
  const int overlayAt = overlay->transform().GetSiblingIndex();
  // The interface is created as Coins, Gems, Column, Blocker, Overlay. With the balances moved up
  // it reads Column, Blocker, Coins, Gems, Overlay, which gives the offsets 1, 2 and 3.
  EXPECT_EQ(gems->transform().GetSiblingIndex(), overlayAt - 1);
  EXPECT_EQ(coins->transform().GetSiblingIndex(), overlayAt - 2);
  EXPECT_EQ(blocker->transform().GetSiblingIndex(), overlayAt - 3);
}

TEST_F(TutorialTest, APlayerWhoFinishedItHasNoTutorial) {
  Build(true);
  Step();
  EXPECT_FALSE(tutorial->isOnTutorial);
  EXPECT_FALSE(overlay->gameObject().activeSelf());
  EXPECT_FALSE(blocker->activeSelf());
  // Both calls come after the tutorial is over, and neither may open the container.
  tutorial->ShowActivityTutorials("Food");
  tutorial->MoveToNextSessionIfOnTutorial("Food");
  Step();
  EXPECT_FALSE(containers["Food"]->activeSelf());
}

TEST_F(TutorialTest, ALiftedElementKeepsItsPlaceOnScreenAndGoesBackToItsOwnPlaceAfter) {
  Build();
  Step();
  platform::RectTransform& lifted = *buttons[1];
  // Taken before the lift. The index, the anchor and the parent have to come back afterwards,
  // while the place on screen must hold during the lift as well.
  const platform::Rect before = OnScreen(lifted);
  const int ownIndex = lifted.transform().GetSiblingIndex();
  const glm::vec2 ownAnchor = lifted.anchorMin();
  ShowSession(1);
  ASSERT_EQ(lifted.transform().parent(), &overlay->transform());
  // Shown behind the overlay's other children, so its glass keeps it from taps.
  EXPECT_EQ(lifted.transform().GetSiblingIndex(), 0);
  ExpectSameRect(OnScreen(lifted), before);
  EXPECT_EQ(tutorial->State().lifted, &lifted.gameObject());

  // Session 2 borrows Button2, so Button1 returns to a column that is missing its last child and
  // still has to get index 1.
  ShowSession(2);
  EXPECT_EQ(lifted.transform().parent(), &column->transform());
  EXPECT_EQ(lifted.transform().GetSiblingIndex(), ownIndex);
  EXPECT_EQ(lifted.anchorMin(), ownAnchor);
  ExpectSameRect(OnScreen(lifted), before);
}

TEST_F(TutorialTest, ASessionPastElevenWithAnElementWaitsWithoutNext) {
  Build();
  Step();
  // Session 11 also lifts an element, Button2, yet Next can pass it; the waiting begins with
  // session 12.
  ShowSession(11);
  EXPECT_TRUE(NextShown());
  EXPECT_FALSE(tutorial->State().waiting);
  ShowSession(12);
  EXPECT_FALSE(NextShown());
  EXPECT_TRUE(tutorial->State().waiting);
  // Over the overlay's children: this one is pressed.
  platform::Transform& lifted = buttons[0]->transform();
  EXPECT_EQ(lifted.GetSiblingIndex(), overlay->transform().childCount() - 1);

  tutorial->ClickNext();
  Step();
  EXPECT_EQ(Text(), "Session 12") << "Next does nothing while a session waits";
  tutorial->MoveToNextSessionIfOnTutorial("");
  EXPECT_FALSE(tutorial->State().waiting);
  EXPECT_EQ(Text(), "Session 12") << "a report only lets it go on";
}

TEST_F(TutorialTest, AnActivityTutorialShowsItsHintsOneAfterAnotherAsTheGameReports) {
  Build();
  Step();
  EnterActivity("Food");
  EXPECT_FALSE(overlay->gameObject().activeSelf());
  EXPECT_TRUE(blocker->activeSelf());
  EXPECT_TRUE(containers["Food"]->activeSelf());
  EXPECT_TRUE(Hint("Food", 0).activeSelf());
  EXPECT_FALSE(Hint("Food", 1).activeSelf());
  // The overlay is hidden during an activity, so the borrowed element goes under the hint itself.
  EXPECT_EQ(column->transform().parent(), &Hint("Food", 0).transform());
  EXPECT_EQ(tutorial->State().activity, "Food");
  EXPECT_TRUE(tutorial->State().waiting);

  // An empty id reports that the current step is done. The activity's own id, as used in the tests
  // of closing, ends the whole activity.
  tutorial->MoveToNextSessionIfOnTutorial("");
  Step(2);
  EXPECT_FALSE(Hint("Food", 0).activeSelf());
  EXPECT_TRUE(Hint("Food", 1).activeSelf());
  EXPECT_EQ(tutorial->State().step, 1);
  EXPECT_TRUE(tutorial->State().waiting);
  EXPECT_EQ(column->transform().parent(), &hud()) << "step 1 lifts nothing, so step 0's element is home again";

  // The last hint waits for the action that ends the activity; anything else leaves it up.
  tutorial->MoveToNextSessionIfOnTutorial("");
  // As many frames as it took to leave hint 0, so a wrong advance would show by now.
  Step(2);
  EXPECT_TRUE(Hint("Food", 1).activeSelf());
  EXPECT_TRUE(tutorial->State().waiting);
}

TEST_F(TutorialTest, TheStoreTutorialLetsTheWholeStoreBeUsed) {
  Build();
  Step();
  EnterActivity("Store");
  // For Food the blocker is still up at this point. For Store it has to go, or it would keep taps
  // from the store.
  EXPECT_FALSE(blocker->activeSelf());
  EXPECT_TRUE(containers["Store"]->activeSelf());
}

TEST_F(TutorialTest, AnUnknownActivityStartsNothingButLeavesTheOverlay) {
  Build();
  Step();
  // This id is not among kActivities. The call still leaves session 12, which closes the overlay
  // and sends Button0 home, but it records no activity.
  EnterActivity("Garden");
  EXPECT_FALSE(overlay->gameObject().activeSelf());
  EXPECT_TRUE(blocker->activeSelf());
  for (const auto& [id, container] : containers) EXPECT_FALSE(container->activeSelf()) << id;
  EXPECT_TRUE(tutorial->State().activity.empty());
  EXPECT_EQ(buttons[0]->transform().parent(), &column->transform()) << "the waiting session's element went home";
}

// delay is the time in seconds from closing the activity to the next general session. Play is not
// among the cases, since closing it completes the tutorial instead. The id also serves as the
// suffix of the test's name.
struct CloseCase {
  const char* id;
  double delay;
};

class TutorialClose : public TutorialTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(TutorialClose, TheNextSessionComesAfterTheActivitysDelay) {
  Build();
  Step();
  const std::string id = GetParam().id;
  EnterActivity(id);
  // The id of the open activity ends it at whatever step it stands; here the first hint is still
  // up.
  tutorial->MoveToNextSessionIfOnTutorial(id);
  EXPECT_FALSE(containers[id]->activeSelf());
  EXPECT_EQ(column->transform().parent(), &hud()) << "the element comes home with its hint";
  if (GetParam().delay > 0) {
    // Stops 0.1 seconds short of the delay, and the next wait ends 0.1 past it: for Food session
    // 13 has to appear between 0.9 and 1.1 seconds. With a delay of 0 just the second wait runs.
    StepSeconds(GetParam().delay - 0.1);
    EXPECT_EQ(Text(), "Session 12");
    EXPECT_FALSE(overlay->gameObject().activeSelf());
  }
  StepSeconds(0.2);
  EXPECT_TRUE(overlay->gameObject().activeSelf());
  EXPECT_EQ(Text(), "Session 13");
  EXPECT_TRUE(tutorial->State().waiting) << "session 13 lifts an element and waits for it";
}

INSTANTIATE_TEST_SUITE_P(TutorialTest, TutorialClose,
                         ::testing::Values(CloseCase{"Store", 0}, CloseCase{"Food", 1}, CloseCase{"Sleep", 3},
                                           CloseCase{"Bath", 3}, CloseCase{"Toilet", 3}),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(TutorialTest, ALateReportOfAnotherActivityClosesNothing) {
  Build();
  Step();
  EnterActivity("Bath");
  tutorial->MoveToNextSessionIfOnTutorial("Sleep");
  // Longer than the longest closing delay of three seconds, so a close started by the wrong report
  // would have shown.
  StepSeconds(4);
  EXPECT_TRUE(containers["Bath"]->activeSelf());
  EXPECT_FALSE(overlay->gameObject().activeSelf());
  EXPECT_EQ(tutorial->State().activity, "Bath");
}

TEST_F(TutorialTest, ClosingPlayCompletesTheTutorialOnceWithTheAlert) {
  Build();
  Step();
  EnterActivity("Play");
  tutorial->followedStoreInstruction = true;
  tutorial->CloseActivityTutorialSessons("Play");
  // The alert is due three seconds after the close: the queue is still empty at 2.9 and holds it
  // at 3.1.
  StepSeconds(2.9);
  EXPECT_TRUE(NotificationAlertController::PendingAlerts().empty());
  StepSeconds(0.2);
  ASSERT_EQ(NotificationAlertController::PendingAlerts().size(), 1u);
  const auto& alert = NotificationAlertController::PendingAlerts().front();
  EXPECT_EQ(alert.title, "Tutorial Complete!");
  EXPECT_EQ(alert.content, "Good Job!!\nSwipe on the puppy to pat him, he worked hard!");
  EXPECT_FALSE(alert.call2);
  EXPECT_TRUE(tutorial->isOnTutorial) << "done only once the player has read it";
  // Nothing is stored before the alert is answered, so a start in between would still find a
  // player who has not finished.
  EXPECT_FALSE(platform::Prefs::HasKey(PrefStrings::TutorialID));

  // A second close of Play (the activity is no longer open) raises nothing more.
  tutorial->CloseActivityTutorialSessons("Play");
  StepSeconds(4);
  EXPECT_EQ(NotificationAlertController::PendingAlerts().size(), 1u);

  // Answering the alert is what ends the tutorial and stores the key.
  alert.call1();
  EXPECT_FALSE(tutorial->isOnTutorial);
  EXPECT_EQ(platform::Prefs::GetInt(PrefStrings::TutorialID), 1);
  EXPECT_FALSE(overlay->gameObject().activeSelf());
  EXPECT_FALSE(blocker->activeSelf());
}

TEST_F(TutorialTest, TheCompletionAlertsCloseButtonEndsTheTutorialToo) {
  Build();
  Step();
  EnterActivity("Play");
  // Ends Play through the report instead of the direct close used in the test above; both have to
  // lead to the same alert.
  tutorial->MoveToNextSessionIfOnTutorial("Play");
  StepSeconds(3.1);
  ASSERT_EQ(NotificationAlertController::PendingAlerts().size(), 1u);
  // Closing the alert has to run the same ending as its button, or the tutorial would stay on with
  // nothing left to finish it.
  alerts->CloseButton();
  EXPECT_FALSE(tutorial->isOnTutorial);
  EXPECT_EQ(platform::Prefs::GetInt(PrefStrings::TutorialID), 1);
}

// The parameter picks where the skip happens: false on general session 3, true inside the Sleep
// activity.
class TutorialSkip : public TutorialTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TutorialSkip, EndsItAtOnceAndPutsEverythingBack) {
  Build();
  Step();
  ShowSession(3);
  // Presses on from session 3 to session 12 by itself before it enters the activity.
  if (GetParam()) EnterActivity("Sleep");
  // One element is away from home at this moment: Button0 in session 3, or the whole column under
  // Sleep's first hint. The skip has to return either.
  tutorial->ClickSkipTutorial();
  EXPECT_FALSE(tutorial->isOnTutorial);
  EXPECT_EQ(platform::Prefs::GetInt(PrefStrings::TutorialID), 1);
  EXPECT_FALSE(overlay->gameObject().activeSelf());
  EXPECT_FALSE(blocker->activeSelf());
  for (const auto& [id, container] : containers) EXPECT_FALSE(container->activeSelf()) << id;
  for (platform::RectTransform* button : buttons) EXPECT_EQ(button->transform().parent(), &column->transform());
  EXPECT_EQ(column->transform().parent(), &hud());
  // After the tutorial a report stops whatever still ran and changes nothing.
  tutorial->MoveToNextSessionIfOnTutorial("Sleep");
  // Outlasts the three seconds that closing Sleep or Play takes, so a timer left running would
  // bring back the overlay or raise the alert.
  StepSeconds(4);
  EXPECT_FALSE(overlay->gameObject().activeSelf());
  EXPECT_TRUE(NotificationAlertController::PendingAlerts().empty());
}

INSTANTIATE_TEST_SUITE_P(TutorialTest, TutorialSkip, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "InAnActivity" : "OnAGeneralSession"; });

TEST_F(TutorialTest, AStoreClosedBeforeTheFoodIsBoughtGoesBackToTheShopSession) {
  Build();
  Step();
  EnterActivity("Store");
  // Nothing has been bought yet, so closing the store ends its hints and goes back to session 12
  // instead of on to 13.
  tutorial->StoreClosed();
  Step();
  EXPECT_FALSE(containers["Store"]->activeSelf());
  EXPECT_TRUE(overlay->gameObject().activeSelf());
  EXPECT_TRUE(blocker->activeSelf());
  EXPECT_EQ(Text(), "Session 12");
  EXPECT_TRUE(tutorial->State().waiting);

  // Session 12 waits again, so the store tutorial can be entered a second time without pressing
  // Next.
  tutorial->ShowActivityTutorials("Store");
  // With this item recorded, StoreClosed counts the store tutorial as done. Store has no closing
  // delay, so session 13 is up after a single frame.
  tutorial->itemIDBought = "Milk Bowl";
  tutorial->StoreClosed();
  Step();
  EXPECT_EQ(Text(), "Session 13") << "with the food bought, the store tutorial is over";
}

}  // namespace
