#include "GameHarness.h"

#include "data/PrefStrings.h"
#include "scenes/templates/Fade.h"
#include "shell/FadeController.h"

#include <gtest/gtest.h>

#include <algorithm>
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
