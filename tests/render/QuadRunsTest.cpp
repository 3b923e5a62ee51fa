// How the canvas's quads are sorted into draws: one shader for all but the
// solid insides of large panels and pictures, cut from edge bands that tile
// them, runs that merge only where the picture stays the same as in drawing
// order, and nothing of what lies off the screen.

#include "platform/render/QuadRuns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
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
  std::optional<QuadShader> inside;
};

class InsideShader : public ::testing::TestWithParam<ShaderCase> {};

TEST_P(InsideShader, IsTheCheapestThatPaintsWhatTheFullOneWould) {
  EXPECT_EQ(QuadRuns::InsideShaderFor(GetParam().quad), GetParam().inside);
}

INSTANTIATE_TEST_SUITE_P(
    Quads, InsideShader,
    ::testing::Values(
        ShaderCase{"OpaquePanel", Quad{.rect = {}, .cornerRadius = 24.0f}, QuadShader::Opaque},
        ShaderCase{"TranslucentPanel", Quad{.rect = {}, .colour = {0, 0, 0, 0.6f}}, QuadShader::Solid},
        ShaderCase{"Glyph", Quad{.rect = {}, .kind = Quad::Kind::Glyph, .texture = kAtlas}, std::nullopt},
        ShaderCase{"Icon", Quad{.rect = {}, .kind = Quad::Kind::Picture, .texture = kIcon}, QuadShader::PictureInside},
        ShaderCase{"ColourWithATexture", Quad{.rect = {}, .texture = kIcon}, QuadShader::PictureInside},
        ShaderCase{"FullBar", Quad{.rect = {}, .fill = Quad::Fill::Horizontal, .fillAmount = 1.0f}, QuadShader::Opaque},
        ShaderCase{"HalfBar", Quad{.rect = {}, .fill = Quad::Fill::Horizontal, .fillAmount = 0.5f}, std::nullopt},
        ShaderCase{"Ring", Quad{.rect = {}, .fill = Quad::Fill::Radial360, .fillAmount = 1.0f, .ringThickness = 8.0f},
                   std::nullopt},
        ShaderCase{"HalfFilledIcon",
                   Quad{.rect = {}, .kind = Quad::Kind::Picture, .texture = kIcon, .fill = Quad::Fill::Vertical, .fillAmount = 0.3f},
                   std::nullopt}),
    [](const ::testing::TestParamInfo<ShaderCase>& info) { return std::string(info.param.name); });

// Small enough to stay one quad: their solid insides would be under QuadRuns::kSplitArea.
Quad Panel(float x, float y) { return Quad{.rect = {{x, y}, {x + 60, y + 28}}, .cornerRadius = 12.0f}; }
Quad Glyph(float x, float y) { return Quad{.rect = {{x, y}, {x + 10, y + 20}}, .kind = Quad::Kind::Glyph, .texture = kAtlas}; }
Quad Icon(float x, float y, unsigned texture) {
  return Quad{.rect = {{x, y}, {x + 40, y + 40}}, .kind = Quad::Kind::Picture, .texture = texture};
}

std::vector<QuadShader> Shaders(const QuadRuns& runs) {
  std::vector<QuadShader> shaders;
  for (const QuadRuns::Run& run : runs.runs()) shaders.push_back(run.shader);
  return shaders;
}

std::vector<unsigned> Textures(const QuadRuns& runs) {
  std::vector<unsigned> textures;
  for (const QuadRuns::Run& run : runs.runs()) textures.push_back(run.texture);
  return textures;
}

std::vector<std::size_t> Sizes(const QuadRuns& runs) {
  std::vector<std::size_t> sizes;
  for (const QuadRuns::Run& run : runs.runs()) sizes.push_back(run.quads.size() / QuadRuns::kFloatsPerQuad);
  return sizes;
}

TEST(QuadRuns, SmallPanelsIconsAndTextsShareOneDrawPerTexture) {
  QuadRuns runs;
  // A HUD's button: its panel, its icon, its label and its progress ring, twice.
  for (const float x : {0.0f, 500.0f}) {
    runs.Add(Panel(x, 0), kWhite);
    runs.Add(Icon(x + 5, 2, kAtlas), kWhite);
    runs.Add(Glyph(x + 10, 10), kWhite);
    runs.Add(Quad{.rect = {{x, 0}, {x + 40, 40}}, .fill = Quad::Fill::Radial360, .fillAmount = 0.5f, .ringThickness = 6},
             kWhite);
  }
  EXPECT_EQ(Shaders(runs), (std::vector<QuadShader>{QuadShader::Full}));
  EXPECT_EQ(Textures(runs), (std::vector<unsigned>{kAtlas}));
  EXPECT_EQ(Sizes(runs), (std::vector<std::size_t>{8}));
}

