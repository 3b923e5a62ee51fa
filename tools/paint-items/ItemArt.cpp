/*
 * Paints the shop's pictures from simple shapes and lists them by name. AllPictures pairs each
 * name with a function, and nothing is painted until that function is called. Each picture
 * function makes its own Painter, lays shapes down from back to front and hands over the result
 * with Take, so the order of the calls decides what covers what. Positions and sizes are fractions
 * of the picture's side, with y growing downwards. Beds and bathtubs share one function each,
 * steered by a look that holds a kind and its colours.
 */
#include "ItemArt.h"

#include "scenes/art/Icons.h"
#include "scenes/art/Painter.h"

#include <cmath>

namespace itemart {
namespace {

using art::Painter;
using glm::vec2;
using glm::vec4;

// Big enough to stay crisp on the largest store button of a 4K screen.
constexpr int kSide = 256;
// Turns the degrees given to Wedge into the radians that cos and sin take.
constexpr float kPi = 3.14159265f;
const vec4 kWhite{1, 1, 1, 1};

// Colour channels run from 0 to 255 but alpha from 0 to 1, so a half-clear colour takes 0.5 and
// not 128.
vec4 Rgb(int r, int g, int b, float a = 1) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

// A straight piece with round ends, from `a` to `b`.
void Stick(Painter& p, vec2 a, vec2 b, float width, vec4 colour) {
  // The two ends must differ, because a zero-length vector has no direction to normalize.
  const vec2 along = glm::normalize(b - a);
  // Turning the direction by a right angle gives the offset to either edge. A level stick has
  // along (1, 0), so a width of 0.06 puts its edges 0.03 above and below the line.
  const vec2 side = vec2(-along.y, along.x) * (width * 0.5f);
  p.Polygon({a + side, b + side, b - side, a - side}, colour);
  // The round ends reach half a width beyond both points, so the whole piece is longer than the
  // distance between them by one width.
  p.Circle(a, width * 0.5f, colour);
  p.Circle(b, width * 0.5f, colour);
}

// A piece that narrows from `widthA` at `a` to `widthB` at `b`.
void Taper(Painter& p, vec2 a, vec2 b, float widthA, float widthB, vec4 colour) {
  const vec2 along = glm::normalize(b - a);
  const vec2 side = vec2(-along.y, along.x);
  // The corners go round the outline in order, down one edge and back up the other; swapping the
  // last two would make the outline cross itself.
  p.Polygon({a + side * (widthA * 0.5f), b + side * (widthB * 0.5f), b - side * (widthB * 0.5f),
             a - side * (widthA * 0.5f)},
            colour);
  p.Circle(a, widthA * 0.5f, colour);
  p.Circle(b, widthB * 0.5f, colour);
}

// The soft shadow every picture stands on, so they read as objects on one shelf.
void Ground(Painter& p, float y = 0.86f, float halfWidth = 0.34f) {
  // The second pair holds radii, not full sizes: the default shadow spans 0.16 to 0.84 across.
  p.Ellipse({0.5f, y}, {halfWidth, 0.055f}, {0, 0, 0, 0.14f});
}

// Everything scales with the size around one point, the pad below it and four toes above. At size
// 0.16 the pad's centre lies 0.029 below the point and the toes have a radius of 0.019.
void Paw(Painter& p, vec2 at, float size, vec4 colour) {
  p.Ellipse(at + vec2(0, size * 0.18f), vec2(size * 0.30f, size * 0.24f), colour);
  for (const vec2 toe : {vec2(-0.30f, -0.18f), vec2(-0.11f, -0.34f), vec2(0.11f, -0.34f), vec2(0.30f, -0.18f)})
    p.Circle(at + toe * size, size * 0.12f, colour);
}

PictureRef MilkBowl() {
  Painter p(kSide);
  Ground(p);
  // A splash above the bowl tells milk from kibble.
  p.Circle({0.50f, 0.30f}, 0.05f, kWhite).Polygon({{0.455f, 0.29f}, {0.545f, 0.29f}, {0.50f, 0.16f}}, kWhite);
  p.Circle({0.36f, 0.38f}, 0.035f, kWhite).Circle({0.64f, 0.36f}, 0.04f, kWhite).Circle({0.72f, 0.26f}, 0.025f, kWhite);
  // The bowl's side tapers from 0.14–0.86 at the top to 0.28–0.72 at the bottom, and the foot
  // painted next overlaps its lower edge so no gap shows.
  p.Polygon({{0.14f, 0.52f}, {0.86f, 0.52f}, {0.72f, 0.82f}, {0.28f, 0.82f}}, Rgb(62, 120, 206));
  p.RoundRect({0.34f, 0.80f}, {0.66f, 0.86f}, 0.02f, Rgb(44, 92, 170));
  // A radius of 0.36 around 0.50 meets the side's top corners at 0.14 and 0.86. The milk over it
  // is 0.05 narrower at each end, which leaves the rim showing.
  p.Ellipse({0.50f, 0.52f}, {0.36f, 0.09f}, Rgb(120, 176, 238));
  p.Ellipse({0.50f, 0.525f}, {0.31f, 0.065f}, kWhite);
  p.Ellipse({0.40f, 0.515f}, {0.11f, 0.022f}, Rgb(226, 236, 255));
  Paw(p, {0.50f, 0.68f}, 0.16f, Rgb(230, 240, 255));
  return p.Take();
}

PictureRef CarrotSticks() {
  Painter p(kSide);
  Ground(p);
  const vec4 orange = Rgb(246, 140, 36);
  const vec4 ridge = Rgb(214, 104, 24);
  const vec4 leaf = Rgb(84, 176, 64);
  struct Carrot {
    vec2 top;
    vec2 tip;
  };
  // The middle carrot comes last so that it lies in front of the other two.
  for (const Carrot& c : {Carrot{{0.30f, 0.26f}, {0.20f, 0.82f}}, Carrot{{0.70f, 0.26f}, {0.80f, 0.82f}},
                          Carrot{{0.50f, 0.22f}, {0.50f, 0.86f}}}) {
    const vec2 along = glm::normalize(c.tip - c.top);
    const vec2 side(-along.y, along.x);
    for (const float turn : {-0.55f, 0.0f, 0.55f}) {
      // Steps back from the top, away from the tip, then sideways by up to 0.055. The leaves are
      // painted before the root, which covers where they join.
      const vec2 leafTip = c.top - along * 0.14f + side * turn * 0.10f;
      Taper(p, c.top, leafTip, 0.05f, 0.02f, leaf);
    }
    Taper(p, c.top, c.tip, 0.13f, 0.03f, orange);
    for (const float t : {0.25f, 0.45f, 0.65f}) {
      const vec2 at = c.top + (c.tip - c.top) * t;
      // The ridges shorten as the carrot narrows: half is 0.04 at t = 0.25 and 0.024 at t = 0.65,
      // where the carrot itself is about 0.033 from middle to edge.
      const float half = 0.05f * (1.0f - t * 0.8f);
      // Reaches fully to one edge but only 0.3 of the way to the other, so the marks look like
      // short creases and not like rings.
      Stick(p, at - side * half, at + side * half * 0.3f, 0.014f, ridge);
    }
  }
  return p.Take();
}

// A wedge of a round thing seen from above: the sector from `fromDegrees` to `toDegrees` (clockwise, y down).
void Wedge(Painter& p, vec2 centre, float radius, float fromDegrees, float toDegrees, vec4 colour) {
  std::vector<vec2> corners = {centre};
  // Nine points make eight straight chords in place of the curve. From -24 to 24 degrees each
  // chord covers 6 degrees, which looks round; a much wider wedge would show its corners.
  for (int k = 0; k <= 8; ++k) {
    const float angle = (fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(k) / 8.0f) * kPi / 180.0f;
    // Angle 0 points right, and growing angles turn downwards because y does.
    corners.push_back(centre + radius * vec2(std::cos(angle), std::sin(angle)));
  }
  p.Polygon(corners, colour);
}

PictureRef AppleSlices() {
  Painter p(kSide);
  Ground(p);
  const vec4 skin = Rgb(222, 44, 52);
  const vec4 flesh = Rgb(255, 240, 200);
  // A halved apple showing its inside, with two slices in front of it.
  Taper(p, {0.42f, 0.24f}, {0.45f, 0.12f}, 0.035f, 0.03f, Rgb(120, 76, 40));
  p.Ellipse({0.56f, 0.16f}, {0.10f, 0.045f}, Rgb(86, 170, 64));
  // The flesh is smaller and sits 0.01 lower, so the skin shows 0.055 thick at the top and 0.035
  // at the bottom.
  p.Circle({0.42f, 0.50f}, 0.28f, skin);
  p.Circle({0.42f, 0.51f}, 0.235f, flesh);
  p.Ellipse({0.42f, 0.51f}, {0.065f, 0.095f}, Rgb(245, 222, 170));
  p.Ellipse({0.395f, 0.51f}, {0.017f, 0.033f}, Rgb(96, 56, 30)).Ellipse({0.445f, 0.51f}, {0.017f, 0.033f}, Rgb(96, 56, 30));
  for (const vec2 at : {vec2(0.50f, 0.60f), vec2(0.44f, 0.74f)}) {
    // Skin and flesh share their point, and the flesh is shorter by 0.04 and narrower by 2 degrees
    // a side. The skin therefore shows mostly along the curved edge, and the second slice overlaps
    // the first.
    Wedge(p, at, 0.44f, -24, 24, skin);
    Wedge(p, at, 0.40f, -22, 22, flesh);
    p.Circle(at + vec2(0.27f, 0.0f), 0.016f, Rgb(96, 56, 30));
  }
  return p.Take();
}

PictureRef PuppyKibble() {
  Painter p(kSide);
  Ground(p, 0.88f, 0.40f);
  // A sack of kibble with a paw on its label, a few pieces spilled in front.
  p.RoundRect({0.22f, 0.22f}, {0.78f, 0.86f}, 0.07f, Rgb(204, 160, 104));
  p.RoundRect({0.24f, 0.14f}, {0.76f, 0.28f}, 0.04f, Rgb(176, 128, 74));
  for (const float x : {0.34f, 0.46f, 0.58f, 0.70f})
    p.Polygon({{x - 0.05f, 0.14f}, {x + 0.05f, 0.14f}, {x, 0.09f}}, Rgb(176, 128, 74));
  p.Circle({0.50f, 0.55f}, 0.17f, Rgb(255, 246, 226));
  Paw(p, {0.50f, 0.57f}, 0.22f, Rgb(214, 74, 56));
  const vec4 kibble = Rgb(150, 86, 40);
  // Each entry is x, y and radius. The highlight's offset and size follow the radius, so it stays
  // inside its piece whatever the size.
  for (const glm::vec3 v : {glm::vec3{0.16f, 0.86f, 0.05f}, {0.28f, 0.90f, 0.045f}, {0.74f, 0.90f, 0.05f},
                            {0.86f, 0.85f, 0.045f}, {0.64f, 0.93f, 0.04f}})
    p.Circle({v.x, v.y}, v.z, kibble).Circle({v.x - v.z * 0.3f, v.y - v.z * 0.3f}, v.z * 0.35f, Rgb(186, 118, 62));
  return p.Take();
}

PictureRef ChickenBites() {
  Painter p(kSide);
  Ground(p);
  const vec4 bone = Rgb(250, 240, 220);
  const vec4 crust = Rgb(178, 100, 36);
  const vec4 golden = Rgb(230, 154, 62);
  // Two drumsticks, golden and crisp, their bones crossed.
  struct Leg {
    vec2 meat;
    vec2 end;
  };
  // The second leg is painted whole over the first, which puts its bone in front at the crossing.
  for (const Leg& leg : {Leg{{0.34f, 0.40f}, {0.76f, 0.82f}}, Leg{{0.68f, 0.38f}, {0.26f, 0.82f}}}) {
    const vec2 along = glm::normalize(leg.end - leg.meat);
    const vec2 side(-along.y, along.x);
    Stick(p, leg.meat, leg.end, 0.06f, bone);
    // Two knobs 0.035 to either side, each 0.04 in radius, overlap in the middle and read as one
    // bone end.
    p.Circle(leg.end + side * 0.035f, 0.04f, bone).Circle(leg.end - side * 0.035f, 0.04f, bone);
    // The meat is a teardrop narrowing into the bone, outlined by its darker crust.
    Taper(p, leg.meat, leg.meat + along * 0.30f, 0.36f, 0.07f, crust);
    // Narrower by 0.05 at the thick end and shorter by 0.02, which leaves a crust 0.025 wide round
    // the meat.
    Taper(p, leg.meat, leg.meat + along * 0.28f, 0.31f, 0.04f, golden);
    p.Circle(leg.meat - vec2(0.05f, 0.05f), 0.06f, Rgb(248, 198, 116));
    for (const vec2 spot : {vec2(0.05f, 0.05f), vec2(-0.06f, 0.07f), vec2(0.09f, -0.04f)})
      p.Circle(leg.meat + spot, 0.014f, crust);
  }
  return p.Take();
}

PictureRef BeefBone() {
  Painter p(kSide);
  Ground(p);
  const vec2 a{0.26f, 0.70f};
  const vec2 b{0.74f, 0.30f};
  const vec2 along = glm::normalize(b - a);
  const vec2 side(-along.y, along.x);
  // The outline first, then the bone over it a little smaller.
  for (const auto& [grow, colour] : {std::pair{0.025f, Rgb(214, 196, 160)}, std::pair{0.0f, Rgb(252, 246, 232)}}) {
    // The growth counts once per side, so the shaft's width takes it twice while the knobs' radius
    // takes it once. The outline pass gives a shaft of 0.20 and knobs of 0.115. Finishing that
    // pass before the next keeps outline colour from crossing the joints between shaft and knobs.
    Stick(p, a, b, 0.15f + grow * 2, colour);
    for (const vec2 end : {a - along * 0.04f, b + along * 0.04f}) {
      p.Circle(end + side * 0.075f, 0.09f + grow, colour);
      p.Circle(end - side * 0.075f, 0.09f + grow, colour);
    }
  }
  // The shine stops 0.08 short of both ends and lies off the middle line, well inside the shaft's
  // half width of 0.075.
  Stick(p, a + side * 0.03f + along * 0.08f, b + side * 0.03f - along * 0.08f, 0.025f, kWhite);
  return p.Take();
}

PictureRef SalmonTreat() {
  Painter p(kSide);
  Ground(p);
  const vec4 body = Rgb(250, 128, 104);
  // Tail and fin go first so that the body covers their inner corners.
  p.Polygon({{0.70f, 0.50f}, {0.92f, 0.30f}, {0.86f, 0.50f}, {0.92f, 0.70f}}, Rgb(226, 96, 80));
  p.Polygon({{0.36f, 0.36f}, {0.56f, 0.34f}, {0.50f, 0.22f}}, Rgb(226, 96, 80));
  p.Ellipse({0.44f, 0.50f}, {0.32f, 0.18f}, body);
  p.Ellipse({0.46f, 0.56f}, {0.24f, 0.08f}, Rgb(255, 190, 164));
  // The pale bands of salmon flesh.
  for (const float x : {0.38f, 0.48f, 0.58f})
    p.Arc({x - 0.10f, 0.50f}, 0.13f, 0.014f, -40, 40, Rgb(255, 214, 196));
  p.Circle({0.22f, 0.46f}, 0.04f, kWhite).Circle({0.215f, 0.46f}, 0.022f, Rgb(40, 30, 30));
  p.Arc({0.13f, 0.54f}, 0.05f, 0.012f, -60, 20, Rgb(150, 50, 50));
  return p.Take();
}

PictureRef PeanutButterCookie() {
  Painter p(kSide);
  Ground(p);
  const vec2 centre{0.50f, 0.52f};
  p.Circle(centre, 0.37f, Rgb(186, 128, 62));
  p.Circle(centre, 0.335f, Rgb(226, 172, 100));
  // The fork's criss-cross, kept inside the cookie.
  const vec4 groove = Rgb(194, 138, 72);
  for (const float offset : {-0.12f, 0.0f, 0.12f}) {
    // The farthest ends lie 0.336 from the centre, and with 0.015 for the round end they stay
    // within the 0.37 edge. A larger offset or reach would need checking against that sum.
    Stick(p, centre + vec2(offset - 0.17f, -0.17f), centre + vec2(offset + 0.17f, 0.17f), 0.03f, groove);
    Stick(p, centre + vec2(offset + 0.17f, -0.17f), centre + vec2(offset - 0.17f, 0.17f), 0.03f, groove);
  }
  for (const vec2 nut : {vec2(-0.22f, 0.02f), vec2(0.20f, -0.12f), vec2(0.05f, 0.24f), vec2(-0.06f, -0.24f)})
    p.Ellipse(centre + nut, {0.035f, 0.025f}, Rgb(150, 96, 44));
  p.Arc(centre, 0.30f, 0.03f, 200, 260, Rgb(246, 206, 146));
  return p.Take();
}

PictureRef SteakDinner() {
  Painter p(kSide);
  Ground(p, 0.88f, 0.42f);
  // A grey ellipse slightly larger and 0.02 lower than the white one gives the plate its
  // thickness.
  p.Ellipse({0.50f, 0.60f}, {0.44f, 0.28f}, Rgb(214, 222, 230));
  p.Ellipse({0.50f, 0.58f}, {0.42f, 0.26f}, kWhite);
  p.Ellipse({0.50f, 0.58f}, {0.32f, 0.18f}, Rgb(240, 244, 248));
  // The pale ellipse is the fat; the meat over it is smaller and a little off centre, so the edge
  // comes out uneven.
  p.Ellipse({0.42f, 0.56f}, {0.25f, 0.16f}, Rgb(244, 214, 190));
  p.Ellipse({0.43f, 0.57f}, {0.22f, 0.135f}, Rgb(150, 56, 40));
  for (const float x : {0.32f, 0.42f, 0.52f})
    Stick(p, {x - 0.04f, 0.49f}, {x + 0.04f, 0.65f}, 0.022f, Rgb(92, 34, 26));
  // Greens and a potato on the side.
  for (const glm::vec3 v : {glm::vec3{0.76f, 0.48f, 0.06f}, {0.82f, 0.56f, 0.055f}, {0.72f, 0.56f, 0.05f}})
    p.Circle({v.x, v.y}, v.z, Rgb(76, 160, 60));
  p.Ellipse({0.74f, 0.68f}, {0.08f, 0.055f}, Rgb(250, 210, 100));
  return p.Take();
}

PictureRef BirthdayCake() {
  Painter p(kSide);
  Ground(p, 0.88f, 0.36f);
  p.RoundRect({0.20f, 0.46f}, {0.80f, 0.86f}, 0.06f, Rgb(248, 160, 196));
  p.RoundRect({0.20f, 0.64f}, {0.80f, 0.70f}, 0.02f, Rgb(232, 104, 152));
  p.Ellipse({0.50f, 0.47f}, {0.30f, 0.07f}, kWhite);
  // The sine lifts and lowers the blobs by at most 0.02, so the icing looks uneven yet comes out
  // the same on every run. At x = 0.24 it gives y = 0.517.
  for (const float x : {0.24f, 0.34f, 0.45f, 0.56f, 0.66f, 0.76f})
    p.Circle({x, 0.52f + 0.02f * std::sin(x * 40.0f)}, 0.035f, kWhite);
  // The third number is no radius here but an index into the three colours below, so it must stay
  // 0, 1 or 2.
  for (const glm::vec3 v : {glm::vec3{0.32f, 0.60f, 0}, {0.44f, 0.76f, 1}, {0.60f, 0.58f, 2}, {0.70f, 0.78f, 0},
                            {0.28f, 0.78f, 2}, {0.55f, 0.74f, 1}}) {
    const vec4 colours[] = {Rgb(255, 214, 60), Rgb(90, 190, 240), Rgb(120, 210, 110)};
    p.Circle({v.x, v.y}, 0.018f, colours[static_cast<int>(v.z)]);
  }
  p.RoundRect({0.47f, 0.24f}, {0.53f, 0.46f}, 0.02f, Rgb(100, 170, 240));
  for (const float y : {0.29f, 0.35f, 0.41f}) p.RoundRect({0.47f, y}, {0.53f, y + 0.02f}, 0.005f, kWhite);
  // The flame reaches down to 0.25 and the candle up to 0.24, so the two touch; the paler core
  // goes on top.
  p.Ellipse({0.50f, 0.18f}, {0.045f, 0.07f}, Rgb(255, 176, 40));
  p.Ellipse({0.50f, 0.20f}, {0.022f, 0.04f}, Rgb(255, 240, 150));
  return p.Take();
}

// Beds and bathtubs come in looks that match their models in the rooms.
enum class BedKind { Round, Bolster, Frame, Royal };

// The colours are named for the round bed; the framed one uses the pillow colour for its blanket
// and paints its pillow white.
struct BedLook {
  BedKind kind;
  vec4 rim;
  vec4 cushion;
  vec4 pillow;
};

// Frame paints a whole bed and returns at once. Bolster and Royal paint only what belongs behind,
// then leave the switch for the oval bed they share with Round. A new kind has to choose between
// these two ways.
PictureRef Bed(const BedLook& look) {
  Painter p(kSide);
  Ground(p, 0.84f, 0.44f);
  switch (look.kind) {
    case BedKind::Frame:
      p.RoundRect({0.14f, 0.20f}, {0.86f, 0.56f}, 0.12f, look.rim);
      // Brightens the rim and keeps its alpha. A channel above 221 would go past full brightness,
      // since 221 × 1.15 is about 254; the framed look's highest is 176.
      p.RoundRect({0.20f, 0.26f}, {0.80f, 0.50f}, 0.09f, look.rim * vec4(1.15f, 1.15f, 1.15f, 1));
      p.RoundRect({0.16f, 0.74f}, {0.24f, 0.86f}, 0.02f, look.rim * vec4(0.8f, 0.8f, 0.8f, 1));
      p.RoundRect({0.76f, 0.74f}, {0.84f, 0.86f}, 0.02f, look.rim * vec4(0.8f, 0.8f, 0.8f, 1));
      p.RoundRect({0.08f, 0.52f}, {0.92f, 0.78f}, 0.05f, look.rim);
      p.RoundRect({0.12f, 0.48f}, {0.88f, 0.66f}, 0.05f, look.cushion);
      p.RoundRect({0.12f, 0.58f}, {0.88f, 0.70f}, 0.04f, look.pillow);
      p.Ellipse({0.34f, 0.50f}, {0.14f, 0.06f}, kWhite);
      return p.Take();
    case BedKind::Bolster:
      // Sits higher than the shared oval, so only its upper part stays visible as the raised back.
      p.Ellipse({0.50f, 0.50f}, {0.42f, 0.20f}, look.rim * vec4(0.85f, 0.85f, 0.85f, 1));
      break;
    case BedKind::Royal: {
      // A crown over a velvet bed with a gold trim.
      const vec4 gold = Rgb(250, 196, 52);
      p.Polygon({{0.32f, 0.30f}, {0.68f, 0.30f}, {0.72f, 0.12f}, {0.28f, 0.12f}}, gold);
      for (const float x : {0.28f, 0.50f, 0.72f}) p.Circle({x, 0.11f}, 0.04f, gold);
      p.Circle({0.50f, 0.22f}, 0.035f, Rgb(220, 50, 90)).Circle({0.38f, 0.23f}, 0.025f, Rgb(60, 160, 230));
      p.Circle({0.62f, 0.23f}, 0.025f, Rgb(60, 160, 230));
      // Larger than the rim painted over it by 0.03 across and 0.025 down, and that difference is
      // the trim.
      p.Ellipse({0.50f, 0.64f}, {0.45f, 0.245f}, gold);
      break;
    }
    case BedKind::Round: break;
  }
  p.Ellipse({0.50f, 0.64f}, {0.42f, 0.22f}, look.rim);
  p.Ellipse({0.50f, 0.61f}, {0.32f, 0.14f}, look.cushion);
  p.Ellipse({0.36f, 0.56f}, {0.15f, 0.08f}, look.pillow);
  // The hearts wait until here because the shared rim and cushion would paint over them.
  if (look.kind == BedKind::Bolster)
    for (const float x : {0.30f, 0.50f, 0.70f}) p.Heart({x, 0.75f}, 0.07f, kWhite);
  return p.Take();
}

enum class TubKind { Classic, Duck, Barrel, Claw };

struct TubLook {
  TubKind kind;
  vec4 body;
  vec4 water;
  vec4 foam;
};

PictureRef Tub(const TubLook& look) {
  Painter p(kSide);
  Ground(p, 0.88f, 0.42f);
  // Each bubble is x, y and radius; the ring in the water's colour gives pale foam an edge.
  for (const glm::vec3 v : {glm::vec3{0.28f, 0.34f, 0.08f}, {0.42f, 0.26f, 0.065f}, {0.58f, 0.33f, 0.09f},
                            {0.72f, 0.24f, 0.055f}})
    p.Circle({v.x, v.y}, v.z, look.foam).Ring({v.x, v.y}, v.z, 0.014f, look.water);
  const vec4 feet = look.kind == TubKind::Claw ? Rgb(214, 150, 30) : Rgb(150, 150, 160);
  // The feet start at 0.76 but the body, painted later, reaches 0.82 and hides their tops.
  for (const float x : {0.22f, 0.78f}) p.RoundRect({x - 0.05f, 0.76f}, {x + 0.05f, 0.90f}, 0.03f, feet);
  if (look.kind == TubKind::Claw)
    for (const float x : {0.22f, 0.78f}) p.Circle({x, 0.89f}, 0.04f, feet);
  // The lip is 0.03 wider than the body at each side and darker. The body starts at 0.46 and
  // covers most of it, leaving a strip along the top and two short ends.
  p.RoundRect({0.08f, 0.44f}, {0.92f, 0.52f}, 0.04f, look.body * vec4(0.85f, 0.85f, 0.85f, 1));
  p.RoundRect({0.11f, 0.46f}, {0.89f, 0.82f}, 0.13f, look.body);
  p.RoundRect({0.12f, 0.46f}, {0.88f, 0.54f}, 0.035f, look.water);
  if (look.kind == TubKind::Barrel) {
    // The staves start at 0.54, where the water ends, and the hoops come after them so that they
    // run across the wood.
    for (const float x : {0.26f, 0.42f, 0.58f, 0.74f}) p.RoundRect({x - 0.007f, 0.54f}, {x + 0.007f, 0.80f}, 0.004f, Rgb(120, 76, 40));
    for (const float y : {0.60f, 0.74f}) p.RoundRect({0.11f, y}, {0.89f, y + 0.035f}, 0.01f, Rgb(150, 156, 166));
  }
  if (look.kind == TubKind::Duck) {
    // Painted after the water and centred above it, so the duck seems to float with its beak to
    // the left.
    p.Ellipse({0.66f, 0.44f}, {0.10f, 0.06f}, Rgb(255, 214, 40));
    p.Circle({0.60f, 0.37f}, 0.05f, Rgb(255, 214, 40));
    p.Polygon({{0.55f, 0.36f}, {0.55f, 0.40f}, {0.50f, 0.385f}}, Rgb(246, 130, 30));
    p.Circle({0.59f, 0.355f}, 0.011f, Rgb(40, 30, 30));
  }
  if (look.kind == TubKind::Claw) p.Arc({0.5f, 0.64f}, 0.30f, 0.02f, 200, 250, {1, 1, 1, 0.6f});
  return p.Take();
}

PictureRef TennisBall(vec4 ball, vec4 seam) {
  Painter p(kSide);
  Ground(p, 0.88f, 0.30f);
  p.Circle({0.5f, 0.50f}, 0.36f, ball);
  // The highlight goes under the seams, which keep their full colour.
  p.Circle({0.41f, 0.39f}, 0.13f, {1, 1, 1, 0.25f});
  // Each seam is part of a circle centred outside the ball. This one bulges in to x = 0.37, and
  // its ends lie 0.354 from the ball's centre, just within the 0.36 edge. Changing the angle or
  // radius alone would leave them short or sticking out.
  p.Arc({0.04f, 0.50f}, 0.33f, 0.04f, -50, 50, seam);
  p.Arc({0.96f, 0.50f}, 0.33f, 0.04f, 130, 230, seam);
  return p.Take();
}

PictureRef StripedBall() {
  Painter p(kSide);
  Ground(p, 0.88f, 0.30f);
  p.Circle({0.5f, 0.50f}, 0.36f, Rgb(230, 50, 60));
  // A band 0.09 wide at radius 0.23 keeps clear of both the yellow middle at 0.09 and the ball's
  // edge at 0.36, so red shows on either side of it.
  p.Arc({0.5f, 0.50f}, 0.23f, 0.09f, 120, 240, Rgb(60, 120, 230));
  p.Arc({0.5f, 0.50f}, 0.23f, 0.09f, -60, 60, Rgb(60, 120, 230));
  p.Circle({0.5f, 0.50f}, 0.09f, Rgb(255, 214, 60));
  p.Circle({0.40f, 0.36f}, 0.08f, {1, 1, 1, 0.35f});
  // A sparkle: the gem-bought ball.
  const vec2 s{0.80f, 0.20f};
  // Two thin diamonds, one upright and one lying, cross at the same centre to make a star with
  // four points.
  p.Polygon({s + vec2(0, -0.08f), s + vec2(0.02f, 0), s + vec2(0, 0.08f), s + vec2(-0.02f, 0)}, Rgb(255, 236, 120));
  p.Polygon({s + vec2(-0.08f, 0), s + vec2(0, -0.02f), s + vec2(0.08f, 0), s + vec2(0, 0.02f)}, Rgb(255, 236, 120));
  return p.Take();
}

PictureRef FetchStick() {
  Painter p(kSide);
  Ground(p, 0.84f, 0.40f);
  const vec4 bark = Rgb(150, 96, 52);
  Taper(p, {0.14f, 0.70f}, {0.86f, 0.30f}, 0.09f, 0.065f, bark);
  // The twig starts on the branch's middle line, which passes y = 0.47 at x = 0.56. Moving the
  // branch means moving this point and the leaf as well.
  Taper(p, {0.56f, 0.47f}, {0.62f, 0.26f}, 0.045f, 0.03f, bark);
  Stick(p, {0.22f, 0.64f}, {0.70f, 0.37f}, 0.018f, Rgb(186, 128, 76));
  p.Ellipse({0.66f, 0.22f}, {0.07f, 0.035f}, Rgb(96, 176, 70));
  for (const vec2 knot : {vec2(0.34f, 0.60f), vec2(0.74f, 0.37f)}) p.Circle(knot, 0.018f, Rgb(110, 70, 36));
  return p.Take();
}

PictureRef Frisbee() {
  Painter p(kSide);
  Ground(p, 0.80f, 0.40f);
  // The darker ellipse is larger and 0.03 lower than the top, so it shows below as the disc's
  // edge.
  p.Ellipse({0.50f, 0.55f}, {0.42f, 0.24f}, Rgb(214, 96, 30));
  p.Ellipse({0.50f, 0.52f}, {0.40f, 0.21f}, Rgb(250, 140, 50));
  p.Ellipse({0.50f, 0.52f}, {0.28f, 0.14f}, Rgb(255, 176, 90));
  p.Ellipse({0.50f, 0.52f}, {0.16f, 0.08f}, Rgb(250, 140, 50));
  p.Arc({0.50f, 0.74f}, 0.36f, 0.02f, 235, 280, {1, 1, 1, 0.6f});
  return p.Take();
}

}  // namespace

// Lists the tabs first, then food and toys, then beds and bathtubs in turn, 26 entries in all.
// Names are not checked for duplicates here.
std::vector<ItemPicture> AllPictures() {
  // The tabs wear the activity buttons' own icons, so a tab and its activity look alike.
  std::vector<ItemPicture> pictures = {
      {"Food", art::FoodBowlIcon},
      {"Sleep", art::BedIcon},
      {"Bath", art::BathIcon},
      {"Play", art::BallIcon},
      {"Milk Bowl", MilkBowl},
      {"Carrot Sticks", CarrotSticks},
      {"Apple Slices", AppleSlices},
      {"Puppy Kibble", PuppyKibble},
      {"Chicken Bites", ChickenBites},
      {"Beef Bone", BeefBone},
      {"Salmon Treat", SalmonTreat},
      {"Peanut Butter Cookie", PeanutButterCookie},
      {"Steak Dinner", SteakDinner},
      {"Birthday Cake", BirthdayCake},
      {"Fetch Ball 1", [] { return TennisBall(Rgb(200, 226, 60), kWhite); }},
      {"Fetch Stick 1", FetchStick},
      {"Frisbee 1", Frisbee},
      {"Fetch Ball 2", StripedBall},
  };
  // The position decides the name: the first look becomes Bed 1 and the last Bed 4. Reordering the
  // looks would give existing names other pictures; the same goes for the bathtubs below.
  const BedLook beds[] = {
      {BedKind::Round, Rgb(92, 120, 196), Rgb(250, 236, 214), Rgb(160, 190, 240)},
      {BedKind::Bolster, Rgb(226, 96, 136), Rgb(255, 226, 232), Rgb(250, 170, 196)},
      {BedKind::Frame, Rgb(176, 120, 74), Rgb(236, 246, 226), Rgb(110, 176, 100)},
      {BedKind::Royal, Rgb(130, 70, 170), Rgb(226, 206, 246), Rgb(250, 220, 120)},
  };
  const TubLook tubs[] = {
      {TubKind::Classic, Rgb(246, 248, 250), Rgb(120, 190, 230), Rgb(226, 244, 255)},
      {TubKind::Duck, Rgb(250, 206, 96), Rgb(110, 190, 236), kWhite},
      {TubKind::Barrel, Rgb(184, 128, 76), Rgb(100, 176, 220), Rgb(236, 248, 255)},
      {TubKind::Claw, Rgb(236, 180, 60), Rgb(240, 150, 190), Rgb(255, 226, 240)},
  };
  // Both arrays must hold at least four looks, because the bound is written out and not taken from
  // them.
  for (int k = 0; k < 4; ++k) {
    // The looks are copied and captured by value because the arrays are gone once this function
    // returns, while the pictures may be painted later.
    const BedLook bed = beds[k];
    const TubLook tub = tubs[k];
    pictures.push_back({"Bed " + std::to_string(k + 1), [bed] { return Bed(bed); }});
    pictures.push_back({"Bathtub " + std::to_string(k + 1), [tub] { return Tub(tub); }});
  }
  return pictures;
}

}  // namespace itemart
