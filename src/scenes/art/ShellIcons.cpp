/*
 * Paints small square icons from simple filled shapes and hands each out through a getter that
 * keeps the finished picture in a static. Coordinates are fractions of the side, with y growing
 * downwards. Later shapes cover earlier ones, so holes are made by painting cream over the ink and
 * the off slash comes last. The sound and music icons share one drawing routine for both states.
 */
#include "scenes/art/ShellIcons.h"

#include "scenes/art/Painter.h"

#include <cmath>
#include <numbers>

namespace art {
namespace {

constexpr int kSide = 128;
constexpr glm::vec4 kInk{0.29f, 0.18f, 0.09f, 1.0f};
constexpr glm::vec4 kOff{0.80f, 0.30f, 0.25f, 1.0f};

// Zero degrees points right, and because y grows downwards, larger angles turn clockwise on the
// picture: 90 is straight below the centre.
glm::vec2 Around(glm::vec2 centre, float radius, float degrees) {
  const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
  return centre + radius * glm::vec2(std::cos(radians), std::sin(radians));
}

// A slash across an icon: this is off.
void Struck(Painter& p) {
  p.Polygon({{0.16f, 0.22f}, {0.22f, 0.16f}, {0.84f, 0.78f}, {0.78f, 0.84f}}, kOff);
}

PictureRef DrawGear() {
  Painter p(kSide);
  const glm::vec2 centre{0.5f, 0.5f};
  // Eight teeth 45 degrees apart, each narrowing from 28 degrees at the root to 18 at the tip. The
  // roots start at radius 0.30, inside the 0.32 disc drawn next, so no seam shows between tooth
  // and wheel.
  for (int tooth = 0; tooth < 8; ++tooth) {
    const float at = 45.0f * static_cast<float>(tooth);
    p.Polygon({Around(centre, 0.30f, at - 14), Around(centre, 0.44f, at - 9), Around(centre, 0.44f, at + 9),
               Around(centre, 0.30f, at + 14)},
              kInk);
  }
  p.Circle(centre, 0.32f, kInk);
  p.Circle(centre, 0.13f, {1, 0.96f, 0.88f, 1});
  return p.Take();
}

PictureRef DrawPaw() {
  Painter p(kSide);
  p.Ellipse({0.50f, 0.64f}, {0.20f, 0.17f}, kInk);
  // Each toe packs its centre in x and y and its half width in z; the height is a quarter more, so
  // the toes are slightly upright ovals.
  for (const glm::vec3& toe : {glm::vec3{0.25f, 0.42f, 0.085f}, glm::vec3{0.40f, 0.28f, 0.09f},
                               glm::vec3{0.60f, 0.28f, 0.09f}, glm::vec3{0.75f, 0.42f, 0.085f}})
    p.Ellipse({toe.x, toe.y}, {toe.z, toe.z * 1.25f}, kInk);
  return p.Take();
}

void Speaker(Painter& p) {
  p.RoundRect({0.14f, 0.38f}, {0.32f, 0.62f}, 0.03f, kInk);
  p.Polygon({{0.28f, 0.38f}, {0.52f, 0.18f}, {0.52f, 0.82f}, {0.28f, 0.62f}}, kInk);
}

PictureRef DrawSound(bool on) {
  Painter p(kSide);
  Speaker(p);
  if (on) {
    // Both waves share a centre on the speaker's front edge at x 0.52 and open 50 degrees up and
    // down from it.
    p.Arc({0.52f, 0.50f}, 0.14f, 0.055f, -50, 50, kInk);
    p.Arc({0.52f, 0.50f}, 0.28f, 0.055f, -50, 50, kInk);
  } else {
    Struck(p);
  }
  return p.Take();
}

PictureRef DrawMusic(bool on) {
  Painter p(kSide);
  // Two quavers joined by their beam.
  p.Ellipse({0.32f, 0.72f}, {0.12f, 0.09f}, kInk);
  p.Ellipse({0.70f, 0.64f}, {0.12f, 0.09f}, kInk);
  p.RoundRect({0.39f, 0.24f}, {0.45f, 0.72f}, 0.02f, kInk);
  p.RoundRect({0.77f, 0.16f}, {0.83f, 0.64f}, 0.02f, kInk);
  p.Polygon({{0.39f, 0.24f}, {0.83f, 0.14f}, {0.83f, 0.26f}, {0.39f, 0.36f}}, kInk);
  if (!on) Struck(p);
  return p.Take();
}

PictureRef DrawLogOut() {
  Painter p(kSide);
  // A door ajar and an arrow leaving through it.
  p.RoundRect({0.14f, 0.14f}, {0.52f, 0.86f}, 0.04f, kInk);
  // The cream panel is 0.06 smaller on each side, which leaves the ink visible as the door's
  // frame.
  p.RoundRect({0.20f, 0.20f}, {0.46f, 0.80f}, 0.02f, {1, 0.96f, 0.88f, 1});
  p.RoundRect({0.40f, 0.44f}, {0.80f, 0.56f}, 0.03f, kInk);
  p.Polygon({{0.72f, 0.32f}, {0.92f, 0.50f}, {0.72f, 0.68f}}, kInk);
  return p.Take();
}

PictureRef DrawTutorial() {
  Painter p(kSide);
  // The hook runs from the left over the top to the lower right. The end is 405, not 45, so that
  // the sweep is 225 degrees past the full turn.
  p.Arc({0.50f, 0.36f}, 0.17f, 0.09f, 180, 405, kInk);
  p.RoundRect({0.45f, 0.50f}, {0.55f, 0.66f}, 0.03f, kInk);
  p.Circle({0.50f, 0.80f}, 0.065f, kInk);
  return p.Take();
}

PictureRef DrawOptions() {
  Painter p(kSide);
  // Three sliders, their knobs set at different places.
  const glm::vec4 card{1, 0.96f, 0.88f, 1};
  // x holds the slider's height on the icon and y the knob's position along it, so the first bar
  // lies at height 0.26 with its knob at 0.30 across.
  for (const glm::vec2& slider : {glm::vec2{0.26f, 0.30f}, glm::vec2{0.50f, 0.70f}, glm::vec2{0.74f, 0.42f}}) {
    p.RoundRect({0.14f, slider.x - 0.035f}, {0.86f, slider.x + 0.035f}, 0.03f, kInk);
    p.Circle({slider.y, slider.x}, 0.095f, kInk);
    p.Circle({slider.y, slider.x}, 0.045f, card);
  }
  return p.Take();
}

PictureRef DrawAdvert() {
  Painter p(kSide);
  p.RoundRect({0.10f, 0.20f}, {0.90f, 0.80f}, 0.10f, kInk);
  p.Polygon({{0.40f, 0.34f}, {0.68f, 0.50f}, {0.40f, 0.66f}}, {1, 0.96f, 0.88f, 1});
  return p.Take();
}

}  // namespace

PictureRef GearIcon() {
  static const PictureRef picture = DrawGear();
  return picture;
}
PictureRef PawIcon() {
  static const PictureRef picture = DrawPaw();
  return picture;
}
PictureRef SoundOnIcon() {
  static const PictureRef picture = DrawSound(true);
  return picture;
}
PictureRef SoundOffIcon() {
  // The on and off states need separate statics, since each getter keeps just the one picture it
  // drew first.
  static const PictureRef picture = DrawSound(false);
  return picture;
}
PictureRef MusicOnIcon() {
  static const PictureRef picture = DrawMusic(true);
  return picture;
}
PictureRef MusicOffIcon() {
  static const PictureRef picture = DrawMusic(false);
  return picture;
}
PictureRef LogOutIcon() {
  static const PictureRef picture = DrawLogOut();
  return picture;
}
PictureRef TutorialIcon() {
  static const PictureRef picture = DrawTutorial();
  return picture;
}
PictureRef OptionsIcon() {
  static const PictureRef picture = DrawOptions();
  return picture;
}
PictureRef AdvertIcon() {
  static const PictureRef picture = DrawAdvert();
  return picture;
}

}  // namespace art
