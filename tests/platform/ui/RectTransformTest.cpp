/*
 * Checks the arithmetic that turns anchors, pivot, position and size into rectangles, first within
 * a parent and then on the screen. A rectangle is found from the parent's rectangle, then moved
 * and scaled by the object's transform, and children inherit the result; the canvas scale finally
 * turns canvas units into pixels. Expected values are lower-left and upper-right corners with y
 * growing upwards. The screen size is shared by the canvases of the live engine, not kept by one
 * canvas.
 */
#include "platform/ui/RectTransform.h"

#include "platform/ui/Canvas.h"

#include "support/LogCapture.h"

#include "UiTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace platform {
namespace {

using RectTransformTest = UiTest;

// A placing, given as lower anchor, upper anchor, pivot, anchored position and size delta, with
// the canvas corners it should produce.
struct AnchorCase {
  const char* label;
  Placing placing;
  glm::vec2 min;
  glm::vec2 max;
};

TEST_F(RectTransformTest, AnchorsPivotPositionAndSizeDeltaPlaceTheRectInsideTheCanvas) {
  // The size delta is added to the distance between the anchors. With both anchors in one point it
  // is the size itself; stretched over 1920 with a delta of -100 the width is 1820, so the
  // rectangle runs from 50 to 1870. The pivot then says which point of the rectangle sits at the
  // anchored position, as in the first case: 960 - 0.5 * 200 = 860.
  const AnchorCase cases[] = {
      {"centred",
       {glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(200.0f, 100.0f)},
       {860.0f, 490.0f},
       {1060.0f, 590.0f}},
      {"lower-left corner, pivot at its own corner",
       {glm::vec2(0.0f), glm::vec2(0.0f), glm::vec2(0.0f), glm::vec2(10.0f, 20.0f), glm::vec2(100.0f, 50.0f)},
       {10.0f, 20.0f},
       {110.0f, 70.0f}},
      {"upper-right corner, pulled in",
       {glm::vec2(1.0f), glm::vec2(1.0f), glm::vec2(1.0f), glm::vec2(-30.0f, -40.0f), glm::vec2(100.0f, 50.0f)},
       {1790.0f, 990.0f},
       {1890.0f, 1040.0f}},
      {"stretched with a margin of 50 all round",
       {glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(-100.0f)},
       {50.0f, 50.0f},
       {1870.0f, 1030.0f}},
      {"a bar across the top, 120 high",
       {glm::vec2(0.0f, 1.0f), glm::vec2(1.0f, 1.0f), glm::vec2(0.5f, 1.0f), glm::vec2(0.0f), glm::vec2(0.0f, 120.0f)},
       {0.0f, 960.0f},
       {1920.0f, 1080.0f}},
      {"the alert panel parked above the screen",
       {glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.0f, 1200.0f), glm::vec2(800.0f, 500.0f)},
       {560.0f, 1490.0f},
       {1360.0f, 1990.0f}},
  };
  GameObject& canvas = MakeCanvas();
  for (const AnchorCase& c : cases) {
    SCOPED_TRACE(c.label);
    // All the widgets share one canvas and stay there, which is fine because siblings do not
    // affect each other without a layout group.
    ExpectRect(RectOf(Widget(c.label, canvas, c.placing)), c.min, c.max);
  }
}

TEST_F(RectTransformTest, ChildrenAreLaidOutInsideTheirParentAndFollowItsOffsetAndScale) {
  GameObject& canvas = MakeCanvas();
  GameObject& panel = Widget("panel", canvas, {.sizeDelta = glm::vec2(400.0f, 200.0f)});
  // Anchored by its upper-right corner to that of the panel, which spans 760 to 1160 across and
  // 440 to 640 up.
  GameObject& corner = Widget(
      "corner", panel, {glm::vec2(1.0f), glm::vec2(1.0f), glm::vec2(1.0f), glm::vec2(0.0f), glm::vec2(100.0f, 50.0f)});
  ExpectRect(RectOf(corner), {1060.0f, 590.0f}, {1160.0f, 640.0f});

  // A punch scales the panel about its pivot, and its children with it.
  panel.transform().SetLocalScale(glm::vec3(0.5f));
  ExpectRect(RectOf(panel), {860.0f, 490.0f}, {1060.0f, 590.0f});
  // The child keeps its corner on the panel's new corner, (1060, 590), and halves to 50 by 25.
  ExpectRect(RectOf(corner), {1010.0f, 565.0f}, {1060.0f, 590.0f});

  // A transform move shifts the widget in canvas units on top of its anchored place.
  panel.transform().SetLocalPosition(glm::vec3(100.0f, -50.0f, 0.0f));
  // The half scale is still in force, but the move is not halved: the corner goes from 1010 to
  // 1110 across and from 565 to 515 up.
  ExpectRect(RectOf(corner), {1110.0f, 515.0f}, {1160.0f, 540.0f});
}

