#include "GameHarness.h"

#include "data/PrefStrings.h"
#include "scenes/templates/Fade.h"
#include "platform/engine/Time.h"
#include "platform/prefs/Prefs.h"
#include "shell/FadeController.h"
#include "shell/NotificationAlertController.h"
#include "startup/LoadingScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

float Veil() { return FadeController::instance ? FadeController::instance->alpha() : -1.0f; }

// The game starts under the veil; it falls over the loading screen before the
// next scene, which lifts it off itself, and it never jumps on the way.
TEST(FadeScene, EverySceneChangeFadesOverAndTheNextSceneFadesIn) {
  GameHarness game;
  game.Start();
  EXPECT_GT(Veil(), 0.9f);
  const float step = static_cast<float>(GameHarness::kDelta / templates::kSceneFadeSeconds);
  float last = Veil();
  float highest = 0;
  ASSERT_TRUE(game.RunUntil([&] {
    if (game.ActiveScene() == PrefStrings::PuppySelectionScene) return true;
    EXPECT_LE(std::abs(Veil() - last), 1.5f * step) << "the veil jumped";
    last = Veil();
    highest = std::max(highest, Veil());
    return false;
  }, 900));
  EXPECT_GT(highest, 0.95f) << "the loading screen was covered before the puppies came";
  game.Step();
  EXPECT_GT(Veil(), 0.9f);
  game.Step(40);
  EXPECT_EQ(Veil(), 0.0f) << "and lifted off the puppies";
}

}  // namespace

namespace {

// A returning player's home: its loading panel is up for half a second while the level catalog and the record
// come in. The veil stays closed over it, then lifts off the home whole, and the home takes taps at once.
TEST(FadeScene, TheVeilStaysOverTheHomeWhileItLoadsThenLetsTapsThroughAsItLifts) {
  GameHarness game;
  ASSERT_TRUE(game.EnterHomeAsReturningPlayer());
  ASSERT_FALSE(GameHarness::LoadingScreenGone()) << "the home opens with its loading panel up";
  int held = 0;
  while (!GameHarness::LoadingScreenGone() && held < 120) {
    EXPECT_EQ(Veil(), 1.0f) << "frame " << held << " of the loading panel";
    EXPECT_TRUE(FadeController::instance->holding());
    game.Step();
    ++held;
  }
  ASSERT_TRUE(GameHarness::LoadingScreenGone());
  EXPECT_LT(held * GameHarness::kDelta, FadeController::instance->holdAtMost) << "the load itself was quick";
  game.Step();
  EXPECT_FALSE(FadeController::instance->holding());
  EXPECT_GT(Veil(), 0.9f) << "it lifts, it does not jump";
  EXPECT_TRUE(game.Click("ARButton")) << "a lifting veil lets the tap through";
  ASSERT_TRUE(game.RunUntilScene(PrefStrings::ARScene, 120));
}

// What the player is asked while the home is still loading is never kept behind the veil, and a load that
// takes long has the veil lift off its loading panel, so the player sees that something is under way.
TEST(FadeScene, AnAlertOrALongLoadLiftsTheVeilOffTheLoadingPanel) {
  {
    GameHarness game;
    ASSERT_TRUE(game.EnterHomeAsReturningPlayer());
    ASSERT_TRUE(FadeController::instance->holding());
    NotificationAlertController::instance->AddNotificationAlert("Asked", "body", [] {
      NotificationAlertController::instance->CloseButton();
    }, false);
    game.Step(2);
    EXPECT_FALSE(FadeController::instance->holding());
    EXPECT_LT(Veil(), 1.0f);
    ASSERT_TRUE(game.RunUntil([&] { return game.ShownAlertTitle() == "Asked"; }, 30));
    EXPECT_TRUE(game.Click("OkButton"));
  }
  {
    GameHarness game;
    ASSERT_TRUE(game.EnterHomeAsReturningPlayer());
    FadeController& fade = *FadeController::instance;
    // As a level catalog from a slow host would keep it.
    LoadingScreen::instance->loadingScreen->SetActive(true);
    fade.holdAtMost = 0.2f;
    game.Step(static_cast<int>(0.2 / GameHarness::kDelta) + 2);
    EXPECT_FALSE(fade.holding());
    game.Step(static_cast<int>(templates::kSceneFadeSeconds / GameHarness::kDelta) + 2);
    EXPECT_EQ(Veil(), 0.0f);
  }
}

}  // namespace

namespace {

// Start-up checks that end at once and a scene change drawn to wait no time show the player nothing: the veil
// stays closed over the loading scene. A wait of a second or more lifts it off the loading panel meanwhile.
TEST(FadeScene, TheLoadingSceneStaysVeiledUnlessTheSceneChangeWaits) {
  bool sawNoWait = false;
  bool sawAWait = false;
  for (std::uint64_t seed = 1; seed <= 12 && !(sawNoWait && sawAWait); ++seed) {
    GameHarness game([&](Settings& s) { s.seed = seed; });
    game.Start();
    platform::Prefs::SetString(PrefStrings::PlayerUUID, "stored-player");
    float lowest = 1.0f;
    ASSERT_TRUE(game.RunUntil([&] {
      if (game.ActiveScene() == PrefStrings::MainScene) return true;
      lowest = std::min(lowest, Veil());
      return false;
    }));
    const bool waited = platform::Time::time() > 1.0;
    (waited ? sawAWait : sawNoWait) = true;
    if (waited) {
      EXPECT_EQ(lowest, 0.0f) << "seed " << seed << ": the loading panel shows while the change waits";
    } else {
      EXPECT_EQ(lowest, 1.0f) << "seed " << seed << ": nothing to see, so the veil never lifted";
    }
  }
  EXPECT_TRUE(sawNoWait && sawAWait) << "seeds 1 to 12 drew both kinds of wait";
}

}  // namespace
