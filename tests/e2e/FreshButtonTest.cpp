/*
 * Presses buttons that are made or first shown at run time as soon as they can be clicked, and
 * checks the sound, the dip and the effect of the press. One test body runs for each FreshButton:
 * it enters the home, clicks the lead-in buttons, waits until the target is listed and has its
 * dip, and clicks. The sound is read straight after the click, the dip over the next frames, and
 * the effect last, when it has had time to happen.
 */
#include "GameHarness.h"

#include "data/PrefStrings.h"
#include "home/GameController.h"
#include "home/PetUIController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "shell/TweenButtonClick.h"
#include "sound/AudioController.h"
#include "startup/CloudStoreDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The dip that answers `name`'s clicks, wherever the scene put it.
platform::Transform* DipOf(const std::string& name) {
  for (TweenButtonClick* dip : platform::Object::FindObjectsOfType<TweenButtonClick>()) {
    // Matched by the name of the button the dip serves, not of the object the dip sits on. A null
    // result means there is no such dip yet, and the test goes on waiting.
    const platform::Button* button = dip->button.get();
    if (button != nullptr && button->gameObject().name() == name) return &dip->transform();
  }
  return nullptr;
}

// A button that exists but is not interactable does not count, so the test does not press it too
// early.
bool Listed(const std::string& name) {
  for (platform::Button* button : platform::Object::FindObjectsOfType<platform::Button>())
    if (button->gameObject().name() == name && button->interactable()) return true;
  return false;
}

struct FreshButton {
  const char* what;
  std::vector<const char*> before;  // the clicks that make or first show it
  const char* button;
  const char* sound;
  // Runs after the press and looks up what it needs then, because the home does not exist yet when
  // the parameters are built.
  std::function<bool()> acted;
};

// GoogleTest finds this by argument lookup and prints the text for a parameter instead of its raw
// bytes.
void PrintTo(const FreshButton& fresh, std::ostream* out) { *out << fresh.what; }

class FreshButtonScene : public ::testing::TestWithParam<FreshButton> {
 protected:
  GameHarness game;
};

// A button pressed in the very frame it first shows answers as it does later:
// its action, its sound and its dip.
TEST_P(FreshButtonScene, APressInTheFirstFrameItShowsIsHeardAndDips) {
  const FreshButton& fresh = GetParam();
  ASSERT_TRUE(game.EnterHomeWithThePackedRecord());
  for (const char* click : fresh.before) {
    ASSERT_TRUE(game.Click(click)) << click;
    // No frames are added after the last lead-in click, or the target would be older than its
    // first frame when pressed. With a single click in the list, none are added at all.
    if (click != fresh.before.back()) game.Step(70);
  }
  ASSERT_TRUE(game.RunUntil([&] { return Listed(fresh.button) && DipOf(fresh.button) != nullptr; }, 120));
  ASSERT_TRUE(AudioController::instance);
  ASSERT_TRUE(game.Click(fresh.button));
  EXPECT_EQ(AudioController::instance->lastEffect(), fresh.sound) << fresh.what;
  float smallest = 1.0f;
  for (int frame = 0; frame < 20; ++frame) {
    // Looked up again in each frame, as the press may remove the button. The smallest scale is
    // kept because the dip springs back: a run of 1.0, 0.9, 1.0 still gives 0.9 and passes.
    if (const platform::Transform* dip = DipOf(fresh.button)) smallest = std::min(smallest, dip->localScale().x);
    game.Step();
  }
  EXPECT_LT(smallest, 0.95f) << fresh.what << ": the press dips the button";
  EXPECT_TRUE(fresh.acted()) << fresh.what;
}

INSTANTIATE_TEST_SUITE_P(
    MadeOrShownAtRunTime, FreshButtonScene,
    ::testing::Values(FreshButton{"a store tab, made when the store first opens", {"ShopButton"}, "Tab Sleep",
                                  "click_next",
                                  [] {
                                    const GameController* home = GameController::instance.get();
                                    const CloudStoreDatabase* catalog = home != nullptr ? home->cloudStoreDB.get() : nullptr;
                                    const PetUIController* store =
                                        catalog != nullptr ? catalog->petUIController.get() : nullptr;
                                    return store != nullptr && store->shownCategory() == PrefStrings::SleepID;
                                  }},
                      FreshButton{"an Options row, made when the panel opens",
                                  {"SettingsButton", "OptionsButton"},
                                  "Bar percentages",
                                  "click_switch",
                                  [] { return platform::Prefs::GetInt("ShowBarPercent") == 1; }}),
    [](const ::testing::TestParamInfo<FreshButton>& info) {
      // Test names may not hold spaces or commas, so `what` cannot serve here. Names must also be
      // unique, so a third row needs a name of its own.
      return info.index == 0 ? std::string("StoreTab") : std::string("OptionsRow");
    });

}  // namespace
