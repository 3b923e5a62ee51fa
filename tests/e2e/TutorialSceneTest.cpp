/*
 * Plays the new player's tutorial from the first card to the completion alert using clicks, taps
 * and flicks, and checks what it shows, refuses, charges and saves. Sessions 0 to 11 are cards
 * with a Next button; sessions 12 to 17 wait for the store, eating, sleep, bath, toilet and play
 * in turn. The fixture's helpers each perform one of these stages and must run in that order,
 * because a stage starts from the button the previous one left lifted. Progress is read from
 * TutorialController's state, and the finger's target from the current hint or lifted button.
 * Further fixtures repeat parts of the journey on several screen shapes and text sizes to check
 * where the hint bubbles lie.
 */
#include "GameHarness.h"
#include "ScreenShapes.h"

#include "app/PlayerInput.h"
#include "data/PrefStrings.h"
#include "data/UserInfo.h"
#include "home/GameController.h"
#include "home/HappinessBarController.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "puppy/ObjectThrow.h"
#include "puppy/PlayerController.h"
#include "shell/DisplaySettings.h"
#include "shell/NotificationAlertController.h"
#include "support/TempDir.h"
#include "tutorial/HintPlacement.h"
#include "tutorial/TutorialController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The food bought on each journey and the one the tutorial puts on the table, even when another
// food's button is clicked.
constexpr const char* kFood = "Milk Bowl";
// Next is clicked once for each of sessions 0 to 11; the last click reaches session 12, which
// waits for the store and has no Next.
constexpr int kIntroSessions = 12;

// Fetches the current instance on each call instead of keeping a reference, because the controller
// can be absent while a scene loads. Code that waits across such a load tests the instance before
// calling this.
TutorialController& Tutorial() { return *TutorialController::instance; }
// Asks for the state anew each time, so a condition passed to RunUntil sees progress made by the
// latest step.
TutorialController::Shown Shown() { return Tutorial().State(); }
std::string ShownText() {
  // There is no text while a hint stands in place of the card; that case reads as an empty string.
  const TutorialController::Shown shown = Shown();
  return shown.text != nullptr ? *shown.text : std::string();
}
UserInfo& User() { return UserInfo::Instance(); }
int FoodStack() {
  const auto& stacks = User().foodInventoryDictionary;
  // Uses find rather than operator[], so asking about a food the player lacks gives 0 without
  // adding an empty stack to the live inventory.
  const auto found = stacks.find(kFood);
  return found != stacks.end() ? found->second.count : 0;
}
float FoodBar() { return HappinessBarController::instance->GetActivityController(PrefStrings::EatID)->ShownFill(); }
std::vector<std::string> Table() { return GameController::instance->foodInventory.FoodOnTable(); }

// Where the tutorial's finger points now, in screen pixels: what a player following it presses.
std::optional<glm::vec2> Pointing() {
  const TutorialController::Shown shown = Shown();
  // A hint takes precedence over the lifted button. The result is empty while the hint has no
  // placement, no target function, or a target that cannot be located yet, so tests wait for a
  // value before they tap.
  if (shown.hint != nullptr) {
    const HintPlacement* place = shown.hint->GetComponentInChildren<HintPlacement>();
    return place != nullptr && place->target ? place->target() : std::nullopt;
  }
  return HintPlacement::CentreOf(shown.lifted);
}

