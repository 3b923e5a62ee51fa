/*
 * Works out the pixel size at which a Text is drawn in a given box and compares it with sizes
 * counted by hand. Each case sets up a Text in a fresh engine, places it in a canvas box, and asks
 * TextFit for the size through the path for labels or the one for input fields. The fixed glyph
 * metrics make the widths and heights plain arithmetic. The interface scale is shared by all
 * texts, so it must be set before the size is asked for.
 */
#include "platform/render/TextFit.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace platform {
namespace {

// Every glyph half a pixel wide per pixel of size, a line 1.25 of it high.
class MonospaceMetrics : public FontMetrics {
 public:
  float Advance(char32_t) const override { return 0.5f; }
  float ascent() const override { return 0.8f; }
  float lineHeight() const override { return 1.25f; }
};

struct FitCase {
  const char* name;
  std::string text;
  float fontSize;
  float autoMin;  // 0: no auto-size
  float autoMax;
  float interfaceScale;
  glm::vec2 box;        // in canvas units, drawn at one pixel a unit
  float parentScale;    // the text's own scale in its canvas
  // A field is bounded by its height and not by its text: 16 glyphs at 30 px need 240 px, yet the
  // 200 px box still gives 30. A height of 30 gives 30 / 1.25 = 24.
  bool field;
  float expectedPixels;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class TextFitSizes : public ::testing::TestWithParam<FitCase> {
 protected:
  // A new engine for each case also puts the shared interface scale back to 1, so no case inherits
  // it from the one before.
  Engine engine;
  MonospaceMetrics metrics;
};

// The scale sets the wish and the box the limit, but the limit never goes below the text's own
// size: 20 * 1.5 = 30 shrinks to 25 for eight glyphs in 100 px, while a 30 px text stays at 30
// there.
TEST_P(TextFitSizes, GrowWithTheScaleAndShrinkBackOnlyAsFarAsTheirBoxNeeds) {
  const FitCase& c = GetParam();
  Text& text = engine.scenes().GetActiveScene().CreateGameObject("Label").AddComponent<Text>();
  text.SetText(c.text);
  text.SetFontSize(c.fontSize);
  if (c.autoMin > 0) {
    text.SetAutoSize(true);
    text.SetAutoSizeRange(c.autoMin, c.autoMax);
  }
  Text::SetInterfaceScale(c.interfaceScale);
  // The box stays in canvas units, and the text's own scale goes in through the frame: 0.7 gives
  // 20 * 0.7 = 14, whereas 1.2 leaves 20.
  const RectPlacement placement{.layout = Rect{{0, 0}, c.box},
                                .frame = RectFrame{.scale = glm::vec2(c.parentScale)},
                                .pixelsPerUnit = 1.0f};
  const Rect box = TextFit::Box(text, placement);
  const float pixels = c.field ? TextFit::FieldPixelSize(text, metrics, box, placement)
                               : TextFit::PixelSize(text, TextLayout::DecodeUtf8(c.text), metrics, box, placement);
  EXPECT_FLOAT_EQ(pixels, c.expectedPixels);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextFitSizes,
    ::testing::Values(
        FitCase{"unscaled", "abcd", 20, 0, 0, 1.0f, {400, 100}, 1, false, 20},
        FitCase{"room_at_125", "abcd", 20, 0, 0, 1.25f, {400, 100}, 1, false, 25},
        FitCase{"room_at_150", "abcd", 20, 0, 0, 1.5f, {400, 100}, 1, false, 30},
        // Eight glyphs in 100 px: 25 px is the widest that fits.
        FitCase{"too_wide_at_150_shrinks_to_fit", "abcdefgh", 20, 0, 0, 1.5f, {100, 100}, 1, false, 25},
        // 45 px lines in a 40 px box: 32 px is the tallest line that fits.
        FitCase{"too_tall_at_150_shrinks_to_fit", "ab", 30, 0, 0, 1.5f, {400, 40}, 1, false, 32},
        FitCase{"never_below_its_own_size", "abcdefgh", 30, 0, 0, 1.5f, {100, 100}, 1, false, 30},
        FitCase{"auto_size_range_grows", "abcd", 20, 10, 20, 1.5f, {400, 100}, 1, false, 30},
        FitCase{"auto_size_still_fits", "abcdefgh", 20, 10, 20, 1.5f, {100, 100}, 1, false, 25},
        FitCase{"a_parent_set_back_shrinks_it", "abcd", 20, 0, 0, 1.0f, {400, 100}, 0.7f, false, 14},
        FitCase{"a_grown_parent_leaves_it", "abcd", 20, 0, 0, 1.0f, {400, 100}, 1.2f, false, 20},
        FitCase{"field_grows_with_room", "name@example.com", 20, 0, 0, 1.5f, {200, 60}, 1, true, 30},
        FitCase{"field_keeps_inside_its_height", "name@example.com", 20, 0, 0, 1.5f, {200, 30}, 1, true, 24}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextInterfaceScale, RefusesScalesOutsideItsRangeAndStartsAtOneInANewEngine) {
  {
    Engine engine;
    Text::SetInterfaceScale(1.5f);
    // A refused value is dropped, not clamped to the nearest allowed one, so 1.5 survives both
    // calls.
    Text::SetInterfaceScale(0.0f);
    Text::SetInterfaceScale(9.0f);
    EXPECT_FLOAT_EQ(Text::interfaceScale(), 1.5f);
  }
  // Built after the first engine has gone out of scope. The scale is static, so it would still be
  // 1.5 if a new engine did not reset it.
  Engine next;
  EXPECT_FLOAT_EQ(Text::interfaceScale(), 1.0f);
}

}  // namespace
}  // namespace platform
