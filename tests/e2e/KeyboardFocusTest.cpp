/*
 * Checks that the keyboard focus reaches the same buttons as the pointer, and that it moves,
 * presses and yields as it should. Two independent views are compared: ClickableButtons works out
 * by raycast what a click could reach, and TabRound collects what the Tab key reaches. Keys and
 * clicks go in through PlayerInput and take effect as frames are stepped, so the focus is read
 * only after stepping. Buttons are compared by object name, and names that repeat fall together in
 * a set.
 */
#include "HomeStoreFixture.h"

#include "app/PlayerInput.h"
#include "controls/KeyboardFocus.h"
#include "data/PrefStrings.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/ScrollRect.h"
#include "shell/NotificationAlertController.h"
#include "sound/AudioController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using platform::KeyCode;

// Empty when there is no focus controller yet, and the tests read an empty name as no focus.
std::string Focused() { return KeyboardFocus::instance ? KeyboardFocus::instance->FocusedName() : std::string(); }

glm::vec2 Centre(platform::GameObject& object) { return platform::RectLayout::Locate(object).screenRect().center(); }

// What a click at the point reaches: the nearest object at or above the topmost widget that hears clicks.
platform::GameObject* ClickReaches(glm::vec2 point) {
  // The raycast may hit a label or picture inside a button, so the walk goes up through the
  // parents until one has an enabled click handler. A disabled handler is passed over, and null
  // means the click reaches nothing.
  platform::GameObject* hit = platform::EventSystem::Raycast(point);
  for (platform::Transform* at = hit != nullptr ? &hit->transform() : nullptr; at != nullptr; at = at->parent())
    for (platform::Component* component : at->gameObject().GetComponents<platform::Component>())
      if (component->isActiveAndEnabled() && dynamic_cast<platform::IPointerClickHandler*>(component) != nullptr)
        return &at->gameObject();
  return nullptr;
}

// The walk starts at the parent, so an object is never taken as its own list. With nested lists
// the innermost one is returned.
platform::ScrollRect* ListAbove(platform::GameObject& object) {
  for (platform::Transform* at = object.transform().parent(); at != nullptr; at = at->parent())
    if (auto* list = at->gameObject().GetComponent<platform::ScrollRect>()) return list;
  return nullptr;
}

// The left and bottom edges count as on screen and the far ones do not: on a screen 1280 wide, x =
// 0 is in and x = 1280 is out.
bool OnScreen(glm::vec2 point) {
  const glm::vec2 screen = platform::Canvas::screenSize();
  return point.x >= 0 && point.y >= 0 && point.x < screen.x && point.y < screen.y;
}

// The buttons a player could click on the screen now: active and interactable, and a click at the middle
// of each reaches it, once a list it is in has scrolled it into view.
std::set<std::string> ClickableButtons() {
  std::set<std::string> clickable;
  for (platform::Button* button : platform::Object::FindObjectsOfType<platform::Button>()) {
    if (!button->interactable()) continue;
    platform::GameObject& object = button->gameObject();
    platform::ScrollRect* list = ListAbove(object);
    // The offset is kept and put back after the measurement, so looking at the buttons does not
    // leave a list scrolled for the rest of the test.
    const float scrolled = list != nullptr ? list->offset() : 0.0f;
    if (list != nullptr) list->ScrollIntoView(object);
    const glm::vec2 centre = Centre(object);
    // The click has to arrive at this very button. One that lies under the store or an alert
    // resolves to some other object, or to none, and is left out.
    if (OnScreen(centre) && ClickReaches(centre) == &object) clickable.insert(object.name());
    if (list != nullptr) list->SetOffset(scrolled);
  }
  return clickable;
}

class KeyboardFocusHome : public HomeStore {
 protected:
  // Down and up each get a frame, so two presses in a row are seen as two and not as one long
  // hold.
  void Press(KeyCode key) {
    PlayerInput::Key(key, true);
    game.Step();
    PlayerInput::Key(key, false);
    game.Step();
  }
  void ShiftTab() {
    // Shift goes down before Tab and comes up only after Tab's own release, so it is held for the
    // whole press.
    PlayerInput::Key(KeyCode::Shift, true);
    Press(KeyCode::Tab);
    PlayerInput::Key(KeyCode::Shift, false);
    game.Step();
  }

  // Tabs once round every button the focus reaches, from the first; the names in the order met.
  std::vector<std::string> TabRound() {
    std::vector<std::string> met;
    Press(KeyCode::Tab);
    const std::string first = Focused();
    // An empty round means Tab gave the focus to nothing.
    if (first.empty()) return met;
    met.push_back(first);
    // The round ends when the first name comes up again. The limit of 200 presses ends it if that
    // never happens, and the list then holds repeats, which the comparisons in the tests can show.
    for (int k = 0; k < 200; ++k) {
      Press(KeyCode::Tab);
      if (Focused() == first) break;
      met.push_back(Focused());
    }
    return met;
  }

  static std::set<std::string> AsSet(const std::vector<std::string>& names) { return {names.begin(), names.end()}; }
};

TEST_F(KeyboardFocusHome, TabReachesEveryButtonOfTheHomeOnceARound) {
  EnterHome();
  EXPECT_EQ(Focused(), "") << "no focus until a key asks for it";
  const std::vector<std::string> round = TabRound();
  // The list keeps repeats and the set drops them: A, B, B would give 3 against 2 and fail.
  EXPECT_EQ(round.size(), AsSet(round).size()) << "each button once a round";
  EXPECT_EQ(AsSet(round), ClickableButtons());
  EXPECT_TRUE(AsSet(round).contains(PrefStrings::EatID));
  EXPECT_TRUE(AsSet(round).contains("ShopButton"));
  EXPECT_FALSE(AsSet(round).contains("SoundSwitch")) << "the folded settings lie under their gear";
}

