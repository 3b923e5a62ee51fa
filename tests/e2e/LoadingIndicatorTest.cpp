#include "GameHarness.h"

#include "platform/engine/Object.h"
#include "startup/LoadingIcon.h"
#include "startup/LoadingModule.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The loading scene's own panel, shown as the start-up begins. Offline, the
// start-up stops at its alert and the panel stays up.
class LoadingIndicator : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Start();
    ASSERT_TRUE(game.RunUntil([&] { return Module() != nullptr; }, 10));
  }

  LoadingModule* Module() { return platform::Object::FindObjectOfType<LoadingModule>(); }

  GameHarness game{[](Settings& s) { s.offline = true; }};
};

TEST_F(LoadingIndicator, TheDotsAdvanceEveryThirtyFiveFramesAndStartAgainAfterFour) {
  LoadingModule& module = *Module();
  module.i = 0;
  for (int frame = 0; frame < 2 * 140; ++frame) {
    game.Step();
    ASSERT_EQ(module.LoadingText->text(), module.textToShow[static_cast<std::size_t>((frame % 140) / 35)])
        << "frame " << frame;
  }
  EXPECT_EQ(module.i, 0);
}

TEST_F(LoadingIndicator, AFastPaceThatLeavesNoFramesKeepsThePlainText) {
  LoadingModule& module = *Module();
  module.speed = 12;
  game.Step(50);
  EXPECT_EQ(module.LoadingText->text(), "Loading");
}

TEST_F(LoadingIndicator, TheTextTakesTheColourOfTheChosenFigureAndEachShowingMayChooseAnother) {
  LoadingModule& module = *Module();
  std::set<platform::GameObject*> chosen;
  for (int showing = 0; showing < 12; ++showing) {
    platform::GameObject* dog = module.ShownDog();
    ASSERT_NE(dog, nullptr);
    EXPECT_TRUE(dog->activeSelf());
    std::size_t index = 0;
    while (module.Dogs[index].get() != dog) ++index;
    EXPECT_EQ(module.LoadingText->color(), module.loadingTextColor[index]);
    EXPECT_FALSE(module.suggestionText->text().empty());
    chosen.insert(dog);
    module.gameObject().SetActive(false);
    EXPECT_FALSE(dog->activeSelf()) << "hiding the panel hides its figure";
    module.gameObject().SetActive(true);
  }
  EXPECT_GT(chosen.size(), 1u);
  const auto colour = module.loadingTextColor[1];
  EXPECT_NEAR(colour.r, 0xC8 / 255.0f, 1e-6);
  EXPECT_NEAR(colour.g, 0x7B / 255.0f, 1e-6);
  EXPECT_NEAR(colour.b, 0x25 / 255.0f, 1e-6);
}

TEST_F(LoadingIndicator, TheRingEmptiesInThreeSecondsThenRefillsTheOtherWay) {
  auto* icon = platform::Object::FindObjectOfType<LoadingIcon>();
  ASSERT_NE(icon, nullptr);
  platform::Image& ring = *icon->circle;
  ring.SetFillAmount(1.0f);
  ring.SetFillClockwise(true);
  int turns = 0;
  bool clockwise = true;
  for (int frame = 0; frame < 60 * 13; ++frame) {
    game.Step();
    ASSERT_GE(ring.fillAmount(), 0.0f);
    ASSERT_LE(ring.fillAmount(), 1.0f);
    if (ring.fillClockwise() != clockwise) {
      clockwise = ring.fillClockwise();
      EXPECT_EQ(ring.fillAmount(), clockwise ? 1.0f : 0.0f) << "turns only at an end";
      ++turns;
      if (turns == 1) {
        EXPECT_NEAR(frame, 3 * 60, 2) << "empty after three seconds";
      }
    }
  }
  EXPECT_EQ(turns, 4);
}

}  // namespace