// A new player's home, met by the tutorial, driven through clicks and taps as a player would.
class TutorialScene : public ::testing::Test {
 protected:
  // Goes from a first start through the choice of puppy to a home that can be played. The main
  // scene being active is not enough: the loading screen must be gone and the puppy's controller
  // must exist before the helpers can click and measure. A failed ASSERT leaves only this helper,
  // so a caller that must stop as well has to ask HasFatalFailure.
  void ArriveAsNewPlayer() {
    game.Start();
    ASSERT_TRUE(game.RunUntilScene(PrefStrings::PuppySelectionScene, 900));
    game.Step(60);
    ASSERT_TRUE(game.Click("Proceed"));
    ASSERT_TRUE(game.RunUntilScene(PrefStrings::MainScene, 900));
    ASSERT_TRUE(game.RunUntil(GameHarness::LoadingScreenGone, 1200));
    ASSERT_TRUE(game.RunUntil([] { return static_cast<bool>(PlayerController::instance); }, 600));
  }
  // Turns seconds into whole steps, rounding to the nearest: a quotient of 23.99 would be cut to
  // 23, while adding a half gives 24.
  void Seconds(double seconds) { game.Step(static_cast<int>(seconds / GameHarness::kDelta + 0.5)); }
  void Press(glm::vec2 at) {
    PlayerInput::PointerDown(at);
    // The step between down and up lets the game see the press in one frame and the release in a
    // later one.
    game.Step();
    PlayerInput::PointerUp(at);
    game.Step();
  }
  // A tap where the finger points, and long enough for it to count as a single tap.
  void TapWhereThePointerIs() {
    const std::optional<glm::vec2> at = Pointing();
    ASSERT_TRUE(at) << "the finger points at nothing";
    Press(*at);
    Seconds(0.4);
  }
  // Drags in a straight line over several frames and releases at the end point, so the game sees
  // movement rather than a single jump.
  void Flick(glm::vec2 from, glm::vec2 to) {
    PlayerInput::PointerDown(from);
    game.Step();
    // Five moves cover the first five sixths of the way and the release covers the last. For a
    // flick of 400 pixels the pointer passes about 67, 133, 200, 267 and 333 before it lets go at
    // 400.
    for (int frame = 1; frame < 6; ++frame) {
      PlayerInput::PointerMove(glm::mix(from, to, frame / 6.0f));
      game.Step();
    }
    PlayerInput::PointerUp(to);
    game.Step();
  }
  void ThroughTheIntro() {
    for (int k = 0; k < kIntroSessions; ++k) ASSERT_TRUE(game.Click("ButtonNext")) << "session " << k;
    game.Step();
  }
  // Opens the store from the home and clicks the item's button once it exists. It neither checks
  // the sale nor closes the store; callers click CloseStore themselves, which is what lets the
  // tutorial leave session 12.
  void OpenTheShopAndBuy(const std::string& item) {
    ASSERT_TRUE(game.Click("ShopButton"));
    ASSERT_TRUE(game.RunUntil([&item] { return platform::GameObject::Find("Buy " + item) != nullptr; }, 600));
    // Two more frames after the button appears, before it is clicked.
    game.Step(2);
    ASSERT_TRUE(game.Click("Buy " + item));
  }
  // After a session that waits, its lifted button: the activity opens, and its tutorial with it.
  void StartActivity(const std::string& id) {
    // The lifted button's name is also the activity's id, so one string serves for the check, the
    // click and the expected activity. Without a lifted button the name reads as empty, and the
    // test fails with a message instead of following a null pointer.
    ASSERT_EQ(Shown().lifted != nullptr ? Shown().lifted->name() : std::string(), id);
    ASSERT_TRUE(game.Click(id));
    ASSERT_EQ(Shown().activity, id);
  }
  // The puppy walks to the bed, the tub or the toilet by itself; the tutorial goes on once it is there.
  void CareUntilTheNextSession(const std::string& id, int nextSession) {
    StartActivity(id);
    // Asks for the card's text as well as the session number, so the next helper starts only when
    // the new session is on screen.
    ASSERT_TRUE(game.RunUntil([nextSession] { return Shown().session == nextSession && Shown().text != nullptr; },
                              900))
        << id << " never let the tutorial go on";
  }
  void ServeAndEat() {
    // Covers both steps of the eating tutorial: step 0 points at the food button, and the click
    // serves the bowl and moves on to step 1, whose finger is tapped to send the puppy to eat. The
    // table is empty again once the meal is over.
    StartActivity(PrefStrings::EatID);
    ASSERT_TRUE(game.RunUntil([] { return Pointing().has_value(); }, 120)) << "the finger finds the food button";
    ASSERT_TRUE(game.Click(kFood));
    ASSERT_EQ(Table(), std::vector<std::string>{kFood});
    ASSERT_EQ(Shown().step, 1);
    Seconds(1);
    TapWhereThePointerIs();
    ASSERT_TRUE(game.RunUntil([] { return Table().empty(); }, 700)) << "the puppy eats the served food";
  }
  void ThrowTheToy() {
    StartActivity(PrefStrings::PlayID);
    ASSERT_TRUE(game.RunUntil([] { return Pointing().has_value(); }, 300)) << "the finger finds the toy";
    Seconds(2);
    // Taken only after the two seconds have passed, so that the flick starts from where the finger
    // points at that moment. Reading the value relies on the wait above having found a target.
    const glm::vec2 toy = *Pointing();
    Flick(toy, toy + glm::vec2(0, 400));
  }
  // The whole tutorial the way a player follows it, to the completion alert.
  void ToTheCompletionAlert() {
    // Runs all the stages in the tutorial's order and stops with the completion alert still open.
    // The tutorial is not over until the caller answers it.
    ThroughTheIntro();
    OpenTheShopAndBuy(kFood);
    ASSERT_TRUE(game.Click("CloseStore"));
    ServeAndEat();
    ASSERT_TRUE(game.RunUntil([] { return Shown().session == 14 && Shown().text != nullptr; }, 120));
    CareUntilTheNextSession(PrefStrings::SleepID, 15);
    CareUntilTheNextSession(PrefStrings::BathID, 16);
    CareUntilTheNextSession(PrefStrings::ToiletID, 17);
    ThrowTheToy();
    ASSERT_TRUE(game.RunUntil([this] { return game.ShownAlertTitle() == "Tutorial Complete!"; }, 400));
  }
  void Answer(const std::string& button) {
    // Waits for the alert before clicking, since an alert may open some frames after its cause.
    // The step afterwards lets the answer take effect before the test reads on.
    ASSERT_TRUE(game.RunUntil([this] { return game.ShownAlert() != nullptr; }, 120));
    ASSERT_TRUE(game.Click(button));
    game.Step();
  }

