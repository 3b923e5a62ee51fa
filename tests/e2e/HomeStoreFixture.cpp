/*
 * Plays the game as a returning player would, so that tests can press buttons by name and then
 * read the game's state. A test edits `record` first and then calls EnterHome, which writes it out
 * as the player file before the home is entered. From then on the helpers click, step frames until
 * the effect is due, and report whether it came. Home and Store look the live objects up at each
 * call, so nothing held by the fixture goes stale across RestartHome.
 */
#include "HomeStoreFixture.h"

#include "app/PlayerInput.h"
#include "data/PrefStrings.h"
#include "data/UserInfo.h"
#include "platform/core/DateText.h"
#include "platform/core/WallClock.h"
#include "platform/json/JsonNode.h"
#include "platform/render/Camera.h"
#include "progression/LevelData.h"
#include "shell/NotificationAlertController.h"
#include "startup/CloudStoreDatabase.h"
#include "startup/LoadingScreen.h"

namespace {

// Gone means one of three things: no screen object, a screen without its panel, or a panel that is
// switched off.
bool LoadingScreenGone() {
  const LoadingScreen* screen = LoadingScreen::instance.get();
  return screen == nullptr || !screen->loadingScreen || !screen->loadingScreen->activeSelf();
}

// The check on the instance comes first so that this can be polled from the first frame, before a
// controller exists.
bool HomeReady() { return GameController::instance && GameController::instance->levelData->currentLevel > 0; }

}  // namespace

HomeStore::HomeStore() : record(GameHarness::PackedRecord()) { record["UUID"] = "returning"; }

// A failed ASSERT leaves this function only, so later lines of the calling test still run after
// it.
void HomeStore::EnterHome() {
  game.WritePlayerFile(record);
  ASSERT_TRUE(game.EnterHomeAsReturningPlayer());
  ASSERT_TRUE(game.RunUntil(HomeReady, 1200)) << "the level catalog and the record are in";
  ASSERT_TRUE(game.RunUntil(LoadingScreenGone)) << "the loading screen lets the player in";
  // Past the tap handler's pause after the home opens.
  Seconds(2.5);
}

void HomeStore::RestartHome() {
  // `record` is not written again here, so it cannot overwrite what the last session saved.
  game.Restart();
  ASSERT_TRUE(game.RunUntil(HomeReady, 1200));
  ASSERT_TRUE(game.RunUntil(LoadingScreenGone));
}

// Null when the controller, its store database or the store's panel is missing, so callers test
// one pointer instead of three.
PetUIController* HomeStore::Store() {
  const CloudStoreDatabase* catalog = GameController::instance ? GameController::instance->cloudStoreDB.get() : nullptr;
  return catalog != nullptr ? catalog->petUIController.get() : nullptr;
}

bool HomeStore::StoreShown() {
  const PetUIController* store = Store();
  return store != nullptr && store->gameObject().activeInHierarchy();
}

// The cast cuts off the fraction, so the added half rounds to the nearest whole frame. With a step
// of 1/60, 0.4 seconds that came out as 23.99 frames would still run 24.
void HomeStore::Seconds(double seconds) { game.Step(static_cast<int>(seconds / GameHarness::kDelta + 0.5)); }

bool HomeStore::OpenStore(const std::string& category) {
  CloudStoreDatabase* catalog = Home().cloudStoreDB.get();
  if (catalog == nullptr) return false;
  catalog->ShowStore(category);
  // Being shown is not enough: the store must also have switched to the asked category and filled
  // its list. StoreShown stands first because it is false for a null store, which keeps the calls
  // after it from running on one.
  return game.RunUntil([&] {
    const PetUIController* store = Store();
    return StoreShown() && store->shownCategory() == category && !store->ShownItems().empty();
  });
}

bool HomeStore::CloseStore() {
  if (!game.Click("CloseStore")) return false;
  // No frames are stepped here after the click, so the store has to be hidden by the time Click
  // returns.
  return !StoreShown();
}

bool HomeStore::OpenFood() {
  if (!game.Click(PrefStrings::EatID)) return false;
  Seconds(1.2);
  return Home().currentlyActiveActivity == PrefStrings::EatID;
}

