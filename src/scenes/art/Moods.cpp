/*
 * Paints three mood faces from simple shapes and keeps them for reuse. Coordinates run from 0 to 1
 * with y growing downwards, and later shapes cover earlier ones, so each face goes rim, fill,
 * features. The public functions go through Cached, which shares one picture per face and palette
 * among its callers.
 */
#include "scenes/art/Moods.h"

#include "scenes/art/Painter.h"

namespace art {
namespace {

constexpr int kSide = 128;
constexpr glm::vec4 kInk{0.29f, 0.16f, 0.08f, 1};
constexpr glm::vec4 kShine{1, 1, 1, 0.9f};

glm::vec4 Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

void Eyes(Painter& p, float y, float spread) {
  for (float x : {0.5f - spread, 0.5f + spread}) {
    p.Ellipse({x, y}, {0.05f, 0.065f}, kInk);
    // The glint sits up and to the right of the eye's middle, as a smaller y is higher.
    p.Circle({x + 0.015f, y - 0.022f}, 0.017f, kShine);
  }
}

std::shared_ptr<const platform::Picture> DrawLove(CarePalette palette) {
  const MoodTones tones = MoodColours(Mood::Love, palette);
  Painter p(kSide);
  p.Heart({0.5f, 0.48f}, 0.98f, tones.rim);
  p.Heart({0.5f, 0.47f}, 0.90f, tones.fill);
  Eyes(p, 0.42f, 0.13f);
  p.Ellipse({0.30f, 0.54f}, {0.06f, 0.035f}, Rgb(255, 150, 170));
  p.Ellipse({0.70f, 0.54f}, {0.06f, 0.035f}, Rgb(255, 150, 170));
  // With y downwards, 90 degrees points down, so 25 to 155 is the lower part of the circle: a
  // smile.
  p.Arc({0.5f, 0.50f}, 0.10f, 0.04f, 25, 155, kInk);
  return p.Take();
}

std::shared_ptr<const platform::Picture> DrawHappy(CarePalette palette) {
  const MoodTones tones = MoodColours(Mood::Happy, palette);
  Painter p(kSide);
  p.Circle({0.5f, 0.5f}, 0.45f, tones.rim);
  p.Circle({0.5f, 0.5f}, 0.41f, tones.fill);
  Eyes(p, 0.40f, 0.14f);
  p.Arc({0.5f, 0.50f}, 0.21f, 0.05f, 20, 160, kInk);
  return p.Take();
}

std::shared_ptr<const platform::Picture> DrawSad(CarePalette palette) {
  const MoodTones tones = MoodColours(Mood::Sad, palette);
  Painter p(kSide);
  p.Circle({0.5f, 0.5f}, 0.45f, tones.rim);
  p.Circle({0.5f, 0.5f}, 0.41f, tones.fill);
  Eyes(p, 0.42f, 0.14f);
  // Brows tilted up in the middle, a frown, and a tear.
  p.Polygon({{0.26f, 0.30f}, {0.42f, 0.25f}, {0.43f, 0.28f}, {0.27f, 0.33f}}, kInk);
  p.Polygon({{0.58f, 0.25f}, {0.74f, 0.30f}, {0.73f, 0.33f}, {0.57f, 0.28f}}, kInk);
  // The upper part of the circle makes the frown: its middle is at 0.82 - 0.19 = 0.63 and its ends
  // lower, near 0.70.
  p.Arc({0.5f, 0.82f}, 0.19f, 0.05f, 220, 320, kInk);
  p.Circle({0.33f, 0.58f}, 0.045f, Rgb(90, 180, 255));
  // Narrows upwards to y 0.49 and turns the circle into a drop.
  p.Polygon({{0.29f, 0.57f}, {0.33f, 0.49f}, {0.37f, 0.57f}}, Rgb(90, 180, 255));
  return p.Take();
}

// Each face is painted once per palette, on first use.
template <auto Draw>
std::shared_ptr<const platform::Picture> Cached(CarePalette palette) {
  // Each Draw has its own instantiation and so its own two statics. The first call paints both
  // palettes, whichever is asked for.
  static const auto standard = Draw(CarePalette::Standard);
  static const auto colourBlind = Draw(CarePalette::ColourBlind);
  return palette == CarePalette::ColourBlind ? colourBlind : standard;
}

}  // namespace

std::shared_ptr<const platform::Picture> LoveFace(CarePalette palette) { return Cached<DrawLove>(palette); }
std::shared_ptr<const platform::Picture> HappyFace(CarePalette palette) { return Cached<DrawHappy>(palette); }
std::shared_ptr<const platform::Picture> SadFace(CarePalette palette) { return Cached<DrawSad>(palette); }

}  // namespace art
