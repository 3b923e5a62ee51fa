#include "scenes/art/TutorialArt.h"

#include "scenes/art/Painter.h"

#include <vector>

namespace art {
namespace {

constexpr int kSide = 192;
constexpr glm::vec4 kOutline{0.29f, 0.18f, 0.09f, 1.0f};
constexpr glm::vec4 kGlove{1.0f, 0.98f, 0.94f, 1.0f};
constexpr glm::vec4 kCrease{0.85f, 0.78f, 0.68f, 1.0f};
constexpr glm::vec4 kCuff{0.46f, 0.71f, 0.40f, 1.0f};
constexpr float kLine = 0.035f;

// The hand pointing up with the palm to the right; `down` mirrors it top to
// bottom, `left` side to side.
PictureRef DrawFinger(bool down, bool left) {
  auto at = [down, left](glm::vec2 p) { return glm::vec2(left ? 1.0f - p.x : p.x, down ? 1.0f - p.y : p.y); };
  auto box = [&](Painter& p, glm::vec2 min, glm::vec2 max, float radius, float grow, glm::vec4 colour) {
    const glm::vec2 a = at(min - grow), b = at(max + grow);
    p.RoundRect(glm::min(a, b), glm::max(a, b), radius + grow, colour);
  };
  auto blob = [&](Painter& p, glm::vec2 centre, glm::vec2 radii, float grow, glm::vec4 colour) {
    p.Ellipse(at(centre), radii + grow, colour);
  };
  auto thumb = [&](Painter& p, float grow, glm::vec4 colour) {
    std::vector<glm::vec2> corners{{0.08f - grow, 0.50f - grow}, {0.20f + grow, 0.44f - grow},
                                   {0.34f + grow, 0.66f + grow}, {0.22f - grow, 0.74f + grow}};
    for (glm::vec2& corner : corners) corner = at(corner);
    p.Polygon(corners, colour);
  };
  Painter p(kSide);
  // The outline first, each shape a little bigger, then the glove over it: one dark edge around the whole hand.
  for (const auto& [grow, colour] : {std::pair{kLine, kOutline}, std::pair{0.0f, kGlove}}) {
    box(p, {0.28f, 0.03f}, {0.44f, 0.56f}, 0.08f, grow, colour);
    thumb(p, grow, colour);
    box(p, {0.24f, 0.42f}, {0.80f, 0.86f}, 0.14f, grow, colour);
    blob(p, glm::vec2{0.53f, 0.47f}, {0.07f, 0.08f}, grow, colour);
    blob(p, {0.64f, 0.50f}, {0.07f, 0.08f}, grow, colour);
    blob(p, {0.74f, 0.55f}, {0.065f, 0.075f}, grow, colour);
  }
  box(p, {0.31f, 0.84f}, {0.76f, 0.97f}, 0.03f, kLine * 0.6f, kOutline);
  box(p, {0.31f, 0.84f}, {0.76f, 0.97f}, 0.03f, 0.0f, kCuff);
  // Knuckle creases where the folded fingers meet the palm.
  for (const float x : {0.49f, 0.59f, 0.69f}) box(p, {x, 0.56f}, {x + 0.01f, 0.64f}, 0.005f, 0.0f, kCrease);
  return p.Take();
}

}  // namespace

PictureRef FingerUpIcon() {
  static const PictureRef picture = DrawFinger(false, true);
  return picture;
}

PictureRef FingerDownIcon() {
  static const PictureRef picture = DrawFinger(true, false);
  return picture;
}

}  // namespace art