TEST(QuadRuns, AQuadNeverMovesBelowSomethingItWasDrawnOver) {
  QuadRuns runs;
  runs.Add(Icon(0, 0, kIcon), kWhite);
  runs.Add(Glyph(10, 10), kWhite);
  // An icon over the glyph must stay over it, though a run of its texture lies below.
  runs.Add(Icon(5, 5, kIcon), kWhite);
  EXPECT_EQ(Textures(runs), (std::vector<unsigned>{kIcon, kAtlas, kIcon}));
}

TEST(QuadRuns, AClipIsPartOfTheRunAndWhatItHidesOverlapsNothing) {
  QuadRuns runs;
  // A list's rows inside a mask, then a panel below the mask where a row would have reached.
  runs.SetClip(Rect{{0.0f, 100.0f}, {200.0f, 300.5f}});
  runs.Add(Icon(0, 100, kIcon), kWhite);
  runs.Add(Glyph(10, 110), kWhite);
  runs.Add(Icon(0, 40, kIcon), kWhite);  // wholly outside the clip: not drawn
  runs.SetClip(std::nullopt);
  runs.Add(Icon(0, 40, kIcon), kWhite);
  runs.Add(Glyph(10, 50), kWhite);
  // The clipped rows show nowhere near the lower icon, yet the icon cannot join their run, nor
  // its label the rows' glyphs: they differ in clip.
  ASSERT_EQ(runs.runs().size(), 4u);
  EXPECT_EQ(runs.runs()[0].clip, (QuadRuns::Scissor{0, 100, 200, 201}));
  EXPECT_EQ(runs.runs()[1].clip, runs.runs()[0].clip);
  EXPECT_FALSE(runs.runs()[2].clip.has_value());
  EXPECT_EQ(Textures(runs), (std::vector<unsigned>{kIcon, kAtlas, kIcon, kAtlas}));
  EXPECT_EQ(Sizes(runs), (std::vector<std::size_t>{1, 1, 1, 1}));
}