  // GoogleTest builds a new fixture for every test, so each test starts with its own harness.
  GameHarness game;
};

TEST_F(TutorialScene, ANewPlayerIsLedFromTheFirstSessionToTutorialCompleteAndPaysNothing) {
  ArriveAsNewPlayer();
  ASSERT_TRUE(Tutorial().isOnTutorial);
  EXPECT_EQ(Shown().session, 0);
  EXPECT_EQ(ShownText(), "Hi, welcome to Woofden!\nLet's look after your new puppy together.");
  // Noted before the first purchase and compared after the last session, so any charge along the
  // way would show.
  const int coins = User().coins;
  const int bucks = User().bucks;

  ThroughTheIntro();
  EXPECT_EQ(Shown().session, 12);
  EXPECT_TRUE(Shown().waiting);
  // The click has to fail, and the session number must stay the same.
  EXPECT_FALSE(game.Click("ButtonNext")) << "a waiting session has no Next";
  EXPECT_EQ(Shown().session, 12);

  OpenTheShopAndBuy(kFood);
  EXPECT_EQ(FoodStack(), 1);
  EXPECT_EQ(Tutorial().itemIDBought, kFood);
  // Step 0 asked for the purchase; step 1 is reached without a click on the hint itself.
  EXPECT_EQ(Shown().step, 1) << "the purchase moved the store's hint on";
  // Nothing else is sold meanwhile: a bed for gems is refused and stays locked.
  ASSERT_TRUE(game.Click("Tab Sleep"));
  ASSERT_TRUE(game.RunUntil([] { return platform::GameObject::Find("Buy Bed 4") != nullptr; }, 600));
  game.Step(2);
  ASSERT_TRUE(game.Click("Buy Bed 4"));
  Seconds(0.2);
  EXPECT_EQ(game.ShownAlertTitle(), "Tutorial Mode is On");
  Answer("OkButton");
  // The alert alone would not prove the refusal, so the unlocked list is checked too.
  EXPECT_EQ(std::count(User().unlockedAssetIDs.begin(), User().unlockedAssetIDs.end(), "Bed 4"), 0);
  ASSERT_TRUE(game.Click("CloseStore"));
  EXPECT_EQ(Shown().session, 13) << "the store tutorial closes at once";

  StartActivity(PrefStrings::EatID);
  Seconds(1.2);
  // The food panel's way to the shop waits for the end of the tutorial, and says so.
  ASSERT_TRUE(game.Click("FoodShop"));
  Seconds(0.2);
  EXPECT_EQ(game.ShownAlertTitle(), "Tutorial Mode");
  Answer("OkButton");
  // CentreOf gives no position for a button that is not on screen, so an empty result stands for a
  // closed store.
  EXPECT_FALSE(HintPlacement::CentreOf(platform::GameObject::Find("CloseStore")).has_value()) << "the store stayed shut";
  ASSERT_TRUE(game.Click(kFood));
  EXPECT_EQ(Table(), std::vector<std::string>{kFood});
  Seconds(1);
  TapWhereThePointerIs();
  ASSERT_TRUE(game.RunUntil([] { return Table().empty(); }, 700));
  EXPECT_EQ(User().experience, 0) << "the tutorial's meal gives no experience";
  // A small tolerance instead of an exact zero, since the fill is a drawn float.
  EXPECT_LT(FoodBar(), 0.05f) << "nor does it fill the bar";
  // Brackets the pause after the meal: at 0.9 seconds the session is still 13, and at 1.1 seconds
  // it must be 14.
  Seconds(0.9);
  EXPECT_EQ(Shown().session, 13);
  Seconds(0.2);
  EXPECT_EQ(Shown().session, 14) << "a second after the meal";

  CareUntilTheNextSession(PrefStrings::SleepID, 15);
  CareUntilTheNextSession(PrefStrings::BathID, 16);
  CareUntilTheNextSession(PrefStrings::ToiletID, 17);
  ThrowTheToy();
  EXPECT_TRUE(Shown().activity.empty()) << "the throw closed the play tutorial";
  // The completion alert has a pause of its own: nothing may show 2.8 seconds after the throw, and
  // the alert must follow soon after that.
  Seconds(2.8);
  EXPECT_TRUE(game.ShownAlertTitle().empty());
  ASSERT_TRUE(game.RunUntil([this] { return game.ShownAlertTitle() == "Tutorial Complete!"; }, 60));
  EXPECT_EQ(game.ShownAlertText(), "Good Job!!\nSwipe on the puppy to pat him, he worked hard!");
  EXPECT_EQ(User().coins, coins);
  EXPECT_EQ(User().bucks, bucks);
  // The mark that the tutorial is done is not written when the alert opens; it is there only after
  // OkButton has been answered below.
  EXPECT_FALSE(platform::Prefs::HasKey(PrefStrings::TutorialID));

  Answer("OkButton");
  EXPECT_FALSE(Tutorial().isOnTutorial);
  EXPECT_EQ(platform::Prefs::GetInt(PrefStrings::TutorialID), 1);
  EXPECT_TRUE(GameController::instance->currentlyActiveActivity.empty()) << "a normal home";
  const std::string events = testsupport::ReadFile(game.Dir() / "data" / "analytics.jsonl");
  std::size_t at = 0;
  for (const char* event : {"tutorial_start", "tutorial_step_store", "tutorial_step_food", "tutorial_step_sleep",
                            "tutorial_step_bath", "tutorial_step_toilet", "tutorial_step_play", "tutorial_complete"}) {
    // Each search starts where the previous event was found, so an event logged too early is not
    // accepted. The quotes make the whole name match. Once one event is missing, the position is
    // npos and the later ones are reported too.
    at = events.find(std::string("\"") + event + "\"", at);
    EXPECT_NE(at, std::string::npos) << event << " in order in " << events;
  }

  // A restart is the real test of the saved mark, because the controller of the new run has to
  // decide from it.
  game.Restart();
  ASSERT_TRUE(game.RunUntilScene(PrefStrings::MainScene, 900));
  ASSERT_TRUE(game.RunUntil(GameHarness::LoadingScreenGone, 1200));
  EXPECT_FALSE(Tutorial().isOnTutorial) << "a returning player is never led again";
  EXPECT_TRUE(game.Click(PrefStrings::SleepID)) << "and nothing covers the home";
}

