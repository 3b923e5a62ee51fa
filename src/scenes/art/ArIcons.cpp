/*
 * Paints two button icons from simple shapes and keeps each in a function-local static, so it is
 * drawn on the first request and the same picture is returned afterwards. Coordinates are
 * fractions of the square with y growing downwards, and later shapes cover earlier ones.
 */
#include "scenes/art/ArIcons.h"

#include "scenes/art/Painter.h"
#include "scenes/art/Shapes.h"

namespace art {
namespace {

constexpr int kSide = 128;
constexpr glm::vec4 kInk{0.18f, 0.16f, 0.2f, 1.0f};
constexpr glm::vec4 kWhite{1, 1, 1, 1};

PictureRef DrawCamera() {
  Painter p(kSide);
  p.RoundRect({0.38f, 0.24f}, {0.62f, 0.36f}, 0.03f, kInk);
  p.RoundRect({0.14f, 0.32f}, {0.86f, 0.78f}, 0.08f, kInk);
  // Three nested circles, largest first; in another order the bigger ones would hide the lens.
  p.Circle({0.5f, 0.55f}, 0.17f, kWhite);
  p.Circle({0.5f, 0.55f}, 0.12f, kInk);
  p.Circle({0.46f, 0.51f}, 0.035f, kWhite);
  p.Circle({0.76f, 0.41f}, 0.03f, Rgb(255, 196, 60));
  return p.Take();
}

PictureRef DrawHome() {
  Painter p(kSide);
  p.Polygon({{0.5f, 0.16f}, {0.88f, 0.5f}, {0.12f, 0.5f}}, kInk);
  p.RoundRect({0.22f, 0.46f}, {0.78f, 0.84f}, 0.04f, kInk);
  p.RoundRect({0.43f, 0.6f}, {0.57f, 0.84f}, 0.03f, kWhite);
  p.RoundRect({0.64f, 0.2f}, {0.74f, 0.38f}, 0.02f, kInk);
  return p.Take();
}

}  // namespace

PictureRef CameraIcon() {
  static const PictureRef picture = DrawCamera();
  return picture;
}

PictureRef HomeIcon() {
  static const PictureRef picture = DrawHome();
  return picture;
}

}  // namespace art