bool HomeStore::OpenSleep() {
  if (!game.Click(PrefStrings::SleepID)) return false;
  // The alert comes once the puppy has walked to its bed and lain down.
  for (int frame = 0; frame < 8 * 60 && game.ShownAlert() == nullptr; ++frame) game.Step();
  // The wait above gives up after 480 frames without failing, since the alert does not come every
  // time. With no alert there is nothing to answer and the click is skipped.
  if (game.ShownAlert() != nullptr && !game.Click("OkButton")) return false;
  Seconds(0.6);
  return Home().currentlyActiveActivity == PrefStrings::SleepID;
}

void HomeStore::TapServed(const std::string& food) {
  const platform::GameObject* served = nullptr;
  // Looks through the direct children of each placement and passes over empty placements. The
  // search does not stop at a match, so with several servings of one food the last one found is
  // tapped.
  for (const platform::Ref<platform::Transform>& spot : Home().foodInventory.objectPlacements)
    for (int k = 0; spot && k < spot->childCount(); ++k)
      if (spot->GetChild(k)->gameObject().name() == food) served = &spot->GetChild(k)->gameObject();
  ASSERT_NE(served, nullptr) << food << " is on the table";
  // The point lies 0.1 above the origin in the food's own space; it is then projected, and the
  // depth is dropped to leave a screen position.
  const glm::vec3 middle = served->transform().TransformPoint({0, 0.1f, 0});
  const glm::vec2 at(platform::Camera::main()->WorldToScreenPoint(middle));
  PlayerInput::PointerDown(at);
  // Press and release each get a frame of their own, so the game sees a press before it ends.
  game.Step();
  PlayerInput::PointerUp(at);
  game.Step();
  Seconds(0.4);
}

void HomeStore::AnswerAlert(const std::string& button) {
  ASSERT_TRUE(game.RunUntil([this] { return game.ShownAlert() != nullptr; }, 240)) << "an alert comes";
  ASSERT_TRUE(game.Click(button));
  Seconds(0.6);
}

int HomeStore::Count(const std::string& food) {
  const auto& stacks = UserInfo::Instance().foodInventoryDictionary;
  const auto stack = stacks.find(food);
  // -1 means there is no stack at all, which a test can tell from a stack that has run down to 0.
  return stack != stacks.end() ? stack->second.count : -1;
}

bool HomeStore::AlertQueuedOrShown(const std::string& title) {
  // An alert that is up and one that still waits both count, so a test need not know how many are
  // ahead of it.
  if (game.ShownAlertTitle() == title) return true;
  for (const auto& alert : NotificationAlertController::PendingAlerts())
    if (alert.title == title) return true;
  return false;
}

platform::JsonWriter HomeStore::SavedFood() const {
  platform::JsonWriter counts = platform::JsonWriter::object();
  // Parses the text of the file itself, not the game's memory, so it shows what has really been
  // saved.
  const platform::JsonNode saved = platform::JsonNode::Parse(game.PlayerFileText());
  for (const platform::JsonNode& stack : saved["foodInventoryList"].Elements())
    counts[stack["id"].AsString()] = stack["count"].AsInt();
  return counts;
}

// Changes `record` only, so it has to come before EnterHome. Each call appends a stack without
// looking for one with the same id.
void HomeStore::GiveFood(const std::string& food, int count) {
  record["foodInventoryList"].push_back(
      {{"id", food}, {"iconURL", ""}, {"icon", nullptr}, {"count", count}, {"layoutIndex", 0}, {"xp", 10},
       {"progressFillAmount", 0.1f}});
  // Fills the progress in only when there is none, so a second call, or entries a test set itself,
  // stay as they are.
  if (record["activityProgress"].empty())
    record["activityProgress"] = {{{"id", PrefStrings::EatID},
                                   {"lastProgressFillAmount", 0.6f},
                                   {"lastTimeActivityDone", platform::DateText::Format(platform::WallClock::Now())},
                                   {"lastTimeRewarded", ""}}};
}