TEST(QuadRuns, WhatLiesOffTheScreenIsLeftOutAndOverlapsNothing) {
  QuadRuns runs;
  runs.Clear(Rect{{0, 0}, {1280, 720}});
  // A panel slid out above the screen, and one that shows only its lower half.
  runs.Add(Quad{.rect = {{200, -480}, {1000, -320}}, .cornerRadius = 24.0f}, kWhite);
  EXPECT_TRUE(runs.runs().empty());
  runs.Add(Icon(100, -20, kIcon), kWhite);
  ASSERT_EQ(runs.runs().size(), 1u);
  EXPECT_EQ(runs.runs()[0].bounds.min, glm::vec2(100, 0));
  EXPECT_EQ(runs.runs()[0].bounds.max, glm::vec2(140, 20));
  // A glyph wholly below the screen is left out, and keeps no later icon from joining the first.
  runs.Add(Glyph(125, -25), kWhite);
  runs.Add(Icon(120, 0, kIcon), kWhite);
  EXPECT_EQ(Sizes(runs), (std::vector<std::size_t>{2}));
  // Without a screen, nothing is left out.
  runs.Clear();
  runs.Add(Quad{.rect = {{200, -480}, {1000, -320}}, .cornerRadius = 24.0f}, kWhite);
  EXPECT_FALSE(runs.runs().empty());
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

TEST(QuadRuns, DifferentPicturesAreDifferentDrawsAndPlainQuadsGoWithAnyTexture) {
  QuadRuns runs;
  runs.Add(Icon(0, 0, kIcon), kWhite);
  runs.Add(Icon(100, 0, kIcon + 1), kWhite);
  runs.Add(Icon(200, 0, kIcon), kWhite);
  EXPECT_EQ(Sizes(runs), (std::vector<std::size_t>{2, 1}));
  runs.Clear();
  runs.Add(Panel(0, 0), kWhite);
  runs.Add(Panel(300, 0), kWhite + 1);
  ASSERT_EQ(runs.runs().size(), 1u);
  EXPECT_EQ(runs.runs()[0].texture, 0u);
  // A run of plain colours takes the texture of the first picture that joins it, and keeps it.
  runs.Add(Icon(400, 0, kIcon), kWhite);
  runs.Add(Icon(500, 0, kIcon + 1), kWhite);
  runs.Add(Panel(600, 0), kWhite);
  EXPECT_EQ(Textures(runs), (std::vector<unsigned>{kIcon, kIcon + 1}));
  EXPECT_EQ(Sizes(runs), (std::vector<std::size_t>{3, 2}));
}

TEST(QuadRuns, PlainColoursAreMarkedToReadNoTextureAndTexturedOnesToReadTheirs) {
  QuadRuns runs;
  runs.Add(Panel(0, 0), kWhite);
  runs.Add(Quad{.rect = {{100, 0}, {140, 40}}, .texture = kIcon}, kWhite);
  runs.Add(Glyph(200, 0), kWhite);
  // The kind each instance carries, which the full shader reads: 0 takes no texel.
  std::vector<float> kinds;
  for (const QuadRuns::Run& run : runs.runs()) {
    for (std::size_t at = 0; at < run.quads.size(); at += QuadRuns::kFloatsPerQuad) kinds.push_back(run.quads[at + 13]);
  }
  EXPECT_EQ(kinds, (std::vector<float>{0.0f, 2.0f, 1.0f}));
}

struct InsideCase {
  const char* name;
  Rect rect;
  float radius;
  std::optional<Rect> inside;
};

class SolidInside : public ::testing::TestWithParam<InsideCase> {};

TEST_P(SolidInside, IsThePixelsTheShapeCoversWhole) {
  const InsideCase& c = GetParam();
  const std::optional<Rect> inside = QuadRuns::SolidInside(Quad{.rect = c.rect, .cornerRadius = c.radius});
  ASSERT_EQ(inside.has_value(), c.inside.has_value());
  if (!inside) return;
  EXPECT_EQ(inside->min, c.inside->min);
  EXPECT_EQ(inside->max, c.inside->max);
}

INSTANTIATE_TEST_SUITE_P(
    Quads, SolidInside,
    ::testing::Values(
        // A veil on whole pixels, or reaching past the screen, is solid to its edges.
        InsideCase{"SquareOnWholePixels", {{0, 0}, {1280, 720}}, 0.0f, Rect{{0, 0}, {1280, 720}}},
        InsideCase{"SquarePastTheScreen", {{-40, -40}, {1320, 760}}, 0.0f, Rect{{-40, -40}, {1320, 760}}},
        // Pixels an edge cuts through are shaded by the shape's shader, for their partial coverage.
        InsideCase{"SquareOnFractions", {{10.3f, 20.5f}, {110.7f, 70.5f}}, 0.0f, Rect{{11, 21}, {110, 70}}},
        // Wide: the corners are kept out along the width, tall: along the height.
        InsideCase{"Wide", {{0, 0}, {100, 50}}, 24.0f, Rect{{24, 0}, {76, 50}}},
        InsideCase{"Tall", {{0, 0}, {50, 100}}, 24.0f, Rect{{0, 24}, {50, 76}}},
        InsideCase{"RadiusPastHalfTheSide", {{0, 0}, {100, 50}}, 100.0f, Rect{{25, 0}, {75, 50}}},
        InsideCase{"Pill", {{0.25f, 0.25f}, {20.25f, 20.25f}}, 10.0f, std::nullopt},
        InsideCase{"ThinnerThanAPixel", {{0, 0.2f}, {100, 0.9f}}, 0.0f, std::nullopt},
        InsideCase{"Empty", {{5, 5}, {5, 5}}, 0.0f, std::nullopt}),
    [](const ::testing::TestParamInfo<InsideCase>& info) { return std::string(info.param.name); });

// One instance as QuadBatch sends it: what it rasterises and the whole quad whose shape it shades.
struct Piece {
  QuadShader shader;
  Rect rect;
  glm::vec2 offset;  // the piece's min in its whole quad
  glm::vec2 whole;   // the whole quad's size
  float radius;
  float order;  // the quad's place in adding order, carried in its red
};

std::vector<Piece> Pieces(const QuadRuns& runs) {
  std::vector<Piece> pieces;
  for (const QuadRuns::Run& run : runs.runs()) {
    for (std::size_t at = 0; at < run.quads.size(); at += QuadRuns::kFloatsPerQuad) {
      const float* q = &run.quads[at];
      pieces.push_back(Piece{run.shader, Rect{{q[0], q[1]}, {q[0] + q[2], q[1] + q[3]}}, {q[19], q[20]}, {q[21], q[22]},
                             q[12], q[8]});
    }
  }
  return pieces;
}

// The plain shader's coverage at a point of the whole quad (QuadBatch's RoundedCoverage).
float Coverage(glm::vec2 local, glm::vec2 size, float cornerRadius) {
  const float radius = std::min(cornerRadius, 0.5f * std::min(size.x, size.y));
  const glm::vec2 q = glm::abs(local - 0.5f * size) - (0.5f * size - radius);
  const float distance = glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
  return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

bool Holds(const Rect& rect, glm::vec2 point) {
  return point.x >= rect.min.x && point.x < rect.max.x && point.y >= rect.min.y && point.y < rect.max.y;
}

TEST(QuadRuns, ALargePanelIsCutIntoPiecesThatDrawEachOfItsPixelsOnceAsTheWholeWould) {
  const std::vector<Quad> panels = {
      Quad{.rect = {{0, 0}, {1280, 720}}, .colour = {0, 0, 0, 0.6f}},                   // the tutorial's veil
      Quad{.rect = {{257.3f, 194.6f}, {929.8f, 405.1f}}, .cornerRadius = 24.0f},        // a card
      Quad{.rect = {{18.48f, 685.48f}, {252.49f, 753.22f}}, .cornerRadius = 14.8f},     // a bar's panel
      Quad{.rect = {{1100.5f, 80.25f}, {1180.75f, 640.5f}}, .cornerRadius = 30.0f},     // a tall column
      Quad{.rect = {{300.1f, 300.1f}, {420.9f, 380.9f}}, .cornerRadius = 0.3f},         // nearly square
  };
  for (const Quad& panel : panels) {
    SCOPED_TRACE(testing::Message() << "panel at " << panel.rect.min.x << ", " << panel.rect.min.y);
    QuadRuns runs;
    runs.Add(panel, kWhite);
    const std::vector<Piece> pieces = Pieces(runs);
    int solid = 0;
    const glm::ivec2 low = glm::ivec2(glm::floor(panel.rect.min)) - 2;
    const glm::ivec2 high = glm::ivec2(glm::ceil(panel.rect.max)) + 2;
    for (int y = low.y; y < high.y; ++y) {
      for (int x = low.x; x < high.x; ++x) {
        const glm::vec2 centre{x + 0.5f, y + 0.5f};
        int drawn = 0;
        for (const Piece& piece : pieces) {
          if (!Holds(piece.rect, centre)) continue;
          ++drawn;
          // The piece shades the point where the whole quad would have.
          const glm::vec2 local = piece.offset + (centre - piece.rect.min);
          ASSERT_NEAR(local.x, centre.x - panel.rect.min.x, 1e-3f);
          ASSERT_NEAR(local.y, centre.y - panel.rect.min.y, 1e-3f);
          ASSERT_EQ(piece.whole, panel.rect.size());
          if (piece.shader == QuadShader::Solid || piece.shader == QuadShader::Opaque) {
            ++solid;
            // Drawn without blending only where blending would give the colour itself.
            ASSERT_EQ(piece.shader == QuadShader::Opaque, panel.colour.a >= 1.0f);
            ASSERT_GE(Coverage(local, piece.whole, piece.radius), 1.0f - 1e-5f) << "at " << x << ", " << y;
          } else {
            ASSERT_EQ(piece.shader, QuadShader::Full);
          }
        }
        ASSERT_EQ(drawn, Holds(panel.rect, centre) ? 1 : 0) << "at " << x << ", " << y;
      }
    }
    EXPECT_GT(solid, 0) << "a panel this large has a solid inside";
  }
}

TEST(QuadRuns, APictureIsCutLikeAPanelWithItsTextureSpreadOverThePieces) {
  QuadRuns runs;
  // Edges between pixels, so that there are bands on all four sides.
  const Rect rect{{100.5f, 100.25f}, {300.5f, 200.75f}};
  runs.Add(Quad{.rect = rect, .kind = Quad::Kind::Picture, .texture = kIcon, .uvMin = {0.25f, 0.5f},
                .uvMax = {0.75f, 0.0f}, .cornerRadius = 20.0f},
           kWhite);
  std::vector<QuadShader> shaders;
  for (const QuadRuns::Run& run : runs.runs()) {
    EXPECT_EQ(run.texture, kIcon);
    for (std::size_t at = 0; at < run.quads.size(); at += QuadRuns::kFloatsPerQuad) {
      const float* q = &run.quads[at];
      shaders.push_back(run.shader);
      // Each piece's corners sample the texture where the whole picture has those points.
      for (const glm::vec2 corner : {glm::vec2(q[0], q[1]), glm::vec2(q[0] + q[2], q[1] + q[3])}) {
        const glm::vec2 share = (corner - rect.min) / rect.size();
        const glm::vec2 expected = glm::mix(glm::vec2(0.25f, 0.5f), glm::vec2(0.75f, 0.0f), share);
        const glm::vec2 uv = corner == glm::vec2(q[0], q[1]) ? glm::vec2(q[4], q[5]) : glm::vec2(q[6], q[7]);
        EXPECT_NEAR(uv.x, expected.x, 1e-6f);
        EXPECT_NEAR(uv.y, expected.y, 1e-6f);
      }
    }
  }
  EXPECT_EQ(std::count(shaders.begin(), shaders.end(), QuadShader::PictureInside), 1);
  EXPECT_EQ(std::count(shaders.begin(), shaders.end(), QuadShader::Full), 4);
}

// Whatever the mix of panels, pictures, glyphs, fills and masks, a piece is never drawn before one added
// earlier that it overlaps, nor after one added later: the picture is the one of drawing order, on a
// screen or without one.
TEST(QuadRuns, OverlappingQuadsAreDrawnInTheOrderTheyWereAdded) {
  std::mt19937 random(20261225);
  const auto uniform = [&random](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
  for (int frame = 0; frame < 200; ++frame) {
    QuadRuns runs;
    const std::optional<Rect> screen = frame % 2 == 1 ? std::optional<Rect>(Rect{{0, 0}, {640, 480}}) : std::nullopt;
    runs.Clear(screen);
    const int count = 5 + static_cast<int>(random() % 60);
    for (int i = 0; i < count; ++i) {
      if (random() % 10 == 0) {
        runs.SetClip(random() % 2 == 0 ? std::optional<Rect>()
                                       : std::optional<Rect>(Rect{{uniform(0, 400), uniform(0, 300)}, {uniform(400, 800), uniform(300, 600)}}));
      }
      const glm::vec2 min{uniform(-50, 750), uniform(-50, 550)};
      // Big ones, cut into pieces, small ones, and the odd full-screen veil.
      const glm::vec2 size = random() % 15 == 0 ? glm::vec2(900, 700) : glm::vec2(uniform(2, 300), uniform(2, 200));
      Quad quad{.rect = {min, min + size}, .colour = {static_cast<float>(i), 0, 0, 1}, .cornerRadius = uniform(0, 30)};
      switch (random() % 5) {
        case 0: quad.kind = Quad::Kind::Glyph; quad.texture = kAtlas; break;
        case 1: quad.kind = Quad::Kind::Picture; quad.texture = random() % 2 == 0 ? kIcon : kIcon + 1; break;
        case 2: quad.fill = Quad::Fill::Horizontal; quad.fillAmount = 0.5f; break;
        default: break;
      }
      runs.Add(quad, kWhite);
    }
    // What each piece can show: its rectangle inside its run's scissor.
    struct Shown {
      Rect rect;
      float order;
    };
    std::vector<Shown> drawn;
    for (const QuadRuns::Run& run : runs.runs()) {
      for (std::size_t at = 0; at < run.quads.size(); at += QuadRuns::kFloatsPerQuad) {
        const float* q = &run.quads[at];
        Rect rect{{q[0], q[1]}, {q[0] + q[2], q[1] + q[3]}};
        if (run.clip) {
          const glm::vec2 low(static_cast<float>(run.clip->x), static_cast<float>(run.clip->y));
          const glm::vec2 high = low + glm::vec2(static_cast<float>(run.clip->width), static_cast<float>(run.clip->height));
          rect = Rect{glm::max(rect.min, low), glm::max(glm::max(rect.min, low), glm::min(rect.max, high))};
        }
        if (screen) rect = Rect{glm::max(rect.min, screen->min), glm::max(glm::max(rect.min, screen->min), glm::min(rect.max, screen->max))};
        drawn.push_back(Shown{rect, q[8]});
      }
    }
    for (std::size_t a = 0; a < drawn.size(); ++a) {
      for (std::size_t b = a + 1; b < drawn.size(); ++b) {
        const Rect& x = drawn[a].rect;
        const Rect& y = drawn[b].rect;
        const bool overlap = x.min.x < y.max.x && y.min.x < x.max.x && x.min.y < y.max.y && y.min.y < x.max.y;
        if (overlap) {
          ASSERT_LE(drawn[a].order, drawn[b].order)
              << "frame " << frame << ": quad " << drawn[a].order << " is drawn before quad " << drawn[b].order
              << ", which was added first and which it overlaps";
        }
      }
    }
  }
}

}  // namespace
}  // namespace platform
