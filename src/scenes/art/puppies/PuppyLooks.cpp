#include "scenes/art/puppies/PuppyLooks.h"

namespace art {
namespace {

using platform::PrimitiveShape;

constexpr glm::vec4 kWhite{0.96f, 0.95f, 0.92f, 1.0f};
constexpr glm::vec4 kCream{0.97f, 0.89f, 0.74f, 1.0f};
constexpr glm::vec4 kBlack{0.10f, 0.09f, 0.09f, 1.0f};
constexpr glm::vec4 kTan{0.78f, 0.50f, 0.24f, 1.0f};
constexpr glm::vec4 kDeepTan{0.55f, 0.32f, 0.14f, 1.0f};
constexpr glm::vec4 kFawn{0.86f, 0.72f, 0.52f, 1.0f};
constexpr glm::vec4 kOrange{0.88f, 0.52f, 0.20f, 1.0f};
constexpr glm::vec4 kApricot{0.95f, 0.78f, 0.58f, 1.0f};
constexpr glm::vec4 kGolden{0.90f, 0.66f, 0.30f, 1.0f};
constexpr glm::vec4 kDeepGolden{0.80f, 0.54f, 0.22f, 1.0f};
constexpr glm::vec4 kGrey{0.32f, 0.33f, 0.37f, 1.0f};
constexpr glm::vec4 kRed{0.84f, 0.42f, 0.16f, 1.0f};
constexpr glm::vec4 kPink{0.93f, 0.62f, 0.64f, 1.0f};
constexpr glm::vec4 kIceBlue{0.35f, 0.62f, 0.95f, 1.0f};

CoatPatch Body(glm::vec3 position, glm::vec3 size, glm::vec4 colour) {
  return {PatchAnchor::Body, PrimitiveShape::Sphere, position, size, colour};
}
CoatPatch Head(glm::vec3 position, glm::vec3 size, glm::vec4 colour) {
  return {PatchAnchor::Head, PrimitiveShape::Sphere, position, size, colour};
}
CoatPatch Legs(glm::vec3 position, glm::vec3 size, glm::vec4 colour) {
  return {PatchAnchor::Legs, PrimitiveShape::Sphere, position, size, colour};
}
CoatPatch Ears(glm::vec3 position, glm::vec3 size, glm::vec4 colour) {
  return {PatchAnchor::Ears, PrimitiveShape::Sphere, position, size, colour};
}
// A smaller diamond in front of an upright ear, for its lighter inside.
CoatPatch InnerEar(glm::vec4 colour) {
  return {PatchAnchor::Ears, PrimitiveShape::Box, {0, -0.05f, 0.6f}, {0.62f, 0.62f, 0.4f}, colour};
}

// Tan head, black saddle, white chest, legs and muzzle, long soft ears.
PuppyLook Beagle() {
  PuppyLook look{.breed = "Beagle",
                 .coat = kTan,
                 .muzzleColour = kWhite,
                 .earColour = kDeepTan,
                 .legColour = kWhite,
                 .pawColour = kWhite,
                 .tailColour = kBlack,
                 .tailTipColour = kWhite};
  look.earSize = {0.10f, 0.19f, 0.035f};
  look.patches = {Body({0, 0.42f, -0.15f}, {2.12f, 1.45f, 1.55f}, kBlack),
                  Body({0, -0.3f, 0.55f}, {1.7f, 1.4f, 0.9f}, kWhite), Body({0, -0.5f, 0}, {1.75f, 1.0f, 1.6f}, kWhite),
                  Head({0, 0.4f, 0.75f}, {0.22f, 0.8f, 0.4f}, kWhite)};
  return look;
}

// Stocky and short, fawn with a black flat face and small folded black ears.
PuppyLook Pug() {
  PuppyLook look{.breed = "Pug",
                 .coat = kFawn,
                 .muzzleColour = kBlack,
                 .earColour = kBlack,
                 .legColour = kFawn,
                 .pawColour = kFawn,
                 .tailColour = kFawn,
                 .tailTipColour = kFawn};
  look.bodyLength = 0.46f;
  look.bodyWidth = 0.30f;
  look.bodyHeight = 0.28f;
  look.legLength = 0.17f;
  look.legRadius = 0.05f;
  look.headSize = 0.28f;
  look.muzzleLength = 0.05f;
  look.muzzleWidth = 0.15f;
  // Big round eyes set high, clear of the flat black face.
  look.eyeHeight = 0.3f;
  look.eyeSize = 0.46f;
  look.earStyle = EarStyle::Folded;
  look.earSize = {0.08f, 0.07f, 0.025f};
  look.tailStyle = TailStyle::Curled;
  look.tailThickness = 0.05f;
  // The black mask covers the muzzle and stops under the eyes, which would vanish into it.
  look.patches = {Head({0, -0.4f, 0.76f}, {0.9f, 0.42f, 0.45f}, kBlack)};
  return look;
}

// Long and low, orange and white, with big upright ears and a stub of a tail.
PuppyLook Corgi() {
  PuppyLook look{.breed = "Corgi",
                 .coat = kOrange,
                 .muzzleColour = kWhite,
                 .earColour = kOrange,
                 .legColour = kOrange,
                 .pawColour = kWhite,
                 .tailColour = kOrange,
                 .tailTipColour = kOrange};
  look.bodyLength = 0.62f;
  look.bodyWidth = 0.27f;
  look.bodyHeight = 0.25f;
  look.legLength = 0.13f;
  look.legRadius = 0.045f;
  look.headSize = 0.25f;
  look.muzzleLength = 0.12f;
  look.muzzleWidth = 0.11f;
  look.earStyle = EarStyle::Upright;
  look.earSize = {0.11f, 0.16f, 0.025f};
  look.tailStyle = TailStyle::Stub;
  look.tailLength = 0.06f;
  look.patches = {Body({0, -0.3f, 0.5f}, {1.7f, 1.4f, 1.0f}, kWhite),
                  Body({0, -0.5f, 0.0f}, {1.8f, 1.0f, 1.5f}, kWhite),
                  Head({0, 0.2f, 0.72f}, {0.32f, 1.0f, 0.5f}, kWhite), InnerEar(kPink)};
  return look;
}

// Curly white with round pom-poms on the head, the ears, the legs and the tail.
PuppyLook Poodle() {
  PuppyLook look{.breed = "Poodle",
                 .coat = kWhite,
                 .muzzleColour = kWhite,
                 .earColour = kWhite,
                 .legColour = kWhite,
                 .pawColour = kWhite,
                 .tailColour = kWhite,
                 .tailTipColour = kWhite};
  look.bodyLength = 0.5f;
  look.bodyWidth = 0.24f;
  look.bodyHeight = 0.26f;
  look.legLength = 0.28f;
  look.legRadius = 0.035f;
  look.headSize = 0.22f;
  look.muzzleLength = 0.13f;
  look.muzzleWidth = 0.09f;
  look.earSize = {0.07f, 0.12f, 0.03f};
  look.tailStyle = TailStyle::Pom;
  look.tailLength = 0.16f;
  look.tailThickness = 0.025f;
  look.tailAngle = 20.0f;
  look.patches = {Head({0, 0.9f, -0.1f}, {1.25f, 1.0f, 1.2f}, kWhite), Ears({0, -0.25f, 0}, {1.6f, 0.8f, 1.3f}, kWhite),
                  Legs({0, -0.74f, 0}, {2.5f, 0.3f, 2.5f}, kWhite), Body({0, 0.1f, 0.45f}, {2.3f, 2.1f, 1.0f}, kWhite)};
  return look;
}

// Tall and white with black spots all over.
PuppyLook Dalmatian() {
  PuppyLook look{.breed = "Dalmatian",
                 .coat = kWhite,
                 .muzzleColour = kWhite,
                 .earColour = kBlack,
                 .legColour = kWhite,
                 .pawColour = kWhite,
                 .tailColour = kWhite,
                 .tailTipColour = kBlack};
  look.bodyLength = 0.58f;
  look.bodyWidth = 0.24f;
  look.bodyHeight = 0.26f;
  look.legLength = 0.33f;
  look.legRadius = 0.04f;
  look.headSize = 0.25f;
  look.muzzleLength = 0.14f;
  look.muzzleWidth = 0.11f;
  look.earSize = {0.08f, 0.13f, 0.03f};
  look.tailLength = 0.26f;
  look.tailThickness = 0.028f;
  look.tailAngle = 120.0f;
  const glm::vec3 spot{0.42f, 0.42f, 0.32f};
  look.patches = {Body({0.72f, 0.68f, 0.35f}, spot, kBlack),
                  Body({-0.8f, 0.55f, -0.1f}, spot, kBlack),
                  Body({0.9f, 0.1f, -0.45f}, spot, kBlack),
                  Body({-0.85f, -0.3f, 0.4f}, spot, kBlack),
                  Body({0.1f, 0.98f, -0.3f}, spot, kBlack),
                  Body({-0.2f, 0.97f, 0.25f}, spot, kBlack),
                  Body({0.85f, -0.4f, 0.05f}, spot, kBlack),
                  Body({-0.55f, 0.8f, -0.65f}, spot, kBlack),
                  Head({0.55f, 0.55f, 0.45f}, {0.3f, 0.3f, 0.3f}, kBlack),
                  Head({-0.6f, 0.2f, 0.55f}, {0.25f, 0.25f, 0.25f}, kBlack),
                  Legs({0.6f, -0.45f, 0.6f}, {1.1f, 0.13f, 1.1f}, kBlack)};
  return look;
}

// Large and golden, with soft ears, a cream chest and a long feathered tail.
PuppyLook GoldenRetriever() {
  PuppyLook look{.breed = "Golden Retriever",
                 .coat = kGolden,
                 .muzzleColour = kGolden,
                 .earColour = kDeepGolden,
                 .legColour = kGolden,
                 .pawColour = kGolden,
                 .tailColour = kGolden,
                 .tailTipColour = kCream};
  look.bodyLength = 0.68f;
  look.bodyWidth = 0.30f;
  look.bodyHeight = 0.31f;
  look.legLength = 0.30f;
  look.legRadius = 0.05f;
  look.headSize = 0.29f;
  look.muzzleLength = 0.15f;
  look.muzzleWidth = 0.13f;
  look.earSize = {0.10f, 0.15f, 0.04f};
  look.tailStyle = TailStyle::Feathered;
  look.tailLength = 0.32f;
  look.tailThickness = 0.05f;
  look.tailAngle = 110.0f;
  look.patches = {Body({0, -0.25f, 0.6f}, {1.6f, 1.5f, 0.8f}, kCream), Body({0, -0.6f, 0}, {1.5f, 0.8f, 1.4f}, kCream)};
  return look;
}

// Grey-black back and cap, white face and belly, upright ears, blue eyes and a bushy curl.
PuppyLook Husky() {
  PuppyLook look{.breed = "Husky",
                 .coat = kWhite,
                 .muzzleColour = kWhite,
                 .earColour = kGrey,
                 .legColour = kWhite,
                 .pawColour = kWhite,
                 .tailColour = kGrey,
                 .tailTipColour = kWhite,
                 .eyeColour = kIceBlue};
  look.bodyLength = 0.6f;
  look.bodyWidth = 0.27f;
  look.bodyHeight = 0.28f;
  look.legLength = 0.28f;
  look.legRadius = 0.045f;
  look.headSize = 0.27f;
  look.muzzleLength = 0.13f;
  look.muzzleWidth = 0.11f;
  look.earStyle = EarStyle::Upright;
  look.earSize = {0.1f, 0.14f, 0.03f};
  look.tailStyle = TailStyle::Curled;
  look.tailThickness = 0.1f;
  look.patches = {Body({0, 0.35f, -0.05f}, {2.12f, 1.6f, 2.1f}, kGrey),
                  Head({0, 0.5f, -0.15f}, {2.0f, 1.3f, 1.8f}, kGrey),
                  Head({0, 0.15f, 0.75f}, {0.35f, 0.9f, 0.45f}, kWhite), InnerEar(kWhite)};
  return look;
}

// Red-orange with cream cheeks and chest, small upright ears and a tight curl.
PuppyLook ShibaInu() {
  PuppyLook look{.breed = "Shiba Inu",
                 .coat = kRed,
                 .muzzleColour = kCream,
                 .earColour = kRed,
                 .legColour = kRed,
                 .pawColour = kCream,
                 .tailColour = kRed,
                 .tailTipColour = kCream};
  look.bodyLength = 0.52f;
  look.bodyWidth = 0.25f;
  look.bodyHeight = 0.26f;
  look.legLength = 0.22f;
  look.legRadius = 0.042f;
  look.headSize = 0.25f;
  look.muzzleLength = 0.11f;
  look.muzzleWidth = 0.11f;
  look.earStyle = EarStyle::Upright;
  look.earSize = {0.075f, 0.09f, 0.03f};
  look.tailStyle = TailStyle::Curled;
  look.tailThickness = 0.06f;
  look.patches = {Body({0, -0.3f, 0.55f}, {1.7f, 1.4f, 0.9f}, kCream), Body({0, -0.55f, 0}, {1.6f, 0.9f, 1.5f}, kCream),
                  Head({0.45f, -0.3f, 0.65f}, {0.55f, 0.5f, 0.55f}, kCream),
                  Head({-0.45f, -0.3f, 0.65f}, {0.55f, 0.5f, 0.55f}, kCream)};
  return look;
}

}  // namespace

const std::vector<PuppyLook>& PuppyLooks() {
  static const std::vector<PuppyLook> looks = {Beagle(),          Pug(),   Corgi(),   Poodle(), Dalmatian(),
                                               GoldenRetriever(), Husky(), ShibaInu()};
  return looks;
}

}  // namespace art