// What the tutorial refuses (the journey above shows each refusal) works again once it is over.
TEST_F(TutorialScene, EveryRefusalLiftsOnceTheTutorialIsOver) {
  ArriveAsNewPlayer();
  ToTheCompletionAlert();
  Answer("OkButton");
  ASSERT_FALSE(Tutorial().isOnTutorial);
  game.Step(30);

  // The tutorial's meal was free and is eaten: the fridge is empty, and the home says where to go.
  ASSERT_TRUE(game.Click(PrefStrings::EatID));
  // The meal served in the tutorial used up the one bowl bought, so the food panel has nothing to
  // offer.
  ASSERT_TRUE(game.RunUntil([this] { return game.ShownAlertTitle() == "Go to shop"; }, 120));
  Answer("OkButton");
  ASSERT_TRUE(game.RunUntil([] { return platform::GameObject::Find("Buy Carrot Sticks") != nullptr; }, 600));
  game.Step(2);
  // Noted after the tutorial and before the first paid purchase; the amounts below are all counted
  // from here.
  const int coins = User().coins;
  const int bucks = User().bucks;
  ASSERT_TRUE(game.Click("Buy Carrot Sticks"));
  ASSERT_TRUE(game.Click("Buy Carrot Sticks"));
  // Two Carrot Sticks at 30 each make 60; Bed 2 at 600 then brings the total spent to 660, with
  // the gems untouched.
  EXPECT_EQ(User().coins, coins - 60) << "food is paid for again";
  ASSERT_TRUE(game.Click("Tab Sleep"));
  ASSERT_TRUE(game.RunUntil([] { return platform::GameObject::Find("Buy Bed 2") != nullptr; }, 600));
  game.Step(2);
  ASSERT_TRUE(game.Click("Buy Bed 2"));
  EXPECT_EQ(User().coins, coins - 660) << "a bed is paid for and kept";
  EXPECT_EQ(User().bucks, bucks);
  EXPECT_EQ(std::count(User().unlockedAssetIDs.begin(), User().unlockedAssetIDs.end(), "Bed 2"), 1);
  ASSERT_TRUE(game.Click("CloseStore"));
  ASSERT_TRUE(game.Click("FoodShop")) << "the food panel's way to the shop";
  ASSERT_TRUE(game.RunUntil([] { return HintPlacement::CentreOf(platform::GameObject::Find("CloseStore")).has_value(); },
                            600));
  ASSERT_TRUE(game.Click("CloseStore"));

  ASSERT_TRUE(game.Click("Carrot Sticks"));
  ASSERT_TRUE(game.Click("Carrot Sticks"));
  // The tutorial would have refused the second food with an alert, so two on the table show that
  // the limit is gone.
  EXPECT_EQ(Table().size(), 2u) << "more than one food on the table";
  Seconds(2.5);
  const auto& spot = GameController::instance->foodInventory.objectPlacements.front();
  // Turns the position of the first serving place into screen pixels, because the tap is sent as a
  // pointer position and not to a named button.
  const std::optional<glm::vec2> served = HintPlacement::OnScreen(spot->position());
  ASSERT_TRUE(served);
  // Read just before the tap, so the rise checked below is measured from the bar as it stood
  // before this meal.
  const float hungry = FoodBar();
  Press(*served);
  // One of the two foods must remain: a tap on one serving feeds the puppy that serving and not
  // the whole table.
  ASSERT_TRUE(game.RunUntil([] { return Table().size() == 1; }, 700));
  Seconds(1.5);
  EXPECT_GT(User().experience, 0) << "a meal counts again";
  // Requires a visible rise of more than a hundredth of the bar, so a rounding difference cannot
  // pass for a meal.
  EXPECT_GT(FoodBar(), hungry + 0.01f);
}

