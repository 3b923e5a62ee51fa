/*
 * Checks how an interface root is scaled to the screen's shape. Each test sets a screen size,
 * builds a root with the fit on it, steps a frame and reads the root's local scale. The scale
 * comes from a table of aspect thresholds, and is 1 when no threshold is reached. Screen size and
 * application settings are static, so the fixture resets them around each test.
 */
#include "shell/ScreenResolutionFixWithScale.h"

#include "platform/core/Application.h"
#include "platform/engine/BuildScope.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Canvas.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using Entry = ScreenResolutionFixWithScale::WeirdAspects;

struct FitCase {
  const char* name;
  float aspect;
  std::optional<std::vector<Entry>> table;  // the default one when not given
  float scale;
};

void PrintTo(const FitCase& c, std::ostream* out) { *out << c.name; }

// TEST_P and TEST_F share this fixture. GetParam is valid only in the former, so Fit takes its
// aspect and table as arguments.
class ScreenFit : public ::testing::TestWithParam<FitCase> {
 protected:
  ScreenFit() { platform::Application::Reset(); }
  ~ScreenFit() override {
    platform::Canvas::SetScreenSize(1920, 1080);
    platform::Application::Reset();
  }

  // The screen `aspect` wide for a height of 1000 pixels, and the fit on its interface root.
  platform::GameObject& Fit(float aspect, const std::optional<std::vector<Entry>>& table) {
    // Rounds to whole pixels: 16 / 9 gives 1778. A product a hair under 2200 would otherwise be
    // cut to 2199 and miss the 2.2 threshold.
    platform::Canvas::SetScreenSize(static_cast<int>(aspect * 1000.0f + 0.5f), 1000);
    const platform::BuildScope building(engine);
    platform::GameObject& root = engine.scenes().GetActiveScene().CreateGameObject("Hud");
    auto& fit = root.AddComponent<ScreenResolutionFixWithScale>();
    fit.screenRectTransform = root;
    // Replaced before the scope closes, so the first fit already uses the case's own table.
    if (table) fit.weirdAspects = *table;
    return root;
  }

  platform::Engine engine;
};

TEST_P(ScreenFit, TheLargestThresholdNotAboveTheAspectDecides) {
  platform::GameObject& root = Fit(GetParam().aspect, GetParam().table);
  engine.Step(1.0 / 60);
  EXPECT_FLOAT_EQ(root.transform().localScale().x, GetParam().scale);
  EXPECT_FLOAT_EQ(root.transform().localScale().y, GetParam().scale);
}

// At 3.56 the unordered table passes both thresholds and the larger, 3.0, gives 0.5. Of two equal
// thresholds the later entry wins, so 0.7; sorting the table must therefore be stable.
INSTANTIATE_TEST_SUITE_P(
    Aspects, ScreenFit,
    ::testing::Values(FitCase{"SixteenByNine", 16.0f / 9, std::nullopt, 1.0f},
                      FitCase{"JustUnderTwoPointTwo", 2.199f, std::nullopt, 1.0f},
                      FitCase{"ExactlyTwoPointTwo", 2.2f, std::nullopt, 0.8f},
                      FitCase{"TwentyOneByNine", 2.4f, std::nullopt, 0.8f},
                      FitCase{"ThreeAndWider", 3.56f, std::nullopt, 0.47f},
                      FitCase{"AnEmptyTable", 3.56f, std::vector<Entry>{}, 1.0f},
                      FitCase{"OutOfOrder", 3.56f, std::vector<Entry>{{3.0f, 0.5f}, {2.0f, 0.9f}}, 0.5f},
                      FitCase{"EqualAspectsKeepTheirOrder", 2.5f, std::vector<Entry>{{2.0f, 0.9f}, {2.0f, 0.7f}}, 0.7f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenFit, OnTheDesktopTheFitFollowsTheWindowsShape) {
  platform::Application::SetResizableWindow(true);
  platform::GameObject& root = Fit(16.0f / 9, std::nullopt);
  engine.Step(1.0 / 60);
  EXPECT_FLOAT_EQ(root.transform().localScale().x, 1.0f);
  // The aspect becomes 2.4, which passes 2.2, and the next frame has to apply 0.8.
  platform::Canvas::SetScreenSize(2400, 1000);
  engine.Step(1.0 / 60);
  EXPECT_FLOAT_EQ(root.transform().localScale().x, 0.8f);
}

// The window is not marked resizable, so the same change to 2.4 leaves the first scale of 1 in
// place.
TEST_F(ScreenFit, ElsewhereTheFitIsMadeOnce) {
  platform::GameObject& root = Fit(16.0f / 9, std::nullopt);
  engine.Step(1.0 / 60);
  platform::Canvas::SetScreenSize(2400, 1000);
  engine.Step(1.0 / 60);
  EXPECT_FLOAT_EQ(root.transform().localScale().x, 1.0f);
}

}  // namespace
