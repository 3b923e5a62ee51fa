/*
 * Draws the store's pictures on a unit square with y growing downwards, layering shapes from back
 * to front. Borders and rims come from putting a smaller shape over a larger one. Each getter
 * keeps its picture in a static, so the drawing cost falls on the first call and later calls
 * return the same picture.
 */
#include "scenes/art/StoreIcons.h"

#include "scenes/art/Painter.h"

namespace art {
namespace {

constexpr int kSide = 128;
constexpr glm::vec4 kWhite{1, 1, 1, 1};

glm::vec4 Rgb(int r, int g, int b, float a = 1) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

PictureRef DrawBag() {
  Painter p(kSide);
  // Handles first, so the bag's body hides their feet.
  p.Arc({0.38f, 0.34f}, 0.13f, 0.05f, 180, 360, Rgb(170, 90, 40));
  p.Arc({0.62f, 0.34f}, 0.13f, 0.05f, 180, 360, Rgb(170, 90, 40));
  p.Polygon({{0.16f, 0.36f}, {0.84f, 0.36f}, {0.90f, 0.88f}, {0.10f, 0.88f}}, Rgb(240, 150, 60));
  p.RoundRect({0.16f, 0.36f}, {0.84f, 0.44f}, 0.02f, Rgb(214, 118, 40));
  p.Heart({0.50f, 0.64f}, 0.26f, kWhite);
  return p.Take();
}

PictureRef DrawLock() {
  Painter p(kSide);
  p.Arc({0.50f, 0.42f}, 0.18f, 0.09f, 180, 360, Rgb(150, 156, 170));
  p.RoundRect({0.22f, 0.44f}, {0.78f, 0.86f}, 0.08f, Rgb(250, 196, 60));
  p.RoundRect({0.22f, 0.44f}, {0.78f, 0.52f}, 0.04f, Rgb(226, 166, 40));
  // The keyhole is a disc with a narrow slot running down from its centre, both in one colour so
  // they read as a single shape.
  p.Circle({0.50f, 0.62f}, 0.07f, Rgb(120, 80, 30));
  p.RoundRect({0.47f, 0.62f}, {0.53f, 0.76f}, 0.02f, Rgb(120, 80, 30));
  return p.Take();
}

PictureRef DrawCheck() {
  Painter p(kSide);
  p.Circle({0.5f, 0.5f}, 0.46f, kWhite);
  // The smaller green disc leaves a white rim 0.06 wide around the badge.
  p.Circle({0.5f, 0.5f}, 0.40f, Rgb(90, 176, 80));
  // The tick as two strokes.
  p.Polygon({{0.27f, 0.50f}, {0.35f, 0.42f}, {0.50f, 0.57f}, {0.42f, 0.65f}}, kWhite);
  // The long stroke starts from the short one's lower end and overlaps it, so the corner of the
  // tick has no gap.
  p.Polygon({{0.42f, 0.65f}, {0.34f, 0.57f}, {0.66f, 0.30f}, {0.74f, 0.38f}}, kWhite);
  return p.Take();
}

PictureRef DrawChosenFrame() {
  Painter p(kSide);
  p.RoundRect({0.0f, 0.0f}, {1.0f, 1.0f}, 0.16f, Rgb(110, 190, 90));
  // The inset of 0.06 is the frame's thickness; the corner radius shrinks with it so the border
  // stays fairly even round the corners.
  p.RoundRect({0.06f, 0.06f}, {0.94f, 0.94f}, 0.12f, Rgb(236, 248, 224));
  return p.Take();
}

PictureRef DrawArrow(bool left) {
  Painter p(kSide);
  // The two directions mirror each other about x 0.5: a tip at 0.26 becomes 0.74, and a back at
  // 0.66 becomes 0.34.
  const float tip = left ? 0.26f : 0.74f;
  const float back = left ? 0.66f : 0.34f;
  p.Polygon({{tip, 0.50f}, {back, 0.18f}, {back, 0.82f}}, kWhite);
  return p.Take();
}

PictureRef DrawSpinner() {
  Painter p(kSide);
  // The sweep stops at 270 degrees; the open quarter is what makes a rotation of the ring visible.
  p.Arc({0.5f, 0.5f}, 0.36f, 0.12f, 0, 270, Rgb(240, 150, 60));
  return p.Take();
}

}  // namespace

PictureRef ShopBagIcon() {
  static const PictureRef picture = DrawBag();
  return picture;
}
PictureRef LockIcon() {
  static const PictureRef picture = DrawLock();
  return picture;
}
PictureRef CheckBadge() {
  static const PictureRef picture = DrawCheck();
  return picture;
}
PictureRef ChosenFrame() {
  static const PictureRef picture = DrawChosenFrame();
  return picture;
}
PictureRef ArrowLeftIcon() {
  static const PictureRef picture = DrawArrow(true);
  return picture;
}
PictureRef ArrowRightIcon() {
  static const PictureRef picture = DrawArrow(false);
  return picture;
}
PictureRef SpinnerRing() {
  static const PictureRef picture = DrawSpinner();
  return picture;
}

}  // namespace art
