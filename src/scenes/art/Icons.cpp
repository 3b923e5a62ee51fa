/*
 * Paints the interface icons from simple shapes and hands them out as shared pictures. Each Draw
 * function starts a Painter, lays shapes from back to front and ends with Take, so the order of
 * the calls decides what covers what. Positions and sizes are fractions of the picture's side,
 * with y growing downwards. The public functions each keep their result in a static, so later
 * calls return the same picture without painting again.
 */
#include "scenes/art/Icons.h"

#include "scenes/art/Painter.h"

#include <cmath>
#include <vector>

namespace art {
namespace {

// Shapes are placed in fractions, so changing this alters the resolution of the icons and not
// their layout.
constexpr int kSide = 128;
constexpr glm::vec4 kWhite{1, 1, 1, 1};

// Takes channels from 0 to 255 and returns an opaque colour, so 255, 204, 64 becomes about 1, 0.8,
// 0.25. Nothing is clamped.
glm::vec4 Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

PictureRef DrawFoodBowl() {
  Painter p(kSide);
  // Kibble heaped above the rim, then the bowl in front of it.
  for (float x : {0.32f, 0.44f, 0.56f, 0.68f}) p.Circle({x, 0.50f}, 0.085f, Rgb(176, 104, 52));
  // This row sits in the gaps of the one below: 0.38 is midway between 0.32 and 0.44.
  for (float x : {0.38f, 0.50f, 0.62f}) p.Circle({x, 0.41f}, 0.08f, Rgb(204, 128, 66));
  p.Circle({0.50f, 0.34f}, 0.07f, Rgb(190, 115, 58));
  p.Polygon({{0.12f, 0.54f}, {0.88f, 0.54f}, {0.76f, 0.84f}, {0.24f, 0.84f}}, Rgb(214, 64, 58));
  // The rim is painted last over the kibble and the bowl. The lowest kibble reaches 0.585, and the
  // rim from 0.52 to 0.60 hides its cut edge.
  p.RoundRect({0.10f, 0.52f}, {0.90f, 0.60f}, 0.04f, Rgb(236, 96, 84));
  p.RoundRect({0.36f, 0.64f}, {0.64f, 0.72f}, 0.04f, Rgb(255, 236, 210));
  return p.Take();
}

PictureRef DrawBed() {
  Painter p(kSide);
  p.Ellipse({0.50f, 0.66f}, {0.42f, 0.22f}, Rgb(92, 120, 196));
  // The cushion's centre is 0.04 higher than the basket's, so the basket shows 0.04 behind it and
  // 0.12 in front, which gives it depth.
  p.Ellipse({0.50f, 0.62f}, {0.32f, 0.14f}, Rgb(160, 190, 240));
  p.Ellipse({0.34f, 0.52f}, {0.16f, 0.09f}, kWhite);
  // A crescent moon over the bed says "sleep" at a glance.
  p.Arc({0.72f, 0.26f}, 0.11f, 0.07f, 80, 280, Rgb(255, 214, 80));
  return p.Take();
}

PictureRef DrawBath() {
  Painter p(kSide);
  // Each bubble packs its centre into x and y and its radius into z. The lowest ends at 0.42, just
  // above the tub's rim at 0.44.
  for (const glm::vec3& v : std::vector<glm::vec3>{{0.30f, 0.30f, 0.09f}, {0.46f, 0.22f, 0.07f}, {0.60f, 0.32f, 0.10f},
                                               {0.74f, 0.24f, 0.06f}})
    p.Circle({v.x, v.y}, v.z, Rgb(200, 236, 255)).Ring({v.x, v.y}, v.z, 0.02f, Rgb(120, 190, 230));
  p.RoundRect({0.08f, 0.44f}, {0.92f, 0.52f}, 0.04f, Rgb(120, 190, 230));
  p.RoundRect({0.12f, 0.48f}, {0.88f, 0.80f}, 0.12f, kWhite);
  // The white tub has just covered the lower part of the rim, so this band paints it back and the
  // rim runs down to 0.56.
  p.RoundRect({0.12f, 0.48f}, {0.88f, 0.56f}, 0.03f, Rgb(120, 190, 230));
  // The feet start at 0.78, inside the tub that ends at 0.80, so no gap opens between them.
  p.RoundRect({0.20f, 0.78f}, {0.28f, 0.90f}, 0.03f, Rgb(150, 150, 160));
  p.RoundRect({0.72f, 0.78f}, {0.80f, 0.90f}, 0.03f, Rgb(150, 150, 160));
  return p.Take();
}

PictureRef DrawToilet() {
  Painter p(kSide);
  const glm::vec4 porcelain = kWhite;
  const glm::vec4 shade = Rgb(196, 214, 230);
  // The tank is painted twice, first in the shade and then slightly smaller in white. The strip
  // left over, 0.02 to 0.03 wide, is its outline.
  p.RoundRect({0.22f, 0.10f}, {0.62f, 0.40f}, 0.05f, shade);
  p.RoundRect({0.25f, 0.12f}, {0.59f, 0.37f}, 0.04f, porcelain);
  p.RoundRect({0.50f, 0.16f}, {0.58f, 0.20f}, 0.02f, Rgb(150, 150, 160));
  p.Ellipse({0.52f, 0.52f}, {0.34f, 0.12f}, shade);
  p.Polygon({{0.30f, 0.54f}, {0.78f, 0.54f}, {0.62f, 0.80f}, {0.42f, 0.80f}}, porcelain);
  p.Ellipse({0.52f, 0.50f}, {0.31f, 0.09f}, porcelain);
  p.Ellipse({0.52f, 0.50f}, {0.22f, 0.05f}, Rgb(150, 200, 235));
  p.RoundRect({0.36f, 0.78f}, {0.68f, 0.88f}, 0.03f, shade);
  return p.Take();
}

PictureRef DrawBall() {
  Painter p(kSide);
  const glm::vec2 centre{0.5f, 0.5f};
  p.Circle(centre, 0.40f, Rgb(200, 226, 60));
  p.Circle({0.40f, 0.38f}, 0.16f, {1, 1, 0.8f, 0.35f});
  // The two seams of a tennis ball, curving in from either side.
  p.Arc({-0.02f, 0.50f}, 0.36f, 0.045f, -50, 50, kWhite);
  // The span of 50 degrees either way ends the seams on the ball's outline. There the arc is about
  // 0.289 across and 0.276 up or down from the ball's centre, which is 0.40 away, the ball's
  // radius.
  p.Arc({1.02f, 0.50f}, 0.36f, 0.045f, 130, 230, kWhite);
  return p.Take();
}

PictureRef DrawCoin() {
  Painter p(kSide);
  const glm::vec2 centre{0.5f, 0.5f};
  p.Circle(centre, 0.44f, Rgb(214, 150, 30));
  // The smaller disc leaves 0.06 of the darker one showing as the coin's edge.
  p.Circle(centre, 0.38f, Rgb(255, 204, 64));
  p.Ring(centre, 0.30f, 0.035f, Rgb(230, 166, 40));
  p.RoundRect({0.44f, 0.30f}, {0.56f, 0.70f}, 0.05f, Rgb(230, 166, 40));
  p.Arc(centre, 0.40f, 0.05f, 200, 250, {1, 1, 1, 0.7f});
  return p.Take();
}

PictureRef DrawGem() {
  Painter p(kSide);
  const glm::vec2 topLeft{0.26f, 0.22f}, topRight{0.74f, 0.22f}, left{0.08f, 0.40f}, right{0.92f, 0.40f};
  const glm::vec2 bottom{0.50f, 0.88f};
  // The whole outline goes down first. The right side and the two upper corners get no facet of
  // their own and keep this colour.
  p.Polygon({topLeft, topRight, right, bottom, left}, Rgb(40, 150, 220));
  p.Polygon({topLeft, topRight, {0.64f, 0.40f}, {0.36f, 0.40f}}, Rgb(120, 210, 250));
  p.Polygon({{0.36f, 0.40f}, {0.64f, 0.40f}, bottom}, Rgb(70, 180, 240));
  p.Polygon({left, {0.36f, 0.40f}, bottom}, Rgb(30, 120, 190));
  p.Polygon({{0.30f, 0.26f}, {0.42f, 0.26f}, {0.36f, 0.36f}}, {1, 1, 1, 0.8f});
  return p.Take();
}

PictureRef DrawStar() {
  Painter p(kSide);
  std::vector<glm::vec2> outer;
  constexpr float kPi = 3.14159265f;
  for (int k = 0; k < 5; ++k) {
    // Starting at minus 90 degrees points the first tip straight up, at y = 0.54 - 0.46 = 0.08.
    // The lowest tips come to about 0.91, so the centre at 0.54 leaves nearly equal room above and
    // below.
    const float angle = -kPi / 2 + static_cast<float>(k) * 2 * kPi / 5;
    outer.push_back(glm::vec2(0.5f, 0.54f) + 0.46f * glm::vec2(std::cos(angle), std::sin(angle)));
  }
  // A five-pointed star as its inner pentagon and the five triangles on its sides.
  const glm::vec4 gold = Rgb(255, 196, 48);
  std::vector<glm::vec2> inner;
  for (int k = 0; k < 5; ++k) {
    // Half a step further on, 36 degrees, so inner[k] lies between outer[k] and outer[k + 1].
    const float angle = -kPi / 2 + kPi / 5 + static_cast<float>(k) * 2 * kPi / 5;
    inner.push_back(glm::vec2(0.5f, 0.54f) + 0.19f * glm::vec2(std::cos(angle), std::sin(angle)));
  }
  p.Polygon(inner, gold);
  // (k + 4) % 5 is the previous corner without a negative index: for k = 0 the triangle joins
  // inner[4], outer[0] and inner[0].
  for (int k = 0; k < 5; ++k) p.Polygon({inner[(k + 4) % 5], outer[k], inner[k]}, gold);
  return p.Take();
}

PictureRef DrawDisc() {
  Painter p(kSide);
  // A radius of 0.49 keeps the edge just inside the picture, 0.01 of 128 or a little over one
  // pixel on each side.
  p.Circle({0.5f, 0.5f}, 0.49f, kWhite);
  return p.Take();
}

}  // namespace

// The language runs a local static's initialiser once, even if two threads make the first call
// together. Returning by value copies only the pointer, and the picture behind it is const, so one
// user can't alter it for the others.
PictureRef FoodBowlIcon() {
  static const PictureRef picture = DrawFoodBowl();
  return picture;
}
PictureRef BedIcon() {
  static const PictureRef picture = DrawBed();
  return picture;
}
PictureRef BathIcon() {
  static const PictureRef picture = DrawBath();
  return picture;
}
PictureRef ToiletIcon() {
  static const PictureRef picture = DrawToilet();
  return picture;
}
PictureRef BallIcon() {
  static const PictureRef picture = DrawBall();
  return picture;
}
PictureRef CoinIcon() {
  static const PictureRef picture = DrawCoin();
  return picture;
}
PictureRef GemIcon() {
  static const PictureRef picture = DrawGem();
  return picture;
}
PictureRef Disc() {
  static const PictureRef picture = DrawDisc();
  return picture;
}
PictureRef StarIcon() {
  static const PictureRef picture = DrawStar();
  return picture;
}

}  // namespace art
