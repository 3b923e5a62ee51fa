/*
 * Checks where row, column and grid layout groups put their children, and what happens when a
 * child is inactive, scaled or the group is switched off. Tests add a group to a fixed panel, set
 * it up, create children and compare canvas rectangles. No frame is stepped: RectOf works out the
 * position when asked, so a changed setting shows in the next comparison. Heights grow upwards, so
 * the first row has the largest y.
 */
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/VerticalLayoutGroup.h"

#include "support/LogCapture.h"

#include "UiTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

// A 400x200 panel whose lower-left corner is at the canvas origin, so child rects read directly.
class LayoutGroupTest : public UiTest {
 protected:
  // Anchors, pivot and position are all zero, which pins the lower-left corner to (0, 0); the last
  // value is the size.
  GameObject& Panel() {
    return Widget("panel", canvas,
                  {glm::vec2(0.0f), glm::vec2(0.0f), glm::vec2(0.0f), glm::vec2(0.0f), glm::vec2(400.0f, 200.0f)});
  }
  // Children are named item0, item1 and so on from the count before each is added, and the
  // returned order is the sibling order that the groups follow.
  std::vector<GameObject*> Children(GameObject& parent, std::vector<glm::vec2> sizes) {
    std::vector<GameObject*> children;
    for (const glm::vec2 size : sizes) {
      children.push_back(&Widget("item" + std::to_string(children.size()), parent, {.sizeDelta = size}));
    }
    return children;
  }

  GameObject& canvas = MakeCanvas();
};

TEST_F(LayoutGroupTest, ARowPlacesActiveChildrenLeftToRightAndClosesUpOverAnInactiveOne) {
  GameObject& panel = Panel();
  auto& row = panel.AddComponent<HorizontalLayoutGroup>();
  // Padding leaves an area 380 wide and 160 high, from 20 to 180 up, whose middle line is at 100.
  // The first child, 100 high, therefore runs from 50 to 150.
  row.SetPadding({.left = 10.0f, .right = 10.0f, .top = 20.0f, .bottom = 20.0f});
  row.SetSpacing(5.0f);
  row.SetChildAlignment(Alignment::MiddleLeft);
  const auto items = Children(panel, {{100.0f, 100.0f}, {50.0f, 40.0f}, {100.0f, 60.0f}});

  ExpectRect(RectOf(*items[0]), {10.0f, 50.0f}, {110.0f, 150.0f});
  // Starts at 10 + 100 + 5 = 115, and its height of 40 is centred on 100.
  ExpectRect(RectOf(*items[1]), {115.0f, 80.0f}, {165.0f, 120.0f});
  ExpectRect(RectOf(*items[2]), {170.0f, 70.0f}, {270.0f, 130.0f});

  // An inactive child takes neither width nor spacing, so the third moves to 115, where the second
  // began.
  items[1]->SetActive(false);
  ExpectRect(RectOf(*items[2]), {115.0f, 70.0f}, {215.0f, 130.0f});

  // Centred, the row as a whole sits in the middle: 205 wide inside 380.
  row.SetChildAlignment(Alignment::MiddleCenter);
  // The two active children and one gap take 100 + 5 + 100 = 205. Half of the remaining 175 is
  // 87.5, and the left padding of 10 makes 97.5.
  ExpectRect(RectOf(*items[0]), {97.5f, 50.0f}, {197.5f, 150.0f});
}

TEST_F(LayoutGroupTest, AColumnRunsTopToBottom) {
  GameObject& panel = Panel();
  auto& column = panel.AddComponent<VerticalLayoutGroup>();
  column.SetSpacing(10.0f);
  column.SetChildAlignment(Alignment::UpperCenter);
  const auto items = Children(panel, {{100.0f, 50.0f}, {200.0f, 30.0f}});
  // The first child hangs from the top edge at 200 and is centred by (400 - 100) / 2 = 150.
  ExpectRect(RectOf(*items[0]), {150.0f, 150.0f}, {250.0f, 200.0f});
  // The top is the first child's bottom, 150, less the spacing of 10; each child is centred by its
  // own width.
  ExpectRect(RectOf(*items[1]), {100.0f, 110.0f}, {300.0f, 140.0f});
}

// One choice of start corner and axis with the cells expected for it. The cell size is not stored,
// since it is the same for all cases.
struct GridCase {
  const char* label;
  GridLayoutGroup::Corner corner;
  GridLayoutGroup::Axis axis;
  // Lower-left corners of the five cells, in sibling order.
  std::vector<glm::vec2> corners;
};

