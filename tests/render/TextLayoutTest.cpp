/*
 * Checks the steps that turn a UTF-8 string into placed lines of text: decoding, wrapping to a
 * width, aligning the block in a box, and searching for the largest size that fits. Wrap yields
 * lines with their glyphs and widths, and Place then writes an origin into those same lines, so it
 * has to come second. Fits gives the yes or no that LargestFitting searches with. Fixed glyph
 * metrics let each expected number be counted by hand.
 */
#include "platform/render/TextLayout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using platform::Alignment;
using platform::Rect;
using platform::TextLayout;
using platform::TextLine;

// Every glyph half a pixel wide per pixel of size, so widths are easy to count.
class MonospaceMetrics : public platform::FontMetrics {
 public:
  float Advance(char32_t) const override { return 0.5f; }
  float ascent() const override { return 0.8f; }
  float lineHeight() const override { return 1.25f; }
};

// Drops widths and origins, so a test can compare where the lines break and nothing else.
std::vector<std::u32string> Glyphs(const std::vector<TextLine>& lines) {
  std::vector<std::u32string> glyphs;
  for (const TextLine& line : lines) glyphs.push_back(line.glyphs);
  return glyphs;
}

struct Utf8Case {
  const char* name;
  std::string bytes;
  std::u32string decoded;
};

void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }

class DecodeUtf8 : public ::testing::TestWithParam<Utf8Case> {};

// Bad bytes become U+FFFD and must not take a good character with them: a lead byte followed by
// 'A' gives the mark and then the 'A'. C0 can begin no valid sequence, so C0 AF counts as two
// errors, while the overlong E0 80 AF is one.
TEST_P(DecodeUtf8, DecodesOrReplacesEachSequence) {
  EXPECT_EQ(TextLayout::DecodeUtf8(GetParam().bytes), GetParam().decoded);
}