// How dark the blocker lies over the interface it blocks; 0 while it is down.
float BlockerShade() {
  // A missing blocker, or one without an image, counts as alpha 0, so the test can compare plain
  // numbers without checking for null.
  const platform::GameObject* blocker = platform::GameObject::Find("TutorialBlocker");
  const auto* image = blocker != nullptr ? blocker->GetComponent<platform::Image>() : nullptr;
  return image != nullptr ? image->color().a : 0.0f;
}

// The player must see that the rest of the screen is out of reach, under a hint
// over the room as under the card, while the room under a hint stays clearer.
TEST_F(TutorialScene, TheBlockerPlainlyShadesWhatItBlocksAndLessUnderAHintThanUnderTheCard) {
  ArriveAsNewPlayer();
  game.Step();
  // Measured under the first card, before any click, to serve as the upper limit for the shade
  // under a hint.
  const float underCard = BlockerShade();
  EXPECT_GE(underCard, 0.5f);
  ThroughTheIntro();
  OpenTheShopAndBuy(kFood);
  ASSERT_TRUE(game.Click("CloseStore"));
  StartActivity(PrefStrings::EatID);
  ASSERT_TRUE(game.RunUntil([] { return Pointing().has_value(); }, 120));
  ASSERT_EQ(Shown().text, nullptr) << "a hint, not the card";
  // Together these two checks set a band: with a card shade of 0.5, the shade under a hint may lie
  // from 0.35 up to just below 0.5.
  EXPECT_GE(BlockerShade(), 0.35f) << "the buttons under a hint read as blocked";
  EXPECT_LT(BlockerShade(), underCard);
}

// The parameter is the screen's width and height in pixels.
class TutorialEatHint : public TutorialScene, public ::testing::WithParamInterface<std::pair<int, int>> {};

// The hint that asks the player to watch the puppy eat leaves the puppy in view, at every shape of screen.
TEST_P(TutorialEatHint, TheBubbleLeavesThePuppyInView) {
  // The size is set before ArriveAsNewPlayer starts the game, so the whole journey is laid out on
  // that screen.
  game.SetScreenSize(GetParam().first, GetParam().second);
  ArriveAsNewPlayer();
  ThroughTheIntro();
  OpenTheShopAndBuy(kFood);
  ASSERT_TRUE(game.Click("CloseStore"));
  StartActivity(PrefStrings::EatID);
  ASSERT_TRUE(game.RunUntil([] { return Pointing().has_value(); }, 120));
  ASSERT_TRUE(game.Click(kFood));
  Seconds(1);
  // Step 1 is the hint shown once the food is on the table; the bubble of step 0 is measured by a
  // separate test.
  ASSERT_EQ(Shown().step, 1);
  const platform::Transform* pointer = Shown().hint != nullptr ? Shown().hint->transform().Find("Pointer") : nullptr;
  const platform::Transform* bubble = pointer != nullptr ? pointer->Find("Bubble") : nullptr;
  ASSERT_NE(bubble, nullptr);
  // The rectangle is in screen pixels, the same space OnScreen projects into, so the two can be
  // compared directly.
  const platform::Rect covered = platform::RectLayout::Locate(bubble->gameObject()).screenRect();
  const glm::vec3 puppy = PlayerController::instance->transform().position();
  // Samples the puppy at its origin, a quarter and a half metre above it, since a bubble could
  // clear its feet and still hide its head.
  for (const float height : {0.0f, 0.25f, 0.5f}) {
    const std::optional<glm::vec2> at = HintPlacement::OnScreen(puppy + glm::vec3(0, height, 0));
    ASSERT_TRUE(at);
    EXPECT_FALSE(covered.Contains(*at)) << "the puppy " << height << " m up is under the bubble";
  }
}

