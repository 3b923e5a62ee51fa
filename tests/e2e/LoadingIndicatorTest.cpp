/*
 * Steps the loading scene frame by frame and checks its moving parts: the dots after the text, the
 * chosen dog and the colour that goes with it, the ring's fill, and where the figure stands on the
 * screen. Expected states are worked out from frame counts at sixty frames a second, so a change
 * of the harness's step or of the animation's pace means changing these numbers too.
 */
#include "GameHarness.h"

#include "platform/engine/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"
#include "startup/LoadingIcon.h"
#include "startup/LoadingModule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// The loading scene's own panel, shown as the start-up begins. Offline, the
// start-up stops at its alert and the panel stays up.
class LoadingIndicator : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Start();
    // The tests use Module() without checking it again. A fatal failure here keeps the test body
    // from running, so they never meet a null.
    ASSERT_TRUE(game.RunUntil([&] { return Module() != nullptr; }, 10));
  }

  LoadingModule* Module() { return platform::Object::FindObjectOfType<LoadingModule>(); }

  GameHarness game{[](Settings& s) { s.offline = true; }};
};

TEST_F(LoadingIndicator, TheDotsAdvanceEveryThirtyFiveFramesAndStartAgainAfterFour) {
  LoadingModule& module = *Module();
  // Puts the counter at the start, so that frame 0 of the loop is the first frame of the first
  // text.
  module.i = 0;
  for (int frame = 0; frame < 2 * 140; ++frame) {
    game.Step();
    // Four texts of 35 frames make a round of 140. Frame 34 still shows text 0, frame 35 shows
    // text 1, frame 139 text 3, and frame 140 text 0 again. The loop runs two rounds to see the
    // restart.
    ASSERT_EQ(module.LoadingText->text(), module.textToShow[static_cast<std::size_t>((frame % 140) / 35)])
        << "frame " << frame;
  }
  EXPECT_EQ(module.i, 0);
}

TEST_F(LoadingIndicator, AFastPaceThatLeavesNoFramesKeepsThePlainText) {
  LoadingModule& module = *Module();
  module.speed = 12;
  // Fifty frames outlast the 35 of one text at the usual pace, so dots that still advanced would
  // show by now.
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
    // The dogs and the text colours are parallel lists: the place of the shown dog in one picks
    // the colour in the other, so both must stay in the same order.
    std::size_t index = 0;
    while (module.Dogs[index].get() != dog) ++index;
    EXPECT_EQ(module.LoadingText->color(), module.loadingTextColor[index]);
    EXPECT_FALSE(module.suggestionText->text().empty());
    chosen.insert(dog);
    // Switching the panel off and on is what makes a new showing, and with it a new choice of dog.
    module.gameObject().SetActive(false);
    EXPECT_FALSE(dog->activeSelf()) << "hiding the panel hides its figure";
    module.gameObject().SetActive(true);
  }
  // Twelve showings must bring up at least two different dogs.
  EXPECT_GT(chosen.size(), 1u);
  const auto colour = module.loadingTextColor[1];
  // The colour's bytes are scaled to the range 0 to 1: 0xC8 is 200, and 200 / 255 is about 0.784.
  EXPECT_NEAR(colour.r, 0xC8 / 255.0f, 1e-6);
  EXPECT_NEAR(colour.g, 0x7B / 255.0f, 1e-6);
  EXPECT_NEAR(colour.b, 0x25 / 255.0f, 1e-6);
}

TEST_F(LoadingIndicator, TheRingEmptiesInThreeSecondsThenRefillsTheOtherWay) {
  auto* icon = platform::Object::FindObjectOfType<LoadingIcon>();
  ASSERT_NE(icon, nullptr);
  platform::Image& ring = *icon->circle;
  // Starts from a full ring turning clockwise, whatever the scene had reached, so the frame counts
  // below have a fixed beginning.
  ring.SetFillAmount(1.0f);
  ring.SetFillClockwise(true);
  int turns = 0;
  bool clockwise = true;
  // Thirteen seconds hold four turns, at about 3, 6, 9 and 12 seconds, with a second to spare so
  // that a small drift does not lose the last one.
  for (int frame = 0; frame < 60 * 13; ++frame) {
    game.Step();
    ASSERT_GE(ring.fillAmount(), 0.0f);
    ASSERT_LE(ring.fillAmount(), 1.0f);
    if (ring.fillClockwise() != clockwise) {
      clockwise = ring.fillClockwise();
      // Checked on the frame the direction changes: after turning anticlockwise the ring must be
      // exactly empty, and after turning clockwise exactly full.
      EXPECT_EQ(ring.fillAmount(), clockwise ? 1.0f : 0.0f) << "turns only at an end";
      ++turns;
      if (turns == 1) {
        EXPECT_NEAR(frame, 3 * 60, 2) << "empty after three seconds";
      }
    }
  }
  EXPECT_EQ(turns, 4);
}

// The drawn extent of a figure: its parts', not its own box's.
platform::Rect Drawn(platform::GameObject& figure) {
  // Starts inside out, with the minimum far above the maximum, so the first part replaces both
  // corners. A figure without children returns it unchanged.
  platform::Rect drawn{glm::vec2(1e9f), glm::vec2(-1e9f)};
  for (int k = 0; k < figure.transform().childCount(); ++k) {
    platform::GameObject& part = figure.transform().GetChild(k)->gameObject();
    const platform::Rect rect = platform::RectLayout::Locate(part).screenRect();
    drawn.min = glm::min(drawn.min, rect.min);
    drawn.max = glm::max(drawn.max, rect.max);
    const platform::Rect inner = Drawn(part);
    // A part without children of its own gives back the inside-out box, which is recognised here
    // and left out.
    if (inner.min.x <= inner.max.x) {
      drawn.min = glm::min(drawn.min, inner.min);
      drawn.max = glm::max(drawn.max, inner.max);
    }
  }
  return drawn;
}

TEST(LoadingFigure, TheWalkingPuppyStandsInTheMiddleOfEveryShapeOfScreen) {
  struct Screen {
    int width;
    int height;
  };
  for (const Screen screen : {Screen{1280, 720}, Screen{1024, 768}, Screen{2560, 1080}}) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    // Each screen gets a game of its own, because the size has to be set before the start-up lays
    // the scene out.
    GameHarness game{[](Settings& s) { s.offline = true; }};
    game.SetScreenSize(screen.width, screen.height);
    game.Start();
    ASSERT_TRUE(game.RunUntil([] { return platform::Object::FindObjectOfType<LoadingModule>() != nullptr; }, 10));
    game.Step(2);
    platform::GameObject* dog = platform::Object::FindObjectOfType<LoadingModule>()->ShownDog();
    ASSERT_NE(dog, nullptr);
    // The figure's own box could be centred while its drawing is not, so the parts are measured.
    // At 1024x768 their middle must come within 2 of x = 512.
    const platform::Rect drawn = Drawn(*dog);
    // Within two pixels: the legs' trot swings them a little either way.
    EXPECT_NEAR(drawn.center().x, static_cast<float>(screen.width) / 2, 2.0f)
        << "drawn from " << drawn.min.x << " to " << drawn.max.x;
  }
}

}  // namespace