// The literal "\xC3" "A" is split on purpose: a hex escape takes every hex digit that follows, so
// joined up the A would become part of the number.
INSTANTIATE_TEST_SUITE_P(
    Sequences, DecodeUtf8,
    ::testing::Values(Utf8Case{"ascii", "Dog", U"Dog"}, Utf8Case{"two_bytes", "caf\xC3\xA9", U"caf\u00E9"},
                      Utf8Case{"three_bytes", "\xE2\x80\x99s", U"\u2019s"},
                      Utf8Case{"four_bytes", "\xF0\x9F\x90\xB6", U"\U0001F436"},
                      Utf8Case{"cut_short_at_end", "ab\xE2\x80", U"ab\uFFFD"},
                      Utf8Case{"broken_continuation", "\xC3" "A", U"\uFFFDA"},
                      Utf8Case{"overlong_slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
                      Utf8Case{"overlong_three_bytes", "\xE0\x80\xAF", U"\uFFFD"},
                      Utf8Case{"surrogate", "\xED\xA0\x80", U"\uFFFD"},
                      Utf8Case{"stray_continuation", "\x80x", U"\uFFFDx"}),
    [](const auto& info) { return std::string(info.param.name); });

class Layout : public ::testing::Test {
 protected:
  MonospaceMetrics metrics;
  // At 20 px a glyph is 10 px wide and a line 25 px high.
  static constexpr float kSize = 20.0f;
};

TEST_F(Layout, WrapsAtSpacesWithinTheWidth) {
  // "a happy" is 7 * 10 = 70 px, and " puppy" would make it 130. The space at the break belongs to
  // neither line, nor to the width.
  const auto lines = TextLayout::Wrap(U"a happy puppy", metrics, kSize, 80.0f);
  EXPECT_EQ(Glyphs(lines), (std::vector<std::u32string>{U"a happy", U"puppy"}));
  EXPECT_FLOAT_EQ(lines[0].width, 70.0f);
}

TEST_F(Layout, GivesAWordWiderThanTheBoxALineOfItsOwn) {
  // The long word is 120 px in a 50 px box. It is left whole and sticks out, and neither neighbour
  // shares its line.
  const auto lines = TextLayout::Wrap(U"a woofwoofwoof b", metrics, kSize, 50.0f);
  EXPECT_EQ(Glyphs(lines), (std::vector<std::u32string>{U"a", U"woofwoofwoof", U"b"}));
}

TEST_F(Layout, BreaksAtNewlinesWhateverTheWidth) {
  // The width is far too large to cause a wrap, so the breaks come from the newlines alone, and
  // the empty line between them is kept.
  const auto lines = TextLayout::Wrap(U"ok\n\nyes", metrics, kSize, 1000.0f);
  EXPECT_EQ(Glyphs(lines), (std::vector<std::u32string>{U"ok", U"", U"yes"}));
}

struct PlaceCase {
  const char* name;
  Alignment alignment;
  // The left end of the first baseline, with y growing upwards. For the middle case the block's
  // top is 60 + 25 = 85, less the ascent 85 - 16 = 69, and x is 60 - 40 / 2 = 40.
  glm::vec2 firstOrigin;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

// Joins the shared metrics and size of Layout with a parameter, which a plain TestWithParam base
// could not do without a second Test base.
class Place : public Layout, public ::testing::WithParamInterface<PlaceCase> {};

// Two lines, 40 and 20 px wide, in a 100 x 100 box at (10, 10): the block is 50 px high, the ascent 16 px.
TEST_P(Place, PutsTheBlockWhereTheAlignmentSays) {
  std::vector<TextLine> lines = TextLayout::Wrap(U"dogs\nup", metrics, kSize, 100.0f);
  TextLayout::Place(lines, metrics, kSize, Rect{{10, 10}, {110, 110}}, GetParam().alignment);
  EXPECT_EQ(lines[0].origin, GetParam().firstOrigin);
  EXPECT_FLOAT_EQ(lines[0].origin.y - lines[1].origin.y, 25.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Alignments, Place,
    ::testing::Values(PlaceCase{"upper_left", Alignment::UpperLeft, {10, 94}},
                      PlaceCase{"middle_center", Alignment::MiddleCenter, {40, 69}},
                      PlaceCase{"lower_right", Alignment::LowerRight, {70, 44}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Layout, CentresEachLineOnItsOwnWidth) {
  std::vector<TextLine> lines = TextLayout::Wrap(U"dogs\nup", metrics, kSize, 100.0f);
  // The spare width is halved line by line: (100 - 40) / 2 = 30 and (100 - 20) / 2 = 40.
  TextLayout::Place(lines, metrics, kSize, Rect{{0, 0}, {100, 100}}, Alignment::UpperCenter);
  EXPECT_FLOAT_EQ(lines[0].origin.x, 30.0f);
  EXPECT_FLOAT_EQ(lines[1].origin.x, 40.0f);
}

TEST_F(Layout, FitsNeedsBothTheWidthAndTheHeight) {
  const Rect box{{0, 0}, {60, 50}};  // six glyphs across, two lines high
  // Two lines fill the 50 px exactly, so a block as high as its box still fits.
  EXPECT_TRUE(TextLayout::Fits(U"dogs dogs", metrics, kSize, box));     // two lines of 25 px
  EXPECT_FALSE(TextLayout::Fits(U"dogs dogs dogs", metrics, kSize, box));  // three lines
  EXPECT_FALSE(TextLayout::Fits(U"woofwoofwoof", metrics, kSize, box));    // one word too wide
}

TEST(LargestFitting, FindsTheEdgeAndFallsBackToTheSmallest) {
  EXPECT_EQ(TextLayout::LargestFitting(18, 72, [](float size) { return size <= 41; }), 41.0f);
  EXPECT_EQ(TextLayout::LargestFitting(18, 72, [](float) { return true; }), 72.0f);
  // When nothing fits, the lower bound comes back all the same, so a caller cannot take the result
  // as proof that the text fits.
  EXPECT_EQ(TextLayout::LargestFitting(18, 72, [](float) { return false; }), 18.0f);
  EXPECT_EQ(TextLayout::LargestFitting(24, 24, [](float) { return true; }), 24.0f);
}

TEST(LargestFitting, AutoSizesALongBodyDownUntilItFits) {
  const MonospaceMetrics metrics;
  const std::u32string body = U"Internet connection is required to start this game the first time";
  const Rect box{{0, 0}, {400, 120}};
  const float size = TextLayout::LargestFitting(
      10, 80, [&](float candidate) { return TextLayout::Fits(body, metrics, candidate, box); });
  EXPECT_TRUE(TextLayout::Fits(body, metrics, size, box));
  // Together with the check above, this pins the answer as the largest whole step without naming
  // the number, and shows that the search did not just stop at its upper bound.
  EXPECT_FALSE(TextLayout::Fits(body, metrics, size + 1, box));
}

}  // namespace
