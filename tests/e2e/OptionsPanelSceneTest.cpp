/*
 * Plays through the options panel in a running game and reads the result back from the scene's own
 * text objects, so the tests judge what is on the screen. OpenOptions has to come first, because
 * Shown and Press search objects that exist once the panel is up. The registry is reached through
 * static calls, so a test that adds an entry takes it out again itself.
 */
#include "GameHarness.h"

#include "app/PlayerInput.h"
#include "away/AwayOptions.h"
#include "platform/engine/Object.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/OptionsPanelController.h"
#include "shell/OptionsRegistry.h"
#include "shell/UISettingsController.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class OptionsPanelScene : public ::testing::Test {
 protected:
  void OpenOptions() {
    ASSERT_TRUE(game.EnterHomeWithThePackedRecord());
    ASSERT_TRUE(game.Click("SettingsButton"));
    Seconds(1.1);
    ASSERT_TRUE(game.Click("OptionsButton"));
  }
  // Adding 0.5 rounds to the nearest whole frame; with a delta of 1/60, 1.1 seconds become 66
  // frames even if the division yields 65.999.
  void Seconds(double seconds) { game.Step(static_cast<int>(seconds / GameHarness::kDelta + 0.5)); }
  // The value a row shows on its pill.
  static std::string Shown(const std::string& label) {
    // The label is matched two levels above the text: row, pill, then "Value". A missing row
    // yields "(no row)", so a comparison fails with a readable word.
    for (platform::Text* text : platform::Object::FindObjectsOfType<platform::Text>()) {
      if (text->gameObject().name() != "Value") continue;
      const platform::Transform* pill = text->transform().parent();
      if (pill != nullptr && pill->parent() != nullptr && pill->parent()->gameObject().name() == label)
        return text->text();
    }
    return "(no row)";
  }

  // A press on a row, scrolled into view first as a player would scroll to it.
  bool Press(const std::string& label) {
    for (platform::ScrollRect* list : platform::Object::FindObjectsOfType<platform::ScrollRect>()) {
      if (list->gameObject().name() != "OptionsList" || !list->content) continue;
      if (platform::Transform* row = list->content->transform().Find(label)) list->ScrollIntoView(row->gameObject());
    }
    game.Step();
    return game.Click(label);
  }

  GameHarness game;
};

TEST_F(OptionsPanelScene, TheFansSixthButtonOpensTheSwitchesAndAPressChangesAndKeepsOne) {
  OpenOptions();
  ASSERT_TRUE(OptionsPanelController::instance);
  EXPECT_TRUE(OptionsPanelController::instance->shown());
  EXPECT_EQ(Shown("Don't show again"), "Off");
  EXPECT_FALSE(game.Click("MusicSwitch")) << "the dim takes the taps behind the panel";

  ASSERT_TRUE(Press("Don't show again"));
  EXPECT_EQ(Shown("Don't show again"), "On");
  // The fallback of -1 tells a key that was not written from a stored 0.
  EXPECT_EQ(platform::Prefs::GetInt(kAwayCardHiddenKey, -1), 1);
  ASSERT_TRUE(game.Click("CloseOptions"));
  EXPECT_FALSE(OptionsPanelController::instance->shown());

  game.Quit();
  OpenOptions();
  EXPECT_EQ(Shown("Don't show again"), "On") << "kept over a restart";
}

TEST_F(OptionsPanelScene, AnEntryAddedByOtherCodeIsListedAndFollowsChangesMadeElsewhere) {
  OptionsRegistry::Add({.label = "Scene test size", .key = "SceneTestSize", .defaultValue = 100,
                        .choices = {{100, "100%"}, {125, "125%"}, {150, "150%"}}});
  OpenOptions();
  EXPECT_EQ(Shown("Scene test size"), "100%");
  ASSERT_TRUE(Press("Scene test size"));
  EXPECT_EQ(Shown("Scene test size"), "125%");
  // This change bypasses the row, and no frame is stepped before the check, so the pill has to
  // follow at once.
  ASSERT_TRUE(OptionsRegistry::Set("SceneTestSize", 150));
  EXPECT_EQ(Shown("Scene test size"), "150%");
  PlayerInput::Back();
  game.Step();
  EXPECT_FALSE(OptionsPanelController::instance->shown()) << "the back key closes it";
  OptionsRegistry::Remove("SceneTestSize");
}

}  // namespace
