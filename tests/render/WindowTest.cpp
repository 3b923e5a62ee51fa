#include "platform/render/Window.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct PointCase {
  const char* name;
  glm::vec2 mouse;
  glm::ivec2 window;
  glm::ivec2 drawable;
  glm::vec2 screen;
};

void PrintTo(const PointCase& c, std::ostream* os) { *os << c.name; }

class ToScreenPoint : public ::testing::TestWithParam<PointCase> {};

// SDL counts rows from the top; the game's screen points count pixels up from the bottom.
TEST_P(ToScreenPoint, FlipsRowsAndScalesToPixels) {
  const PointCase& c = GetParam();
  EXPECT_EQ(platform::Window::ToScreenPoint(c.mouse, c.window, c.drawable), c.screen);
}

INSTANTIATE_TEST_SUITE_P(
    Points, ToScreenPoint,
    ::testing::Values(PointCase{"top_left_pixel", {0, 0}, {1280, 720}, {1280, 720}, {0.5f, 719.5f}},
                      PointCase{"bottom_right_pixel", {1279, 719}, {1280, 720}, {1280, 720}, {1279.5f, 0.5f}},
                      PointCase{"high_density", {100, 100}, {1280, 720}, {2560, 1440}, {201, 1239}},
                      PointCase{"minimised", {10, 10}, {0, 0}, {0, 0}, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// A double tap on a touch screen reaches the game as a second touch with tap count 2.
TEST(NextTapCount, CountsQuickNearbyTapsAndStartsAgainOtherwise) {
  platform::Window::TapRun run;
  struct Step {
    unsigned ms;
    glm::vec2 position;
    int count;
  };
  const Step steps[] = {
      {1000, {500, 500}, 1},  // first tap
      {1200, {510, 495}, 2},  // quick and near
      {1450, {520, 500}, 3},  // a run can go on
      {2000, {520, 500}, 1},  // too late
      {2100, {900, 500}, 1},  // too far
  };
  for (const Step& step : steps) EXPECT_EQ(platform::Window::NextTapCount(run, step.ms, step.position), step.count) << step.ms;
}

}  // namespace
