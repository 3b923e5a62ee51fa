// How the canvas's quads are sorted into draws: the cheapest shader that draws
// each as the full one would, and runs that merge only where the picture
// stays the same as in drawing order.

#include "platform/render/QuadRuns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

constexpr unsigned kWhite = 1;
constexpr unsigned kAtlas = 7;
constexpr unsigned kIcon = 9;

struct ShaderCase {
  const char* name;
  Quad quad;
  QuadShader shader;
};

class ShaderChoice : public ::testing::TestWithParam<ShaderCase> {};

TEST_P(ShaderChoice, IsTheCheapestThatDrawsTheQuad) { EXPECT_EQ(QuadRuns::ShaderFor(GetParam().quad), GetParam().shader); }

INSTANTIATE_TEST_SUITE_P(
    Quads, ShaderChoice,
    ::testing::Values(
        ShaderCase{"RoundedPanel", Quad{.rect = {}, .cornerRadius = 24.0f}, QuadShader::Plain},
        ShaderCase{"Glyph", Quad{.rect = {}, .kind = Quad::Kind::Glyph, .texture = kAtlas}, QuadShader::Glyph},
        ShaderCase{"Icon", Quad{.rect = {}, .kind = Quad::Kind::Picture, .texture = kIcon}, QuadShader::Picture},
        ShaderCase{"FullBar", Quad{.rect = {}, .fill = Quad::Fill::Horizontal, .fillAmount = 1.0f}, QuadShader::Plain},
        ShaderCase{"HalfBar", Quad{.rect = {}, .fill = Quad::Fill::Horizontal, .fillAmount = 0.5f}, QuadShader::Full},
        ShaderCase{"Ring", Quad{.rect = {}, .fill = Quad::Fill::Radial360, .fillAmount = 1.0f, .ringThickness = 8.0f},
                   QuadShader::Full},
        ShaderCase{"HalfFilledIcon",
                   Quad{.rect = {}, .kind = Quad::Kind::Picture, .texture = kIcon, .fill = Quad::Fill::Vertical, .fillAmount = 0.3f},
                   QuadShader::Full}),
    [](const ::testing::TestParamInfo<ShaderCase>& info) { return std::string(info.param.name); });

Quad Panel(float x, float y) { return Quad{.rect = {{x, y}, {x + 100, y + 50}}, .cornerRadius = 24.0f}; }
Quad Glyph(float x, float y) { return Quad{.rect = {{x, y}, {x + 10, y + 20}}, .kind = Quad::Kind::Glyph, .texture = kAtlas}; }
Quad Icon(float x, float y, unsigned texture) {
  return Quad{.rect = {{x, y}, {x + 40, y + 40}}, .kind = Quad::Kind::Picture, .texture = texture};
}

std::vector<QuadShader> Shaders(const QuadRuns& runs) {
  std::vector<QuadShader> shaders;
  for (const QuadRuns::Run& run : runs.runs()) shaders.push_back(run.shader);
  return shaders;
}

std::vector<std::size_t> Sizes(const QuadRuns& runs) {
  std::vector<std::size_t> sizes;
  for (const QuadRuns::Run& run : runs.runs()) sizes.push_back(run.quads.size() / QuadRuns::kFloatsPerQuad);
  return sizes;
}

TEST(QuadRuns, PanelsAndTheirTextsApartFromEachOtherShareTwoDraws) {
  QuadRuns runs;
  runs.Add(Panel(0, 0), kWhite);
  runs.Add(Glyph(10, 10), kWhite);
  runs.Add(Panel(500, 0), kWhite);
  runs.Add(Glyph(510, 10), kWhite);
  EXPECT_EQ(Shaders(runs), (std::vector<QuadShader>{QuadShader::Plain, QuadShader::Glyph}));
  EXPECT_EQ(Sizes(runs), (std::vector<std::size_t>{2, 2}));
}

TEST(QuadRuns, AQuadNeverMovesBelowSomethingItWasDrawnOver) {
  QuadRuns runs;
  runs.Add(Panel(0, 0), kWhite);
  runs.Add(Glyph(10, 10), kWhite);
  // A panel over the glyph must stay over it.
  runs.Add(Panel(5, 5), kWhite);
  EXPECT_EQ(Shaders(runs), (std::vector<QuadShader>{QuadShader::Plain, QuadShader::Glyph, QuadShader::Plain}));
}

TEST(QuadRuns, AClipIsPartOfTheRunAndWhatItHidesOverlapsNothing) {
  QuadRuns runs;
  // A list's rows inside a mask, then a panel below the mask where a row would have reached.
  runs.SetClip(Rect{{0.0f, 100.0f}, {200.0f, 300.5f}});
  runs.Add(Panel(0, 100), kWhite);
  runs.Add(Glyph(10, 110), kWhite);
  runs.Add(Panel(0, 40), kWhite);  // wholly outside the clip: not drawn
  runs.SetClip(std::nullopt);
  runs.Add(Panel(0, 40), kWhite);
  runs.Add(Glyph(10, 50), kWhite);
  // The clipped rows show nowhere near the lower panel, yet the panel cannot join their run, nor
  // its label the rows' glyphs: they differ in clip.
  ASSERT_EQ(runs.runs().size(), 4u);
  EXPECT_EQ(runs.runs()[0].clip, (QuadRuns::Scissor{0, 100, 200, 201}));
  EXPECT_EQ(runs.runs()[1].clip, runs.runs()[0].clip);
  EXPECT_FALSE(runs.runs()[2].clip.has_value());
  EXPECT_EQ(Shaders(runs), (std::vector<QuadShader>{QuadShader::Plain, QuadShader::Glyph, QuadShader::Plain,
                                                    QuadShader::Glyph}));
}

TEST(QuadRuns, AnEmptyFillIsNotDrawnAndAnAlmostEmptyOneIs) {
  QuadRuns runs;
  runs.Add(Quad{.rect = {{0, 0}, {100, 20}}, .fill = Quad::Fill::Horizontal, .fillAmount = 0.0f}, kWhite);
  EXPECT_TRUE(runs.runs().empty());
  // The start of a ring a hair past empty can still light a row of pixels.
  runs.Add(Quad{.rect = {{0, 0}, {80, 80}}, .fill = Quad::Fill::Radial360, .fillAmount = 1e-7f, .ringThickness = 8},
           kWhite);
  EXPECT_EQ(runs.runs().size(), 1u);
}

TEST(QuadRuns, DifferentPicturesAreDifferentDrawsAndPlainQuadsIgnoreTheTexture) {
  QuadRuns runs;
  runs.Add(Icon(0, 0, kIcon), kWhite);
  runs.Add(Icon(100, 0, kIcon + 1), kWhite);
  runs.Add(Icon(200, 0, kIcon), kWhite);
  EXPECT_EQ(Sizes(runs), (std::vector<std::size_t>{2, 1}));
  runs.Clear();
  Quad tinted = Panel(0, 0);
  runs.Add(tinted, kWhite);
  runs.Add(Panel(300, 0), kWhite + 1);
  ASSERT_EQ(runs.runs().size(), 1u);
  EXPECT_EQ(runs.runs()[0].texture, 0u);
}

}  // namespace
}  // namespace platform