TEST_F(RectTransformTest, ScalingAWidgetUsesItsOwnPivot) {
  GameObject& canvas = MakeCanvas();
  GameObject& button = Widget(
      "button", canvas, {glm::vec2(0.0f), glm::vec2(0.0f), glm::vec2(0.0f), glm::vec2(100.0f), glm::vec2(200.0f)});
  button.transform().SetLocalScale(glm::vec3(0.8f));
  // The pivot is the lower-left corner, so that point stays at 100 and the size becomes 200 * 0.8
  // = 160. Scaling about the centre would have given 120 to 280.
  ExpectRect(RectOf(button), {100.0f, 100.0f}, {260.0f, 260.0f});
}

// A screen size and match value with the expected scale. Match 0 follows the width, 1 follows the
// height, and values between blend the two ratios.
struct ScreenCase {
  const char* label;
  int width;
  int height;
  float match;
  float scale;
};

TEST_F(RectTransformTest, TheCanvasScalesToTheScreenByTheChosenMatch) {
  // The last case tells the kinds of blend apart. Its ratios are 2 across and 0.5 up; multiplied
  // with equal weight they cancel to 1, while a plain average would give 1.25.
  const ScreenCase cases[] = {
      {"reference screen", 1920, 1080, 0.0f, 1.0f},
      {"twice the reference", 3840, 2160, 0.0f, 2.0f},
      {"wide phone, matching width", 2400, 1080, 0.0f, 1.25f},
      {"wide phone, matching height", 2400, 1080, 1.0f, 1.0f},
      {"twice as wide and half as high, blended", 3840, 540, 0.5f, 1.0f},
  };
  GameObject& root = MakeCanvas();
  Canvas& canvas = *root.GetComponent<Canvas>();
  GameObject& full = Widget("full", root, kStretch);
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(c.label);
    // The canvas and widget are reused, so each case must set both the screen size and the match,
    // or it would inherit them from the case before.
    Canvas::SetScreenSize(c.width, c.height);
    canvas.SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f);
    // Whatever the scale, a stretched widget covers the screen pixel for pixel.
    ExpectRect(full.GetComponent<RectTransform>()->screenRect(), {0.0f, 0.0f},
               {static_cast<float>(c.width), static_cast<float>(c.height)});
  }
}

TEST_F(RectTransformTest, AScreenSizeBelongsToItsEngine) {
  testsupport::LogCapture log;
  // One side of zero is enough to refuse the whole size, so the height of 720 is not taken over
  // either and the default stands.
  Canvas::SetScreenSize(0, 720);
  EXPECT_TRUE(log.Contains("SetScreenSize refused 0x720"));
  EXPECT_EQ(Canvas::screenSize(), Canvas::kDefaultScreenSize);

  Canvas::SetScreenSize(1280, 720);
  EXPECT_EQ(Canvas::screenSize(), glm::vec2(1280.0f, 720.0f));
}

// A plain TEST without the fixture, so the test itself decides when an engine is alive.
TEST(ScreenLifetimeTest, ANewEngineStartsAtTheDefaultScreenEvenAtTheSameAddress) {
  auto first = std::make_unique<Engine>();
  Canvas::SetScreenSize(800, 600);
  first.reset();
  // With no engine left, the default is reported and not the 800 by 600 of the one just destroyed.
  // A size that outlived its engine would show here and again after the second is built.
  EXPECT_EQ(Canvas::screenSize(), Canvas::kDefaultScreenSize);
  Engine second;
  EXPECT_EQ(Canvas::screenSize(), Canvas::kDefaultScreenSize);
}

TEST_F(RectTransformTest, AnObjectWithoutARectTransformFillsItsParent) {
  GameObject& canvas = MakeCanvas();
  GameObject& panel = Widget("panel", canvas, {.sizeDelta = glm::vec2(400.0f, 200.0f)});
  // Created without the Widget helper, so it has no RectTransform and passes its parent's
  // rectangle on unchanged. The stretched label below it then matches the panel exactly.
  GameObject& group = scene().CreateGameObject("group", &panel.transform());
  GameObject& label = Widget("label", group, kStretch);
  ExpectRect(RectOf(label), {760.0f, 440.0f}, {1160.0f, 640.0f});
}

}  // namespace
}  // namespace platform
