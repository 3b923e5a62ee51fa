/*
 * Builds four beds and four bathtubs out of plain coloured shapes and hands back a pointer to
 * each. An index picks a look, which is a kind with its colours, and the kind decides which shapes
 * go under a fresh group. BedModels and BathtubModels use that same index for the object's name
 * and its place in the returned list, so the three stay in step. Every model is built up front and
 * just the first is left active, so changing the item in use takes SetActive, not building.
 */
#include "scenes/art/ItemModels.h"

#include "scenes/art/Shapes.h"

#include <array>
#include <string>

namespace art {
namespace {

using platform::PrimitiveShape;

const glm::vec4 kGold = Rgb(236, 180, 60);
const glm::vec4 kWood = Rgb(176, 120, 74);
const glm::vec4 kDarkWood = Rgb(128, 84, 50);
const glm::vec4 kChrome = Rgb(150, 156, 166);

// Raises the three colour channels by 15 percent and leaves alpha alone. The cap matters for
// bright colours: a channel at 0.9 comes to 1.035 and is cut to 1.
glm::vec4 Lighter(glm::vec4 colour) { return glm::min(colour * glm::vec4(1.15f, 1.15f, 1.15f, 1), glm::vec4(1)); }

enum class BedKind { Round, Bolster, Frame, Royal };

// The colours are named for the round bed. FrameBed uses rim for the base and headboard and pillow
// for the blanket, while its own pillow is white.
struct BedLook {
  BedKind kind;
  glm::vec4 rim;
  glm::vec4 cushion;
  glm::vec4 pillow;
};

// The beds of the catalog, in its order; their store pictures have the same colours.
constexpr std::array<BedKind, 4> kBedKinds = {BedKind::Round, BedKind::Bolster, BedKind::Frame, BedKind::Royal};

// k has to be below 4, as operator[] makes no check. A new bed needs an entry both here and in
// kBedKinds, with both array sizes raised.
BedLook BedLookAt(std::size_t k) {
  const std::array<BedLook, 4> looks = {
      BedLook{kBedKinds[0], Rgb(92, 120, 196), Rgb(250, 236, 214), Rgb(160, 190, 240)},
      BedLook{kBedKinds[1], Rgb(226, 96, 136), Rgb(255, 226, 232), Rgb(250, 170, 196)},
      BedLook{kBedKinds[2], kWood, Rgb(236, 246, 226), Rgb(110, 176, 100)},
      BedLook{kBedKinds[3], Rgb(130, 70, 170), Rgb(226, 206, 246), Rgb(250, 220, 120)},
  };
  return looks[k];
}

// A round cushion bed: the rim, the cushion the puppy lies on (its top at 0.21, low
// enough that the puppy steps onto it) and a pillow.
void RoundBed(platform::Scene& scene, platform::Transform* t, const BedLook& look) {
  Shape(scene, t, "Rim", {.shape = PrimitiveShape::Cylinder, .position = {0, 0.1f, 0}, .size = {1.6f, 0.1f, 1.2f},
                          .colour = look.rim, .shadow = true});
  // A cylinder's size gives half its height, so the top is at 0.13 + 0.08 = 0.21, just above the
  // rim's 0.1 + 0.1 = 0.2. The cushion is also narrower, so the rim shows all round.
  Shape(scene, t, "Cushion", {.shape = PrimitiveShape::Cylinder, .position = {0, 0.13f, 0}, .size = {1.3f, 0.08f, 0.95f},
                              .colour = look.cushion});
  Shape(scene, t, "Pillow", {.shape = PrimitiveShape::Sphere, .position = {-0.35f, 0.24f, 0.22f},
                             .size = {0.5f, 0.18f, 0.32f}, .colour = look.pillow});
}

// A bed of boxes stacked without gaps. A box's size is its full height, so the legs reach from 0
// to 0.04, the base up to 0.12 and the mattress to 0.165 + 0.045 = 0.21. That equals the round
// bed's cushion top and has to stay so, because the room places the puppy at one height for
// whichever bed is shown.
void FrameBed(platform::Scene& scene, platform::Transform* t, const BedLook& look) {
  for (float x : {-0.7f, 0.7f})
    for (float z : {-0.48f, 0.48f})
      Shape(scene, t, "Leg", {.position = {x, 0.02f, z}, .size = {0.1f, 0.04f, 0.1f}, .colour = kDarkWood});
  Shape(scene, t, "Base", {.position = {0, 0.08f, 0}, .size = {1.6f, 0.08f, 1.1f}, .colour = look.rim, .shadow = true});
  Shape(scene, t, "Headboard", {.position = {0, 0.35f, 0.55f}, .size = {1.6f, 0.6f, 0.1f}, .colour = look.rim});
  // Centred on the headboard's front face at z 0.5, so half of its 0.02 depth stands out and
  // shows.
  Shape(scene, t, "HeadboardPanel", {.position = {0, 0.4f, 0.5f}, .size = {1.3f, 0.38f, 0.02f},
                                     .colour = Lighter(look.rim)});
  Shape(scene, t, "Mattress", {.position = {0, 0.165f, -0.02f}, .size = {1.46f, 0.09f, 1.0f}, .colour = look.cushion});
  // The blanket is 0.01 wider than the mattress on either side and reaches up to 0.22, so their
  // faces never coincide and flicker.
  Shape(scene, t, "Blanket", {.position = {0, 0.2f, -0.28f}, .size = {1.48f, 0.04f, 0.5f}, .colour = look.pillow});
  Shape(scene, t, "Pillow", {.shape = PrimitiveShape::Sphere, .position = {-0.35f, 0.25f, 0.3f},
                             .size = {0.46f, 0.12f, 0.26f}, .colour = glm::vec4(1)});
}

// Adds what sets Bolster and Royal apart; Round and Frame get nothing here. The shapes go around
// those of RoundBed, so their places depend on its sizes.
void BedExtras(platform::Scene& scene, platform::Transform* t, const BedLook& look) {
  if (look.kind == BedKind::Bolster) {
    // A raised back all round the far side.
    Shape(scene, t, "Bolster", {.shape = PrimitiveShape::Capsule, .position = {0, 0.26f, 0.48f},
                                .size = {0.28f, 0.62f, 0.28f}, .colour = look.rim * glm::vec4(0.9f, 0.9f, 0.9f, 1),
                                .turnDegrees = {0, 0, 90}});
    for (float x : {-0.4f, 0.0f, 0.4f})
      Shape(scene, t, "Heart", {.shape = PrimitiveShape::Sphere, .position = {x, 0.18f, -0.62f},
                                .size = {0.12f, 0.12f, 0.05f}, .colour = glm::vec4(1)});
  }
  if (look.kind == BedKind::Royal) {
    // A gold trim under the rim and a crown of gold along the back.
    Shape(scene, t, "Trim", {.shape = PrimitiveShape::Cylinder, .position = {0, 0.03f, 0}, .size = {1.72f, 0.03f, 1.32f},
                             .colour = kGold});
    // Five balls 0.22 apart, from x -0.44 to 0.44. The middle one, k = 0, is larger, sits at 0.38
    // instead of 0.3 and is red rather than gold.
    for (int k = -2; k <= 2; ++k)
      Shape(scene, t, "Crown", {.shape = PrimitiveShape::Sphere,
                                .position = {0.22f * static_cast<float>(k), 0.3f + (k == 0 ? 0.08f : 0.0f), 0.52f},
                                .size = glm::vec3(k == 0 ? 0.16f : 0.11f), .colour = k == 0 ? Rgb(220, 50, 90) : kGold});
  }
}

platform::GameObject& Bed(platform::Scene& scene, platform::Transform& parent, std::size_t k) {
  const BedLook look = BedLookAt(k);
  platform::GameObject& bed = Group(scene, &parent, "Bed" + std::to_string(k + 1));
  platform::Transform* t = &bed.transform();
  // Frame alone has its own body; Bolster and Royal are round beds that BedExtras then adds to.
  if (look.kind == BedKind::Frame) {
    FrameBed(scene, t, look);
  } else {
    RoundBed(scene, t, look);
  }
  BedExtras(scene, t, look);
  return bed;
}

enum class TubKind { Classic, Duck, Barrel, Claw };

// The kind changes the shapes: Barrel swaps the box for a cylinder, Duck adds a toy and Claw
// enlarges the feet. Classic differs by its colours alone.
struct TubLook {
  TubKind kind;
  glm::vec4 body;
  glm::vec4 water;
  glm::vec4 foam;
  glm::vec4 feet;
};

TubLook TubLookAt(std::size_t k) {
  const std::array<TubLook, 4> looks = {
      TubLook{TubKind::Classic, Rgb(246, 248, 250), Rgb(140, 206, 240), glm::vec4(1), Rgb(210, 170, 60)},
      TubLook{TubKind::Duck, Rgb(250, 206, 96), Rgb(110, 190, 236), glm::vec4(1), kChrome},
      TubLook{TubKind::Barrel, Rgb(184, 128, 76), Rgb(100, 176, 220), Rgb(236, 248, 255), kChrome},
      TubLook{TubKind::Claw, kGold, Rgb(240, 150, 190), Rgb(255, 226, 240), Rgb(214, 150, 30)},
  };
  return looks[k];
}

// An open tub: the body, the water just below its rim, the rim around it, foam and feet.
platform::GameObject& Tub(platform::Scene& scene, platform::Transform& parent, std::size_t k) {
  const TubLook look = TubLookAt(k);
  platform::GameObject& tub = Group(scene, &parent, "Bathtub" + std::to_string(k + 1));
  platform::Transform* t = &tub.transform();
  const bool barrel = look.kind == TubKind::Barrel;
  // Both forms run from 0.10 to 0.66: the cylinder's 0.28 is half its height, the box's 0.56 the
  // whole of it.
  Shape(scene, t, "Body", {.shape = barrel ? PrimitiveShape::Cylinder : PrimitiveShape::Box, .position = {0, 0.38f, 0},
                           .size = barrel ? glm::vec3(1.9f, 0.28f, 1.0f) : glm::vec3(1.8f, 0.56f, 0.95f),
                           .colour = look.body, .shadow = true});
  // The body is a solid shape, so the water is a thin sheet whose top, 0.675, lies 0.015 above it.
  // With its top below 0.66 it would vanish inside the body.
  Shape(scene, t, "Water", {.shape = barrel ? PrimitiveShape::Cylinder : PrimitiveShape::Box, .position = {0, 0.665f, 0},
                            .size = barrel ? glm::vec3(1.7f, 0.01f, 0.82f) : glm::vec3(1.62f, 0.02f, 0.77f),
                            .colour = look.water});
  if (barrel) {
    // The bands are 0.03 wider than the barrel, enough to show around it.
    for (float y : {0.22f, 0.56f})
      Shape(scene, t, "Band", {.shape = PrimitiveShape::Cylinder, .position = {0, y, 0}, .size = {1.93f, 0.03f, 1.03f},
                               .colour = kChrome});
  } else {
    // Four capsules lie along the body's upper edges. A capsule stands upright until turned and
    // its size gives half its length, so 0.9 turned about z covers the 1.8 width, and 0.43 turned
    // about x the 0.86 between the two long rims.
    for (float z : {-0.43f, 0.43f})
      Shape(scene, t, "Rim", {.shape = PrimitiveShape::Capsule, .position = {0, 0.69f, z}, .size = {0.1f, 0.9f, 0.1f},
                              .colour = look.body, .turnDegrees = {0, 0, 90}});
    for (float x : {-0.85f, 0.85f})
      Shape(scene, t, "Rim", {.shape = PrimitiveShape::Capsule, .position = {x, 0.69f, 0}, .size = {0.1f, 0.43f, 0.1f},
                              .colour = look.body, .turnDegrees = {90, 0, 0}});
    for (float x : {-0.7f, 0.7f})
      for (float z : {-0.3f, 0.3f})
        Shape(scene, t, "Foot", {.shape = PrimitiveShape::Sphere, .position = {x, 0.07f, z},
                                 .size = glm::vec3(look.kind == TubKind::Claw ? 0.22f : 0.16f), .colour = look.feet});
  }
  // Each entry packs a place and a size: x and y are the spot on the water, with y going to the
  // scene's z, and z is the bubble's size. The first is at x -0.5, z -0.1 and measures 0.26.
  for (const glm::vec3& v : std::array<glm::vec3, 5>{glm::vec3{-0.5f, -0.1f, 0.26f}, {-0.2f, 0.14f, 0.2f},
                                                     {0.25f, -0.08f, 0.28f}, {0.55f, 0.12f, 0.2f}, {0.0f, 0.2f, 0.16f}})
    Shape(scene, t, "Foam", {.shape = PrimitiveShape::Sphere, .position = {v.x, 0.7f, v.y}, .size = glm::vec3(v.z),
                             .colour = look.foam});
  // The duck faces along negative x: body, head and beak step from 0.6 to 0.53 to 0.46.
  if (look.kind == TubKind::Duck) {
    Shape(scene, t, "DuckBody", {.shape = PrimitiveShape::Sphere, .position = {0.6f, 0.72f, -0.22f},
                                 .size = {0.2f, 0.14f, 0.16f}, .colour = Rgb(255, 214, 40)});
    Shape(scene, t, "DuckHead", {.shape = PrimitiveShape::Sphere, .position = {0.53f, 0.84f, -0.22f},
                                 .size = glm::vec3(0.11f), .colour = Rgb(255, 214, 40)});
    Shape(scene, t, "DuckBeak", {.position = {0.46f, 0.83f, -0.22f}, .size = {0.06f, 0.03f, 0.05f},
                                 .colour = Rgb(246, 130, 30)});
  }
  return tub;
}

}  // namespace

std::vector<platform::GameObject*> BedModels(platform::Scene& scene, platform::Transform& parent) {
  std::vector<platform::GameObject*> beds;
  for (std::size_t k = 0; k < kBedKinds.size(); ++k) {
    beds.push_back(&Bed(scene, parent, k));
    // The others wait for the player to pick them from the bed panel.
    beds.back()->SetActive(k == 0);
  }
  return beds;
}

std::vector<platform::GameObject*> BathtubModels(platform::Scene& scene, platform::Transform& parent) {
  std::vector<platform::GameObject*> tubs;
  // This count and the table in TubLookAt have to change together, since k goes into that table
  // unchecked.
  for (std::size_t k = 0; k < 4; ++k) {
    tubs.push_back(&Tub(scene, parent, k));
    tubs.back()->SetActive(k == 0);
  }
  return tubs;
}

}  // namespace art