TEST_F(KeyboardFocusHome, TabReachesEveryButtonOfTheStoreAndNothingUnderIt) {
  record["coins"] = 5000;
  EnterHome();
  ASSERT_TRUE(OpenStore(PrefStrings::EatID));
  const std::vector<std::string> round = TabRound();
  const std::set<std::string> clickable = ClickableButtons();
  EXPECT_EQ(AsSet(round), clickable);
  EXPECT_TRUE(clickable.contains("CloseStore"));
  EXPECT_TRUE(clickable.contains("Tab Sleep"));
  EXPECT_FALSE(clickable.contains("ShopButton")) << "the home's buttons lie under the store";
  // Every food the store lists, the ones scrolled out of sight too.
  for (const PetUIController::ShownItem& item : Store()->ShownItems())
    EXPECT_TRUE(AsSet(round).contains("Buy " + item.name)) << item.name;
}

TEST_F(KeyboardFocusHome, ShiftTabGoesBackAndTheArrowsGoToTheNeighbourThatWay) {
  EnterHome();
  Press(KeyCode::Tab);
  Press(KeyCode::Tab);
  const std::string second = Focused();
  ShiftTab();
  const std::string first = Focused();
  // Without this a focus that never moved would pass the check below, since both names would be
  // the same.
  EXPECT_NE(first, second);
  Press(KeyCode::Tab);
  EXPECT_EQ(Focused(), second);

  // Clears the focus so that the search for the food button starts afresh. It takes at most 40
  // presses, and the assertion after it catches a search that ran out.
  KeyboardFocus::instance->Focus(nullptr);
  for (int k = 0; k < 40 && Focused() != PrefStrings::EatID; ++k) Press(KeyCode::Tab);
  ASSERT_EQ(Focused(), PrefStrings::EatID);
  Press(KeyCode::DownArrow);
  EXPECT_EQ(Focused(), PrefStrings::SleepID) << "the activity buttons stand in a column";
  Press(KeyCode::UpArrow);
  EXPECT_EQ(Focused(), PrefStrings::EatID);
  Press(KeyCode::UpArrow);
  EXPECT_EQ(Focused(), "CurrencyButton") << "above the food button, the currency button";
}

TEST_F(KeyboardFocusHome, ReturnPressesTheFocusedButtonThroughItsClickWithItsSound) {
  record["coins"] = 5000;
  EnterHome();
  for (int k = 0; k < 40 && Focused() != "ShopButton"; ++k) Press(KeyCode::Tab);
  ASSERT_EQ(Focused(), "ShopButton");
  Press(KeyCode::Return);
  ASSERT_TRUE(game.RunUntil([] { return StoreShown(); }, 120)) << "the store opens";
  // The sound belongs to the button's click, so hearing it shows that Return went the same way as
  // a pointer click and did not just open the store.
  EXPECT_EQ(AudioController::instance->lastEffect(), "click_store");
  Seconds(0.5);
  EXPECT_FALSE(Focused().empty());
  // A focus left behind on "ShopButton" would fail here, because the open store covers that button
  // and it is no longer clickable.
  EXPECT_TRUE(ClickableButtons().contains(Focused())) << "the focus went into the store: " << Focused();
}

TEST_F(KeyboardFocusHome, AnAlertTakesTheFocusAndGivesItBackWhenItCloses) {
  EnterHome();
  for (int k = 0; k < 40 && Focused() != PrefStrings::SleepID; ++k) Press(KeyCode::Tab);
  ASSERT_EQ(Focused(), PrefStrings::SleepID);
  // Adds the alert directly, so it arrives while the focus rests on a known button, which is the
  // one that must get it back.
  NotificationAlertController::instance->AddNotificationAlert("Hello", "An alert in the way.", {}, false);
  ASSERT_TRUE(game.RunUntil([this] { return game.ShownAlert() != nullptr; }, 120));
  Seconds(1);
  const std::set<std::string> alertButtons = ClickableButtons();
  EXPECT_FALSE(alertButtons.contains(PrefStrings::SleepID)) << "the alert covers the home";
  EXPECT_TRUE(alertButtons.contains(Focused())) << "the focus is on the alert: " << Focused();
  while (Focused() != "OkButton" && !Focused().empty()) Press(KeyCode::Tab);
  // Return acts on the focused button, so Tab has to bring the focus to "OkButton" first.
  Press(KeyCode::Return);
  ASSERT_TRUE(game.RunUntil([this] { return game.ShownAlert() == nullptr; }, 120)) << "OK closes it";
  Seconds(1);
  EXPECT_EQ(Focused(), PrefStrings::SleepID) << "back where it was";
}

TEST_F(KeyboardFocusHome, ThePointerPutsTheFocusAwayAndTheRingWithIt) {
  EnterHome();
  Press(KeyCode::Tab);
  ASSERT_FALSE(Focused().empty());
  // Makes sure the ring was on to begin with; otherwise the last check would pass for a ring that
  // never showed.
  EXPECT_TRUE(KeyboardFocus::instance->ring->gameObject().activeSelf()) << "the ring shows the focus";
  PlayerInput::PointerDown({960, 400});
  game.Step();
  PlayerInput::PointerUp({960, 400});
  // The focus is read two frames after the release, once the press and its release have both been
  // handled.
  game.Step(2);
  EXPECT_EQ(Focused(), "");
  EXPECT_FALSE(KeyboardFocus::instance->ring->gameObject().activeSelf());
}

}  // namespace