// Covers 16:9, 4:3 and an ultrawide shape, because the room and the interface shift against each
// other as the ratio changes.
INSTANTIATE_TEST_SUITE_P(Screens, TutorialEatHint,
                         ::testing::Values(std::pair{1920, 1080}, std::pair{1024, 768}, std::pair{2560, 1080}),
                         [](const ::testing::TestParamInfo<std::pair<int, int>>& info) {
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

using e2e::ScreenShape;

// A new player on that screen and text size, through the intro, with the food the tutorial gives bought.
class TutorialHintOnScreen : public TutorialScene, public ::testing::WithParamInterface<ScreenShape> {
 protected:
  // Prepares the state both bubble tests start from: the store closed again and the eating session
  // waiting. The screen size is set before the game starts; the text size is stored once the home
  // is reached, but before the first hint opens.
  void ArriveWithTheFoodBought() {
    game.SetScreenSize(GetParam().width, GetParam().height);
    ArriveAsNewPlayer();
    platform::Prefs::SetInt(DisplaySettings::kTextScaleKey, GetParam().textScale);
    ThroughTheIntro();
    OpenTheShopAndBuy(kFood);
    ASSERT_TRUE(game.Click("CloseStore"));
  }
};

// An empty class of its own, because GoogleTest attaches parameter lists to a fixture: this test
// and the sleep test can then run on different sets of screens.
class TutorialFoodHint : public TutorialHintOnScreen {};

// The first food hint stands over the food panel, where the food sits near its left end: its bubble must keep
// off the home's Shop button beside the panel, at every shape of screen and text size.
TEST_P(TutorialFoodHint, TheBubbleKeepsOffTheShopButton) {
  ArriveWithTheFoodBought();
  // A fatal failure inside the helper returns only from the helper. Without this check the test
  // would go on in a home that was never fully reached and report misleading errors.
  if (HasFatalFailure()) return;
  StartActivity(PrefStrings::EatID);
  ASSERT_TRUE(game.RunUntil([] { return Pointing().has_value(); }, 120));
  Seconds(1.2);  // the food panel has slid in
  // Still step 0: no food has been served, so this is the hint that points at the food button.
  ASSERT_EQ(Shown().step, 0);
  const platform::Transform* pointer = Shown().hint != nullptr ? Shown().hint->transform().Find("Pointer") : nullptr;
  const platform::Transform* bubble = pointer != nullptr ? pointer->Find("Bubble") : nullptr;
  platform::GameObject* shop = platform::GameObject::Find("ShopButton");
  ASSERT_NE(bubble, nullptr);
  ASSERT_NE(shop, nullptr);
  const platform::Rect hint = platform::RectLayout::Locate(bubble->gameObject()).screenRect();
  const platform::Rect button = platform::RectLayout::Locate(*shop).screenRect();
  // A few pixels of daylight between them, not merely no overlap.
  constexpr float kGap = 8;
  EXPECT_TRUE(e2e::Apart(hint, button, kGap)) << "bubble x " << hint.min.x << ".." << hint.max.x << " y " << hint.min.y << ".." << hint.max.y
                     << ", Shop x " << button.min.x << ".." << button.max.x << " y " << button.min.y << ".."
                     << button.max.y;
  // A bubble moved away from the Shop button could clear it by leaving the screen on the left,
  // which the gap check alone would accept.
  EXPECT_GE(hint.min.x, 0.0f) << "on screen";
}

// The 4:3 screen runs at both text sizes, so a failure at 150 alone points to the larger text and
// not to the shape.
INSTANTIATE_TEST_SUITE_P(Screens, TutorialFoodHint,
                         ::testing::Values(ScreenShape{"FourByThree", 1024, 768, 100},
                                           ScreenShape{"FourByThree150", 1024, 768, 150},
                                           ScreenShape{"SixteenByNine125", 1280, 720, 125},
                                           ScreenShape{"TwentyOneByNine150", 2560, 1080, 150}),
                         e2e::NameOf);

// Searches depth first and tests each child before going below it, so the first match in child
// order wins. The root's own name is not tested, and null means that nothing below it matches.
platform::Transform* Descendant(platform::Transform& root, const std::string& name) {
  for (int k = 0; k < root.childCount(); ++k) {
    platform::Transform* child = root.GetChild(k);
    if (child->gameObject().name() == name) return child;
    if (platform::Transform* deeper = Descendant(*child, name)) return deeper;
  }
  return nullptr;
}

class TutorialSleepHint : public TutorialHintOnScreen {};

// The hint over the puppy in its bed stands high on a wide screen: its bubble must not cover the top bar's
// balances, level and happiness, which the player reads while the puppy sleeps.
TEST_P(TutorialSleepHint, TheBubbleLeavesTheTopBarUncovered) {
  ArriveWithTheFoodBought();
  if (HasFatalFailure()) return;
  ServeAndEat();
  // After the meal the sleep session needs a moment to appear; StartActivity requires its lifted
  // button, so the test waits for both the card and the button.
  ASSERT_TRUE(game.RunUntil([] { return Shown().text != nullptr && Shown().lifted != nullptr; }, 600));
  StartActivity(PrefStrings::SleepID);
  ASSERT_TRUE(game.RunUntil([] { return Pointing().has_value(); }, 600));
  // Every frame while the hint is up: the bubble follows the puppy to its bed.
  int looked = 0;
  // Reads the hint anew on each pass, because it moves and finally goes away, which ends the loop
  // before the limit of 600 frames. The step sits in the loop header so that continue also
  // advances the game; otherwise a hidden bubble would be looked at again in the same frame.
  for (int frame = 0; frame < 600 && Shown().hint != nullptr; ++frame, game.Step()) {
    platform::Transform* bubble = Descendant(Shown().hint->transform(), "Bubble");
    // A hint can exist before its bubble is shown; such frames cover nothing and are not counted.
    if (bubble == nullptr || !bubble->gameObject().activeInHierarchy()) continue;
    ++looked;
    const platform::Rect hint = platform::RectLayout::Locate(bubble->gameObject()).screenRect();
    for (const char* piece : {"LevelBadge", "HappinessBar", "Coins", "Gems", "CurrencyButton"}) {
      platform::GameObject* shown = platform::GameObject::Find(piece);
      ASSERT_NE(shown, nullptr) << piece;
      const platform::Rect bar = platform::RectLayout::Locate(*shown).screenRect();
      // The gap is 0, so touching the bar is allowed and only covering it fails. Being an ASSERT,
      // it stops at the first bad frame instead of repeating the message for every later one.
      ASSERT_TRUE(e2e::Apart(hint, bar, 0)) << "frame " << frame << ": " << piece << " y " << bar.min.y << ".." << bar.max.y
                         << " under the bubble y " << hint.min.y << ".." << hint.max.y;
    }
  }
  // Without this count the test would pass even if no bubble had ever been shown.
  EXPECT_GT(looked, 0) << "the hint showed its bubble";
}

INSTANTIATE_TEST_SUITE_P(Screens, TutorialSleepHint,
                         ::testing::Values(ScreenShape{"FourByThree", 1024, 768, 100},
                                           ScreenShape{"SixteenByNine125", 1280, 720, 125},
                                           ScreenShape{"TwentyOneByNine", 2560, 1080, 100},
                                           ScreenShape{"TwentyOneByNine150", 2560, 1080, 150}),
                         e2e::NameOf);

TEST_F(TutorialScene, SkipEndsItAtOnceAndTheNextStartHasNone) {
  ArriveAsNewPlayer();
  // Three clicks lead from session 0 to session 3, which lifts the Coins button. Skipping in the
  // middle of a session that has lifted something also shows that the button is put back.
  for (int k = 0; k < 3; ++k) ASSERT_TRUE(game.Click("ButtonNext"));
  ASSERT_EQ(Shown().lifted != nullptr ? Shown().lifted->name() : std::string(), "Coins");
  ASSERT_TRUE(game.Click("ButtonSkip"));
  EXPECT_FALSE(Tutorial().isOnTutorial);
  // Skipping stores the same mark as finishing, which is why the restart below comes up without a
  // tutorial.
  EXPECT_EQ(platform::Prefs::GetInt(PrefStrings::TutorialID), 1);
  EXPECT_EQ(Shown().lifted, nullptr);
  EXPECT_TRUE(game.Click(PrefStrings::SleepID)) << "the home is free at once";
  game.Restart();
  ASSERT_TRUE(game.RunUntilScene(PrefStrings::MainScene, 900));
  ASSERT_TRUE(game.RunUntil(GameHarness::LoadingScreenGone, 1200));
  EXPECT_FALSE(Tutorial().isOnTutorial);
}

TEST_F(TutorialScene, TheSettingsTutorialButtonStartsItAgainFromTheFirstSession) {
  ASSERT_TRUE(game.EnterHomeWithThePackedRecord());
  ASSERT_FALSE(Tutorial().isOnTutorial);
  ASSERT_TRUE(game.Click("SettingsButton"));
  Seconds(1.2);
  ASSERT_TRUE(game.Click("ShowTutorial"));
  // The button removes the saved mark, so the home that opens next treats the player as one who
  // still needs the tutorial.
  EXPECT_FALSE(platform::Prefs::HasKey(PrefStrings::TutorialID));
  // The instance is tested first because the controller may be gone while the home is loaded
  // again.
  ASSERT_TRUE(game.RunUntil([] { return TutorialController::instance && Tutorial().isOnTutorial; }, 900))
      << "the home opens again, with the tutorial";
  ASSERT_TRUE(game.RunUntil(GameHarness::LoadingScreenGone, 1200));
  EXPECT_EQ(Shown().session, 0);
  EXPECT_EQ(ShownText(), "Hi, welcome to Woofden!\nLet's look after your new puppy together.");
}

// A returning player who asks for the tutorial again and has food of their
// own: any food button serves the tutorial's food, and only once.
TEST_F(TutorialScene, InTheTutorialAnyFoodButtonServesTheTutorialsFoodOnce) {
  platform::JsonWriter record = GameHarness::PackedRecord();
  record["UUID"] = "returning";
  // Three Carrot Sticks of the player's own put a second food button in the panel, beside the
  // tutorial's bowl.
  record["foodInventoryList"] = {{{"id", "Carrot Sticks"}, {"iconURL", ""}, {"count", 3}, {"layoutIndex", 0},
                                  {"xp", 8}, {"progressFillAmount", 0.1}}};
  game.WritePlayerFile(record);
  ASSERT_TRUE(game.EnterHomeAsReturningPlayer());
  ASSERT_TRUE(game.RunUntil(GameHarness::LoadingScreenGone, 1200));
  ASSERT_TRUE(game.Click("SettingsButton"));
  Seconds(1.2);
  ASSERT_TRUE(game.Click("ShowTutorial"));
  ASSERT_TRUE(game.RunUntil([] { return TutorialController::instance && Tutorial().isOnTutorial; }, 900));
  ASSERT_TRUE(game.RunUntil(GameHarness::LoadingScreenGone, 1200));
  ThroughTheIntro();
  OpenTheShopAndBuy(kFood);
  ASSERT_TRUE(game.Click("CloseStore"));
  StartActivity(PrefStrings::EatID);
  Seconds(1.2);
  ASSERT_TRUE(game.Click("Carrot Sticks"));
  EXPECT_EQ(Table(), std::vector<std::string>{kFood}) << "the tutorial's food, whichever button";
  // The first click has already served the tutorial's one meal, so the second must raise the alert
  // and leave the table as it is.
  ASSERT_TRUE(game.Click("Carrot Sticks"));
  Seconds(0.2);
  EXPECT_EQ(game.ShownAlertTitle(), "Tutorial Mode");
  EXPECT_EQ(game.ShownAlertText(), "In tutorial mode you can only feed one item.");
  Answer("OkButton");
  EXPECT_EQ(Table(), std::vector<std::string>{kFood});
  // The button served the tutorial's bowl, so the player's own stack must still hold all 3.
  EXPECT_EQ(User().foodInventoryDictionary.at("Carrot Sticks").count, 3);
}

// The play tutorial's one hint waits for a throw: choosing another toy meanwhile leaves it up.
TEST_F(TutorialScene, OnlyAThrowClosesThePlayTutorial) {
  ArriveAsNewPlayer();
  ThroughTheIntro();
  OpenTheShopAndBuy(kFood);
  ASSERT_TRUE(game.Click("CloseStore"));
  ServeAndEat();
  ASSERT_TRUE(game.RunUntil([] { return Shown().session == 14 && Shown().text != nullptr; }, 120));
  CareUntilTheNextSession(PrefStrings::SleepID, 15);
  CareUntilTheNextSession(PrefStrings::BathID, 16);
  CareUntilTheNextSession(PrefStrings::ToiletID, 17);
  StartActivity(PrefStrings::PlayID);
  Seconds(2);
  Tutorial().MoveToNextSessionIfOnTutorial("");  // what a toy chosen from the list reports
  // Longer than the pause of about three seconds between a throw and the completion alert, so a
  // tutorial closed by mistake would have shown its alert by now.
  Seconds(4);
  EXPECT_EQ(Shown().activity, PrefStrings::PlayID);
  EXPECT_TRUE(Shown().waiting);
  EXPECT_TRUE(game.ShownAlertTitle().empty());
  // The hint is still up after the wait, so the finger still gives the toy's position for the real
  // throw.
  const glm::vec2 toy = *Pointing();
  Flick(toy, toy + glm::vec2(0, 400));
  // Checked right after the flick: the throw closes the activity at once, while the alert follows
  // after its pause.
  EXPECT_TRUE(Shown().activity.empty());
  ASSERT_TRUE(game.RunUntil([this] { return game.ShownAlertTitle() == "Tutorial Complete!"; }, 400));
}

}  // namespace
