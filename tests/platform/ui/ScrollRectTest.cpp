/*
 * Drives a scrolling list through a real engine with simulated pointer and wheel input, then
 * compares its offset, its bounds and the button clicks it let through. The fixture builds canvas,
 * masked view, scroll component and grid of buttons in that order, because each step needs the
 * object made before it. Input goes to the static EventSystem, and a frame is stepped after it
 * before the tests read the result. Y grows upwards on the screen while the offset grows as the
 * content moves up, so an upward drag raises the offset.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectMask.h"

#include "UiTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

constexpr glm::vec2 kCentre{960.0f, 540.0f};

// A 400x400 viewport in the middle of the screen with a grid of 100x100 buttons, four a row.
class ScrollList : public UiTest {
 protected:
  // The content is anchored to the top edge across the full width of the view, with its pivot on
  // top, so added rows extend downwards. Twenty buttons make five rows, 500 high in a view of 400.
  // The closing frame gives the engine a step before a test body reads sizes.
  explicit ScrollList(int buttons = 20) {
    GameObject& grid = Widget("Content", view, {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1},
                                                .sizeDelta = {0, 0}});
    auto& layout = grid.AddComponent<GridLayoutGroup>();
    layout.SetCellSize({100, 100});
    list.content = *grid.GetComponent<RectTransform>();
    for (int k = 0; k < buttons; ++k) {
      GameObject& cell = Picture("Item" + std::to_string(k), grid);
      cell.AddComponent<Button>().onClick.Subscribe([this, k] { clicks.push_back(k); });
    }
    StepFrames();
  }

  // Moves in equal parts with a frame after each, so 60 units in 5 steps arrive as 12 a frame. The
  // last move already reaches the target, and the release happens there.
  void Drag(glm::vec2 from, glm::vec2 to, int steps = 5) {
    EventSystem::PointerDown(from);
    StepFrames();
    for (int k = 1; k <= steps; ++k) {
      EventSystem::PointerMove(from + (to - from) * (static_cast<float>(k) / steps));
      StepFrames();
    }
    EventSystem::PointerUp(to);
    StepFrames();
  }

  GameObject& canvas = MakeCanvas();
  // Members initialise in the order they are declared, so this must stay after canvas and before
  // list, which adds its component to the finished view.
  GameObject& view = [this]() -> GameObject& {
    GameObject& v = Picture("View", canvas, {.sizeDelta = {400, 400}});
    v.AddComponent<RectMask>();
    return v;
  }();
  ScrollRect& list = view.AddComponent<ScrollRect>();
  std::vector<int> clicks;
};

TEST_F(ScrollList, ItScrollsAsFarAsItsContentAndNoFurther) {
  EXPECT_FLOAT_EQ(list.maxOffset(), 100.0f) << "five rows of 100 in a view of 400";
  list.SetOffset(500);
  EXPECT_FLOAT_EQ(list.offset(), 100.0f);
  list.SetOffset(-20);
  EXPECT_FLOAT_EQ(list.offset(), 0.0f);
}

TEST_F(ScrollList, ADragMovesTheListAndClicksNothingWhileAPressInPlaceClicks) {
  list.decelerationRate = 0;  // no glide after the release
  // 60 is below the limit of 100, so clamping cannot hide a wrong distance.
  Drag(kCentre, kCentre + glm::vec2(0, 60));
  EXPECT_NEAR(list.offset(), 60.0f, 0.5f) << "the content follows the finger up";
  EXPECT_TRUE(clicks.empty()) << "a drag is no tap";

  // The point (810, 690) is inside the view, which spans 760 to 1160 across and 340 to 740 up, so
  // the mask lets the press through. Half the threshold keeps the move too short to count as a
  // drag.
  const glm::vec2 item = kCentre + glm::vec2(-150, 150);
  Drag(item, item + glm::vec2(kDragThreshold * 0.5f, 0), 1);
  EXPECT_EQ(clicks.size(), 1u) << "a press that barely moves is still a tap";
}

TEST_F(ScrollList, WhatTheMaskCutsOffIsNeitherHitNorClickable) {
  // Item19 sits in the fifth row. With the top of the content at 740, that row spans 340 down to
  // 240, just under the lower edge of the view.
  GameObject& hidden = list.content->transform().GetChild(19)->gameObject();
  const glm::vec2 below = RectOf(hidden).center();
  ASSERT_LT(below.y, kCentre.y - 200) << "the last row lies below the view";
  EXPECT_NE(EventSystem::Raycast(below), &hidden);
  list.ScrollIntoView(hidden);
  StepFrames();
  EXPECT_FLOAT_EQ(list.offset(), 100.0f);
  // The rectangle is read again because scrolling by 100 has moved the button up.
  EXPECT_EQ(EventSystem::Raycast(RectOf(hidden).center()), &hidden);
}

TEST_F(ScrollList, AFlickGlidesOnAndComesToRest) {
  // 40 leaves another 60 to travel before the limit, so there is room for a glide to show.
  Drag(kCentre, kCentre + glm::vec2(0, 40), 2);
  const float released = list.offset();
  StepFrames(120);
  EXPECT_GT(list.offset(), released) << "it glides on after the release";
  const float settled = list.offset();
  StepFrames(30);
  EXPECT_FLOAT_EQ(list.offset(), settled) << "and stops";
}

TEST_F(ScrollList, TheWheelStepsTheList) {
  list.scrollSensitivity = 30;
  // Two notches at 30 each give 60. The five notches back would give -90, which is held at 0.
  EventSystem::Scroll(kCentre, {0, -2});
  StepFrames();
  EXPECT_FLOAT_EQ(list.offset(), 60.0f) << "two notches towards the player scroll down the list";
  EventSystem::Scroll(kCentre, {0, 5});
  StepFrames();
  EXPECT_FLOAT_EQ(list.offset(), 0.0f);
}

TEST_F(ScrollList, ADragTellsWhenItBeginsAndEnds) {
  std::vector<bool> told;
  list.onScrolling.Subscribe([&told](bool scrolling) { told.push_back(scrolling); });
  Drag(kCentre, kCentre + glm::vec2(0, 50));
  // The exact match also shows that the five moves in between announce nothing more.
  EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

class ShortList : public ScrollList {
 protected:
  ShortList() : ScrollList(3) {}
};

// Three buttons fill one row of 100 in a view of 400. The limit is then 0, not -300, and the drag
// has nowhere to go.
TEST_F(ShortList, AListThatFitsDoesNotScroll) {
  EXPECT_FLOAT_EQ(list.maxOffset(), 0.0f);
  Drag(kCentre, kCentre + glm::vec2(0, 80));
  EXPECT_FLOAT_EQ(list.offset(), 0.0f);
}

}  // namespace
}  // namespace platform
