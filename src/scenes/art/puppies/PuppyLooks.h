#pragma once
// What each breed looks like: the proportions of its body, head, legs, ears
// and tail, its colours and the coat patches laid over the base shapes. The
// looks are data, read once from the packed looks file (Data/Woofden_PuppyLooks.json
// among the resources), so a new breed is a new entry there; the model builder
// turns one look into primitives.

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/PrimitiveMesh.h"

namespace art {

enum class EarStyle { Drooping, Folded, Upright };
enum class TailStyle { Straight, Stub, Curled, Pom, Feathered };

// Which part a patch rides on. Legs and Ears patches are repeated on every
// leg and on both ears (mirrored in x for the right ear).
enum class PatchAnchor { Body, Head, Legs, Ears };

// A coloured primitive over a part. Position and size are in the part's own
// units: the body's half width, half height and half length; the head's
// radius; the leg's radius across and its length down (y 0 at the hip, -1 at
// the floor); the ear shape's own unit box.
struct CoatPatch {
  PatchAnchor anchor = PatchAnchor::Body;
  platform::PrimitiveShape shape = platform::PrimitiveShape::Sphere;
  glm::vec3 position{0.0f};
  glm::vec3 size{1.0f};
  glm::vec4 colour{1.0f};
};

// Its initial values make the plain puppy drawn when the looks file cannot be read.
struct PuppyLook {
  std::string breed;

  glm::vec4 coat{1.0f};
  glm::vec4 muzzleColour{1.0f};
  glm::vec4 earColour{1.0f};
  glm::vec4 legColour{1.0f};
  glm::vec4 pawColour{1.0f};
  glm::vec4 tailColour{1.0f};
  glm::vec4 tailTipColour{1.0f};
  glm::vec4 eyeColour{0.08f, 0.05f, 0.04f, 1.0f};
  glm::vec4 noseColour{0.06f, 0.05f, 0.05f, 1.0f};

  // Metres of the standing puppy; the hips are legLength above the floor.
  float bodyLength = 0.55f;
  float bodyWidth = 0.26f;
  float bodyHeight = 0.27f;
  float legLength = 0.24f;
  float legRadius = 0.045f;
  float headSize = 0.26f;
  float muzzleLength = 0.13f;
  float muzzleWidth = 0.12f;
  // The eyes' height over the skull's middle and their size, in head radii.
  float eyeHeight = 0.2f;
  float eyeSize = 0.36f;

  EarStyle earStyle = EarStyle::Drooping;
  // Across, down (or up, for upright ears) and thickness.
  glm::vec3 earSize{0.09f, 0.16f, 0.03f};

  TailStyle tailStyle = TailStyle::Straight;
  // A curl's size follows its thickness; the other tails are this long.
  float tailLength = 0.2f;
  float tailThickness = 0.035f;
  // Degrees from straight up towards the back.
  float tailAngle = 40.0f;

  std::vector<CoatPatch> patches{};
};

// The looks file's name among the resources' data files.
inline constexpr const char* kPuppyLooksFile = "Woofden_PuppyLooks.json";

struct PuppyLookTable {
  std::vector<PuppyLook> looks;
  // One line for each entry or field that could not be used, saying where it is and what is wrong.
  std::vector<std::string> errors;
};

// The looks in the text of a looks file: an object of named "colours", the "defaults" every entry starts
// from and the "puppies", each with its "breed" and what it changes. An entry with anything unknown, of the
// wrong kind or out of range is told in `errors` and left out, so that one mistake shows as one clear line.
PuppyLookTable ReadPuppyLooks(std::string_view text);

// Every breed of the looks file, in its order, the default (Beagle) first. Read on first use; what is wrong
// with the file is logged as an error, and with no usable entry at all there is one plain puppy.
const std::vector<PuppyLook>& PuppyLooks();

}  // namespace art