TEST_F(LayoutGroupTest, AGridFillsCellsFromItsStartCornerAlongItsStartAxis) {
  using Corner = GridLayoutGroup::Corner;
  using Axis = GridLayoutGroup::Axis;
  // Two columns of 100x50 cells, 10 apart, in the upper-left of the panel; three rows.
  const GridCase cases[] = {
      {"upper left, by rows", Corner::UpperLeft, Axis::Horizontal, {{0, 150}, {110, 150}, {0, 90}, {110, 90}, {0, 30}}},
      {"upper right, by rows",
       Corner::UpperRight,
       Axis::Horizontal,
       {{110, 150}, {0, 150}, {110, 90}, {0, 90}, {110, 30}}},
      {"lower left, by rows", Corner::LowerLeft, Axis::Horizontal, {{0, 30}, {110, 30}, {0, 90}, {110, 90}, {0, 150}}},
      {"upper left, by columns",
       Corner::UpperLeft,
       Axis::Vertical,
       {{0, 150}, {0, 90}, {0, 30}, {110, 150}, {110, 90}}},
  };
  // The block of cells is 210 wide and 170 high and stays put in all cases, with row bottoms at
  // 150, 90 and 30. Corner and axis only decide which cell a child gets: from the upper right by
  // rows, the fifth child takes (110, 30) and leaves (0, 30) empty.
  GameObject& panel = Panel();
  auto& grid = panel.AddComponent<GridLayoutGroup>();
  grid.SetCellSize({100.0f, 50.0f});
  grid.SetSpacing({10.0f, 10.0f});
  grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  grid.SetConstraintCount(2);
  // The children's own size of 30 must have no effect, because the grid gives them the cell size.
  const auto items = Children(panel, std::vector<glm::vec2>(5, glm::vec2(30.0f)));
  for (const GridCase& c : cases) {
    SCOPED_TRACE(c.label);
    grid.SetStartCorner(c.corner);
    grid.SetStartAxis(c.axis);
    // One child located alone and every child placed at once, as the canvas draws them, agree.
    const auto placed = RectLayout::Children(panel, RectLayout::Locate(panel));
    // An assert and not an expect, because the loop below indexes both lists and would run past
    // the end if the counts differed.
    ASSERT_EQ(placed.size(), items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
      ExpectRect(RectOf(*items[i]), c.corners[i], c.corners[i] + glm::vec2(100.0f, 50.0f));
      ExpectRect(placed[i].second.canvasRect(), c.corners[i], c.corners[i] + glm::vec2(100.0f, 50.0f));
    }
  }
}

TEST_F(LayoutGroupTest, AFlexibleGridFitsAsManyColumnsAsTheWidthHolds) {
  GameObject& panel = Panel();
  // No constraint is set, so the column count comes from the panel's width and the cell size.
  auto& grid = panel.AddComponent<GridLayoutGroup>();
  grid.SetCellSize({130.0f, 40.0f});
  grid.SetSpacing({20.0f, 0.0f});
  const auto items = Children(panel, std::vector<glm::vec2>(4, glm::vec2(30.0f)));
  // 400 holds two cells and a gap (280) but not three (430).
  ExpectRect(RectOf(*items[1]), {150.0f, 160.0f}, {280.0f, 200.0f});
  // The third child starts the second row. The vertical spacing is 0, so its top is the first
  // row's bottom, 200 - 40 = 160.
  ExpectRect(RectOf(*items[2]), {0.0f, 120.0f}, {130.0f, 160.0f});
}

TEST_F(LayoutGroupTest, APlacedChildStillScalesAboutItsPivotAndADisabledGroupLeavesTheAnchors) {
  GameObject& panel = Panel();
  auto& grid = panel.AddComponent<GridLayoutGroup>();
  grid.SetCellSize({100.0f, 100.0f});
  const auto items = Children(panel, {glm::vec2(30.0f)});
  items[0]->transform().SetLocalScale(glm::vec3(0.5f));
  // The cell spans 0 to 100 across and 100 to 200 up. Half scale about its centre at (50, 150)
  // leaves 25 on each side of that point.
  ExpectRect(RectOf(*items[0]), {25.0f, 125.0f}, {75.0f, 175.0f});

  grid.SetEnabled(false);
  items[0]->transform().SetLocalScale(glm::vec3(1.0f));
  // Without the grid the child returns to its own anchors: 30 by 30 about the panel's centre at
  // (200, 100).
  ExpectRect(RectOf(*items[0]), {185.0f, 85.0f}, {215.0f, 115.0f});
}

TEST_F(LayoutGroupTest, AGridRefusesFewerThanOneColumn) {
  testsupport::LogCapture log;
  auto& grid = Panel().AddComponent<GridLayoutGroup>();
  grid.SetConstraintCount(0);
  // The refused value leaves the count it had before; the 2 here is the starting value, as nothing
  // else has set one.
  EXPECT_EQ(grid.constraintCount(), 2);
  EXPECT_TRUE(log.Contains("at least one column or row"));
}

}  // namespace
}  // namespace platform
