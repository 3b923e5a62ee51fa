/*
 * Drives the settings fan, the way to the puppy selection and back, and the quit question through
 * button clicks and back key presses. The fixture's tests start in the home with a packed record
 * and step the game by seconds, while the loading screen test builds a new harness for each of its
 * two timings. The quit question takes two presses of the back key, and the answer decides whether
 * play goes on or the application is asked to quit.
 */
#include "GameHarness.h"

#include "app/PlayerInput.h"
#include "data/PrefStrings.h"
#include "data/UserInfo.h"
#include "platform/core/Application.h"
#include "platform/json/JsonNode.h"
#include "platform/prefs/Prefs.h"
#include "shell/FadeController.h"
#include "shell/UISettingsController.h"
#include "sound/AudioController.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SettingsExitScene : public ::testing::Test {
 protected:
  void EnterHome() {
    ASSERT_TRUE(game.EnterHomeWithThePackedRecord());
  }
  // Turns seconds into whole frames, the added half rounding to the nearest. At 60 frames a
  // second, 1.1 gives 66.5, cut to 66; without the half, a quotient of 65.999 would lose a frame.
  void Seconds(double seconds) { game.Step(static_cast<int>(seconds / GameHarness::kDelta + 0.5)); }
  // Follows the press with one frame in which the game can handle it, so two calls in a row are
  // two presses on neighbouring frames.
  void Back() {
    PlayerInput::Back();
    game.Step();
  }
  int FileCoins() const {
    const auto record = platform::JsonNode::TryParse(game.PlayerFileText());
    return record ? (*record)["coins"].AsInt() : -1;
  }

  GameHarness game;
};

TEST_F(SettingsExitScene, TheGearFansTheSettingsOutAndTheSwitchesWork) {
  EnterHome();
  ASSERT_TRUE(UISettingsController::instance);
  EXPECT_FALSE(UISettingsController::instance->shown());
  ASSERT_TRUE(game.Click("SettingsButton"));
  EXPECT_TRUE(UISettingsController::instance->shown());
  Seconds(1.1);
  ASSERT_TRUE(game.Click("MusicSwitch"));
  EXPECT_FALSE(AudioController::instance->musicOn());
  // The default of -1 tells a switch stored as off from one that was never stored.
  EXPECT_EQ(platform::Prefs::GetInt(PrefStrings::MusicID, -1), 0);
  Seconds(10);
  EXPECT_FALSE(UISettingsController::instance->shown()) << "folded back by itself";
}

TEST_F(SettingsExitScene, ChangePuppyOpensTheSelectionWithItsWayBack) {
  EnterHome();
  ASSERT_TRUE(game.Click("SettingsButton"));
  Seconds(1.1);
  ASSERT_TRUE(game.Click("ChangePuppy"));
  ASSERT_TRUE(game.RunUntilScene(PrefStrings::PuppySelectionScene, 300));
  // Checks that the key exists, whatever its value; startup deletes it again, as the startup tests
  // show.
  EXPECT_TRUE(platform::Prefs::HasKey(PrefStrings::ShowNextButton));
  ASSERT_TRUE(game.RunUntil(GameHarness::LoadingScreenGone, 1200));
  Seconds(0.6);
  ASSERT_TRUE(game.Click("BackToHome"));
  EXPECT_TRUE(game.RunUntilScene(PrefStrings::MainScene, 300));
}

TEST_F(SettingsExitScene, TheBackKeyAsksNoPlaysOnAndYesSavesAndQuits) {
  EnterHome();
  Back();
  Seconds(1);
  EXPECT_EQ(game.ShownAlert(), nullptr) << "one press asks nothing";
  // Comes a full second after the first press and still raises the question, so the two need not
  // be a quick double press.
  Back();
  ASSERT_TRUE(game.RunUntil([&] { return game.ShownAlert() != nullptr; }, 60));
  EXPECT_EQ(game.ShownAlertTitle(), "Quit Application");
  ASSERT_TRUE(game.Click("NoButton"));
  Seconds(1);
  EXPECT_FALSE(platform::Application::quitRequested());
  EXPECT_EQ(game.ActiveScene(), PrefStrings::MainScene);

  // Changes the count in memory alone; finding 4321 in the file afterwards means that answering
  // Yes wrote the record.
  UserInfo::Instance().coins = 4321;
  Back();
  Back();
  ASSERT_TRUE(game.RunUntil([&] { return game.ShownAlert() != nullptr; }, 60));
  ASSERT_TRUE(game.Click("YesButton"));
  EXPECT_TRUE(platform::Application::quitRequested());
  EXPECT_EQ(FileCoins(), 4321) << "the record was saved before quitting";
}

// The loading screen moves on by itself; a quit question it shows holds it until it is answered, whether the
// question came before the veil started to come over or while it did.
TEST(SettingsExitLoading, TheLoadingScreenWaitsForTheQuitQuestionAndNoGoesOn) {
  struct Case {
    const char* name;
    bool duringTheVeil;
  };
  for (const Case& c : {Case{"asked before the scene change", false}, Case{"asked as the veil comes over", true}}) {
    SCOPED_TRACE(c.name);
    // A seed whose loading screen waits three seconds, long enough to be asked on.
    GameHarness game([](Settings& settings) { settings.seed = 1; });
    const auto back = [&game] {
      PlayerInput::Back();
      game.Step();
    };
    const auto asked = [&game] { return game.ShownAlertTitle() == "Quit Application"; };
    // Counts as fully lifted while no FadeController exists, so the waits below can poll it from
    // the first frame.
    const auto veil = [] { return FadeController::instance ? FadeController::instance->alpha() : 0.0f; };
    game.Start();
    if (c.duringTheVeil) {
      // The loading screen itself opens under a veil that lifts; the scene change's comes over later.
      ASSERT_TRUE(game.RunUntil([&] { return veil() == 0.0f; }, 120));
      ASSERT_TRUE(game.RunUntil([&] { return veil() > 0.0f; }, 600));
    } else {
      // Twenty frames are a third of a second, well before the three second wait ends and the veil
      // comes.
      game.Step(20);
    }
    back();
    back();
    ASSERT_TRUE(game.RunUntil(asked, 60));
    // Ten seconds, far past the three the loading screen would wait by itself, so the open
    // question is what holds the scene.
    game.Step(600);
    ASSERT_EQ(game.ActiveScene(), "LoadingScene") << "the question is still waiting for its answer";
    EXPECT_TRUE(asked());
    EXPECT_EQ(veil(), 0.0f) << "nothing covers the question";
    ASSERT_TRUE(game.Click("NoButton"));
    ASSERT_TRUE(game.RunUntilScene(PrefStrings::PuppySelectionScene, 300)) << "No goes on where it was";
    game.Step(30);
    ASSERT_EQ(game.ShownAlert(), nullptr);
    back();
    // A second passes between the two presses here too, and the later one must still count as the
    // second.
    game.Step(60);
    EXPECT_EQ(game.ShownAlert(), nullptr) << "one press asks nothing, as ever after a No";
    back();
    ASSERT_TRUE(game.RunUntil(asked, 60)) << "the back key still asks";
    ASSERT_TRUE(game.Click("YesButton"));
    EXPECT_TRUE(platform::Application::quitRequested());
  }
}

}  // namespace
