/*
 * Builds a puppy out of primitive shapes and hooks its moving parts up to the animator. The breed
 * name picks a look, the look is turned into a set of shared proportions, and the body and leg
 * builders hang pivots and meshes under a root standing on the floor. Each movable part is bound
 * to a joint of one rig, which the animator's states and the optional reaction then share. The
 * legs hang from the root and not from the body, so the poses have to carry the hips along
 * whenever they move the torso. The same proportions also go to the poses as metrics, so a change
 * to where the hips are placed must be made in both places.
 */
#include "scenes/art/puppies/PuppyModel.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/engine/BuildScope.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/art/puppies/PuppyLooks.h"
#include "scenes/art/puppies/PuppyPoses.h"
#include "scenes/art/puppies/PuppyReaction.h"
#include "scenes/art/puppies/PuppyRig.h"

namespace art {
namespace {

using platform::PrimitiveShape;
using platform::Transform;

constexpr glm::vec4 kTongue{0.86f, 0.36f, 0.42f, 1.0f};
constexpr glm::vec4 kGlint{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kTau = 6.28318531f;
// Leg lengths a trot covers in one cycle. A paw sweeps from 24 degrees ahead of its hip to 24 behind, 2 sin 24
// of a leg, while its diagonal pair carries the body for half the cycle; the other pair does the same in the other half.
constexpr float kWalkStrideLegs = 4.0f * 0.4067f;

// The proportions every part is placed from, worked out once from the look.
struct Frame {
  // The members are initialised in the order they are declared, so halfBody must stay ahead of
  // bodyCentreY, and headRadius ahead of skull. With the initial look the body's centre is at 0.24
  // + 0.6 * 0.135 = 0.321 and its underside at 0.186, so the hips at 0.24 are sunk inside the
  // torso and no gap shows above the legs.
  explicit Frame(const PuppyLook& look)
      : halfBody(look.bodyWidth / 2, look.bodyHeight / 2, look.bodyLength / 2),
        bodyCentreY(look.legLength + 0.6f * halfBody.y),
        headRadius(look.headSize / 2),
        skull(0.0f, 0.55f * headRadius, 0.35f * headRadius),
        pawRadius(look.legRadius * 1.15f) {}

  glm::vec3 halfBody;
  float bodyCentreY;
  float headRadius;
  // The skull's centre, seen from the neck.
  glm::vec3 skull;
  float pawRadius;
};

bool SameName(const std::string& a, const std::string& b) {
  // Passing both end iterators makes names of different length unequal instead of reading past the
  // shorter one. The casts matter because tolower is undefined for a negative char.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// The result refers into the shared table of looks and is not a copy. The fallback needs at least
// one look in that table, which PuppyLooks provides even when the file has no usable entry.
const PuppyLook& LookOf(const std::string& breed) {
  const std::vector<PuppyLook>& looks = PuppyLooks();
  const auto found =
      std::find_if(looks.begin(), looks.end(), [&](const PuppyLook& look) { return SameName(look.breed, breed); });
  if (found != looks.end()) return *found;
  platform::log::Warning("There is no puppy model for the breed '" + breed + "'; showing a " + looks.front().breed +
                         " instead. The breeds are the catalog's asset names.");
  return looks.front();
}

// A pivot has no mesh and starts unscaled, so turning it swings its children around a hip, neck or
// hinge without distorting them.
Transform& Pivot(platform::Scene& scene, Transform& parent, const std::string& name, glm::vec3 position) {
  Transform& pivot = scene.CreateGameObject(name, &parent).transform();
  pivot.SetLocalPosition(position);
  return pivot;
}

// One primitive in its parent's space, with `turn` in degrees. It comes last so that the many
// pieces without a turn can leave it out.
struct MeshPiece {
  PrimitiveShape shape = PrimitiveShape::Sphere;
  glm::vec3 position{0.0f};
  glm::vec3 scale{1.0f};
  glm::vec4 colour{1.0f};
  glm::vec3 turn{0.0f};
};

Transform& Mesh(platform::Scene& scene, Transform& parent, const std::string& name, const MeshPiece& piece) {
  platform::GameObject& part = scene.CreateGameObject(name, &parent);
  part.transform().SetLocalPosition(piece.position);
  part.transform().SetLocalScale(piece.scale);
  part.transform().SetLocalEulerAngles(piece.turn);
  auto& renderer = part.AddComponent<platform::MeshRenderer>();
  renderer.SetShape(piece.shape);
  renderer.SetColor(piece.colour);
  return part.transform();
}

// Lays the look's patches for `anchor` over `part`, in the part's units, around `origin`.
void Patches(platform::Scene& scene, Transform& part, const PuppyLook& look, PatchAnchor anchor, glm::vec3 units,
             glm::vec3 origin = glm::vec3(0.0f), float mirror = 1.0f) {
  for (const CoatPatch& patch : look.patches) {
    if (patch.anchor != anchor) continue;
    // Only x is mirrored, and after scaling, so the origin itself stays put. Spheres are scaled by
    // their diameter while the units are half sizes, so a patch size of 2 spans the whole part: on
    // a body 0.26 wide, 2 * 0.13 = 0.26.
    const glm::vec3 position = origin + patch.position * units * glm::vec3(mirror, 1.0f, 1.0f);
    Mesh(scene, part, "Coat", {patch.shape, position, patch.size * units, patch.colour});
  }
}

// Places four hips at leg height under the root, left being negative x because the puppy faces +Z.
void BuildLegs(platform::Scene& scene, Transform& root, const PuppyLook& look, const Frame& frame, PuppyRig& rig) {
  struct Placement {
    Joint joint;
    const char* name;
    float x;
    float z;
  };
  const float x = 0.55f * frame.halfBody.x;
  const float z = 0.55f * frame.halfBody.z;
  const Placement legs[] = {{Joint::LegFL, "LegFL", -x, z},
                            {Joint::LegFR, "LegFR", x, z},
                            {Joint::LegBL, "LegBL", -x, -z},
                            {Joint::LegBR, "LegBR", x, -z}};
  // From the hip to the paw's centre, so that the paw's underside meets the floor. With the
  // initial look the paw radius is 0.05175 and the shin 0.18825, together the full 0.24.
  const float shin = look.legLength - frame.pawRadius;
  for (const Placement& leg : legs) {
    Transform& hip = Pivot(scene, root, leg.name, {leg.x, look.legLength, leg.z});
    // A capsule is two units tall before scaling, so this one runs one leg radius past the hip and
    // past the paw's centre. The paw is 1.15 times as thick as the leg and hides the lower end.
    Mesh(scene, hip, "Leg",
         {PrimitiveShape::Capsule,
          {0, -shin / 2, 0},
          {2 * look.legRadius, shin / 2 + look.legRadius, 2 * look.legRadius},
          look.legColour});
    // Round paws keep their lowest point one radius under their centre however the leg turns.
    Mesh(scene, hip, "Paw", {PrimitiveShape::Sphere, {0, -shin, 0}, glm::vec3(2 * frame.pawRadius), look.pawColour});
    Patches(scene, hip, look, PatchAnchor::Legs, {look.legRadius, look.legLength, look.legRadius});
    rig.Bind(leg.joint, hip);
  }
}

// Returns the mesh and not the pivot, so that ear patches laid on it take over its size and tilt.
// The axes of earSize are dealt out by style: a drooping ear is thin across x to hang beside the
// head, a folded one is thin in y to lie over it. `side` is -1 for the left ear and 1 for the
// right, and mirrors the offset and the tilt.
Transform& EarShape(platform::Scene& scene, Transform& ear, const PuppyLook& look, float side) {
  const glm::vec3 size = look.earSize;
  switch (look.earStyle) {
    case EarStyle::Drooping:
      return Mesh(scene, ear, "Flap",
                  {PrimitiveShape::Sphere,
                   {side * size.z * 0.6f, -size.y * 0.42f, 0},
                   {size.z, size.y, size.x},
                   look.earColour,
                   {0, 0, side * 8.0f}});
    case EarStyle::Folded:
      return Mesh(scene, ear, "Flap",
                  {PrimitiveShape::Sphere,
                   {side * size.x * 0.3f, 0, size.y * 0.2f},
                   {size.x, size.z, size.y},
                   look.earColour,
                   {40.0f, 0, side * -30.0f}});
    case EarStyle::Upright:
      // A square on its corner, half sunk in the head, shows as a pointed ear.
      return Mesh(scene, ear, "Point",
                  {PrimitiveShape::Box,
                   {0, 0.15f * size.x, 0},
                   {size.x / std::sqrt(2.0f), size.x / std::sqrt(2.0f), size.z},
                   look.earColour,
                   {0, 0, 45.0f + side * -10.0f}});
  }
  return ear;
}

// Where the ear's pivot sits for the right ear, in head radii from the skull's centre; the caller
// flips x for the left.
glm::vec3 EarPlace(EarStyle style) {
  switch (style) {
    case EarStyle::Drooping:
      return {0.9f, 0.4f, -0.1f};
    case EarStyle::Folded:
      return {0.62f, 0.72f, 0.05f};
    case EarStyle::Upright:
      return {0.5f, 0.72f, -0.05f};
  }
  return {};
}

void BuildEars(platform::Scene& scene, Transform& head, const PuppyLook& look, const Frame& frame, PuppyRig& rig) {
  const glm::vec3 place = EarPlace(look.earStyle) * frame.headRadius;
  for (const float side : {-1.0f, 1.0f}) {
    Transform& ear = Pivot(scene, head, side < 0 ? "EarL" : "EarR", frame.skull + place * glm::vec3(side, 1, 1));
    // Upright ears are taller than wide; the pivot carries the stretch so the point stays a point.
    if (look.earStyle == EarStyle::Upright) ear.SetLocalScale({1.0f, look.earSize.y / look.earSize.x, 1.0f});
    Transform& shape = EarShape(scene, ear, look, side);
    // The units are 1 because the shape's own scale already applies to its children.
    Patches(scene, shape, look, PatchAnchor::Ears, glm::vec3(1.0f), glm::vec3(0.0f), side);
    rig.Bind(side < 0 ? Joint::EarL : Joint::EarR, ear);
  }
}

void BuildFace(platform::Scene& scene, Transform& head, const PuppyLook& look, const Frame& frame, PuppyRig& rig) {
  const float r = frame.headRadius;
  const glm::vec3 skull = frame.skull;
  // The muzzle reaches from 0.35 of a head radius ahead of the skull's centre, well inside the
  // head, to `front`. With the initial look that is from 0.091 to 0.286 in front of the neck, so
  // `half` is 0.0975. Moving `front` without `half` would open a gap or push the muzzle through
  // the head.
  const float muzzleHeight = look.muzzleWidth * 0.7f;
  const float front = skull.z + 0.85f * r + look.muzzleLength;
  const float half = 0.5f * (0.5f * r + look.muzzleLength);
  const glm::vec3 muzzle{0, skull.y - 0.28f * r, front - half};
  Mesh(scene, head, "Muzzle",
       {PrimitiveShape::Sphere, muzzle, {look.muzzleWidth, muzzleHeight, 2 * half}, look.muzzleColour});
  Mesh(scene, head, "Nose",
       {PrimitiveShape::Sphere,
        {0, muzzle.y + 0.3f * muzzleHeight, front - 0.02f},
        {look.muzzleWidth * 0.42f, look.muzzleWidth * 0.3f, look.muzzleWidth * 0.3f},
        look.noseColour});

  // The hinge lies inside the skull and the jaw stops a centimetre short of the muzzle's tip. Chin
  // and tongue are placed forward of the hinge, so opening the jaw drops their front ends while
  // the back stays in the head.
  const float jawLength = front - (skull.z + 0.5f * r) - 0.01f;
  Transform& jaw = Pivot(scene, head, "Jaw", {0, muzzle.y - 0.3f * muzzleHeight, skull.z + 0.5f * r});
  Mesh(scene, jaw, "Chin",
       {PrimitiveShape::Sphere,
        {0, -0.05f * muzzleHeight, jawLength / 2},
        {look.muzzleWidth * 0.8f, muzzleHeight * 0.5f, jawLength},
        look.muzzleColour});
  Mesh(scene, jaw, "Tongue",
       {PrimitiveShape::Sphere,
        {0, 0.15f * muzzleHeight, jawLength * 0.55f},
        {look.muzzleWidth * 0.5f, muzzleHeight * 0.2f, jawLength * 0.7f},
        kTongue});
  rig.Bind(Joint::Jaw, jaw);

  const float eye = look.eyeSize * r;
  for (const float side : {-1.0f, 1.0f}) {
    // The eyeball mesh is itself the joint, with no pivot between, so whatever the rig does to it
    // also reaches the glint. The glint's numbers are shares of the eye's size, and its x is not
    // mirrored, so both eyes catch the light on the same side.
    Transform& eyeBall = Mesh(scene, head, side < 0 ? "EyeL" : "EyeR",
                              {PrimitiveShape::Sphere,
                               skull + glm::vec3(side * 0.42f, look.eyeHeight, 0.8f) * r,
                               {eye, eye, eye * 0.7f},
                               look.eyeColour});
    // A glint, so that an eye reads as one on a dark mask as well as on a light face; it shuts with the eye.
    Mesh(scene, eyeBall, "Glint", {PrimitiveShape::Sphere, {0.18f, 0.2f, 0.38f}, glm::vec3(0.36f), kGlint});
    rig.Bind(side < 0 ? Joint::EyeL : Joint::EyeR, eyeBall);
  }
}

void BuildHead(platform::Scene& scene, Transform& body, const PuppyLook& look, const Frame& frame, PuppyRig& rig) {
  // The pivot is the neck, at the front of the torso, and the skull sits up and forward of it, so
  // a head turn swings the whole head. As a child of the body it follows the torso's tilt and bob.
  Transform& head = Pivot(scene, body, "Head", {0, 0.5f * frame.halfBody.y, 0.8f * frame.halfBody.z});
  Mesh(scene, head, "Skull",
       {PrimitiveShape::Sphere, frame.skull, look.headSize * glm::vec3(0.95f, 0.9f, 1.0f), look.coat});
  BuildFace(scene, head, look, frame, rig);
  BuildEars(scene, head, look, frame, rig);
  // These patches hang on the neck pivot and not on the skull mesh, hence the skull's centre as
  // origin. They don't get the skull's slight squash in width and height.
  Patches(scene, head, look, PatchAnchor::Head, glm::vec3(frame.headRadius), frame.skull);
  rig.Bind(Joint::Head, head);
}

// A run of balls turning up, over and forward above the rump, close enough to read as one curl.
void CurledTail(platform::Scene& scene, Transform& tail, const PuppyLook& look) {
  constexpr int kBalls = 6;
  // All sizes here are multiples of the thickness, so the curl keeps its shape at any scale. The
  // balls only just overlap at the thin end: neighbours are about 0.675 thicknesses apart, and the
  // radii of the last two add up to 0.685. A wider radius, a longer arc or fewer balls would show
  // gaps.
  const float radius = 0.7f * look.tailThickness;
  for (int i = 0; i < kBalls; ++i) {
    const float share = static_cast<float>(i) / (kBalls - 1);
    // The arc covers 288 degrees. It leaves the pivot towards the back, rises, and ends ahead of
    // the pivot, since the sine has turned negative by then.
    const float angle = 0.8f * kTau * share;
    const glm::vec3 at{0.15f * radius * share, radius * (1.0f - std::cos(angle)), -radius * std::sin(angle)};
    const float size = look.tailThickness * (1.0f - 0.35f * share);
    Mesh(scene, tail, "Curl",
         {PrimitiveShape::Sphere, at, glm::vec3(size), i == kBalls - 1 ? look.tailTipColour : look.tailColour});
  }
}

void StraightTail(platform::Scene& scene, Transform& tail, const PuppyLook& look, float flatten) {
  const float angle = glm::radians(look.tailAngle);
  // The direction of the tail, 0 degrees being up and 90 straight back. The capsule's turn about x
  // is negative to match it: at 40 degrees a tail of 0.2 ends 0.153 up and 0.129 back, which is
  // where the tip goes. `flatten` scales the depth seen from the side, not the width seen from
  // behind.
  const glm::vec3 along{0, std::cos(angle), -std::sin(angle)};
  const float t = look.tailThickness;
  Mesh(scene, tail, "Tail",
       {PrimitiveShape::Capsule,
        along * (look.tailLength / 2),
        {t, look.tailLength / 2, t * flatten},
        look.tailColour,
        {-look.tailAngle, 0, 0}});
  const float tip = look.tailStyle == TailStyle::Pom ? 3.5f * t : 1.2f * t;
  Mesh(scene, tail, "TailTip", {PrimitiveShape::Sphere, along * look.tailLength, glm::vec3(tip), look.tailTipColour});
}

void BuildTail(platform::Scene& scene, Transform& body, const PuppyLook& look, const Frame& frame, PuppyRig& rig) {
  // Every style hangs from the same pivot at the rump, so the poses can turn the tail without
  // knowing its shape.
  Transform& tail = Pivot(scene, body, "Tail", {0, 0.55f * frame.halfBody.y, -0.88f * frame.halfBody.z});
  switch (look.tailStyle) {
    case TailStyle::Stub:
      Mesh(scene, tail, "Stub",
           {PrimitiveShape::Sphere,
            {0, 0, -0.3f * look.tailLength},
            glm::vec3(1.5f * look.tailLength),
            look.tailColour});
      break;
    case TailStyle::Curled:
      CurledTail(scene, tail, look);
      break;
    case TailStyle::Feathered:
      StraightTail(scene, tail, look, 2.2f);
      break;
    case TailStyle::Straight:
    case TailStyle::Pom:
      StraightTail(scene, tail, look, 1.0f);
      break;
  }
  rig.Bind(Joint::Tail, tail);
}

void BuildBody(platform::Scene& scene, Transform& root, const PuppyLook& look, const Frame& frame, PuppyRig& rig) {
  Transform& body = Pivot(scene, root, "Body", {0, frame.bodyCentreY, 0});
  // The capsule stands upright until it is turned 90 degrees about x, so its y scale becomes the
  // length and its z scale the height. That turn and uneven scale stay on the torso alone; the
  // head, tail and patches hang on the plain body pivot beside it.
  Transform& torso = Mesh(scene, body, "Torso",
                          {PrimitiveShape::Capsule,
                           glm::vec3(0.0f),
                           {look.bodyWidth, frame.halfBody.z, look.bodyHeight},
                           look.coat,
                           {90.0f, 0, 0}});
  torso.gameObject().GetComponent<platform::MeshRenderer>()->SetCastsShadow(true);
  Patches(scene, body, look, PatchAnchor::Body, frame.halfBody);
  BuildHead(scene, body, look, frame, rig);
  BuildTail(scene, body, look, frame, rig);
  rig.Bind(Joint::Body, body);
}

// The hip positions must equal those in BuildLegs, because the poses work out from them how far a
// tilted body carries each hip. Curled and stub tails are built without tailAngle, so they report
// 0; otherwise poses that lay the tail flat would correct for a slope that isn't there.
RigMetrics MetricsOf(const PuppyLook& look, const Frame& frame) {
  return {
      .legLength = look.legLength,
      .pawRadius = frame.pawRadius,
      .bodyCentreY = frame.bodyCentreY,
      .bodyHalfHeight = frame.halfBody.y,
      .hipX = 0.55f * frame.halfBody.x,
      .frontHipZ = 0.55f * frame.halfBody.z,
      .backHipZ = -0.55f * frame.halfBody.z,
      .tailAngle = look.tailStyle == TailStyle::Curled || look.tailStyle == TailStyle::Stub ? 0.0f : look.tailAngle};
}

// Long enough that the walk's paws keep pace with the ground they cover.
float WalkCycleSeconds(const PuppyLook& look) {
  // With legs of 0.24 the cycle covers 1.6268 * 0.24 = 0.39 metres, which takes 0.49 seconds at a
  // pace of 0.8. Legs half as long halve the time.
  return kWalkStrideLegs * look.legLength / kPuppyWalkPace;
}

void AddStates(platform::GameObject& root, std::shared_ptr<const PuppyRig> rig, const RigMetrics& metrics,
               float walkCycle) {
  auto& animator = root.AddComponent<platform::Animator>();
  for (const PoseState& state : PuppyPoseStates()) {
    auto pose = state.pose;
    // The walk's length in the state table is replaced by the breed's own. Poses take t as a share
    // of the cycle, so this changes the speed and not the movement.
    const float length = state.name == "Walk" ? walkCycle : state.length;
    // The closure runs long after this function has returned, so it holds its own copies of the
    // metrics and the pose and a share in the rig.
    animator.AddState({.name = state.name, .length = length, .loop = state.loop, .pose = [rig, metrics, pose](float t) {
                         rig->Apply(pose(t, metrics));
                       }});
  }
}

}  // namespace

// The look's own breed name goes on the root, so an unknown breed yields an object named after the
// first one. All joints are bound before the animator states and the reaction are added, and both
// work on the same rig.
platform::GameObject& BuildPuppyModel(platform::Scene& scene, Transform* parent, const std::string& breed,
                                      bool reacts) {
  const PuppyLook& look = LookOf(breed);
  const Frame frame(look);
  const platform::BuildScope wiring;
  platform::GameObject& root = scene.CreateGameObject(look.breed, parent);
  root.SetTag("Dog");
  auto rig = std::make_shared<PuppyRig>();
  BuildBody(scene, root.transform(), look, frame, *rig);
  BuildLegs(scene, root.transform(), look, frame, *rig);
  AddStates(root, rig, MetricsOf(look, frame), WalkCycleSeconds(look));
  if (reacts) PuppyReaction::Add(scene, root, rig);
  return root;
}

const std::vector<std::string>& PuppyBreeds() {
  // Built once, on first use, in the order of the looks; callers share the one list.
  static const std::vector<std::string> breeds = [] {
    std::vector<std::string> names;
    for (const PuppyLook& look : PuppyLooks()) names.push_back(look.breed);
    return names;
  }();
  return breeds;
}

glm::vec3 PuppyBodySize(const std::string& breed) {
  const PuppyLook& look = LookOf(breed);
  const Frame frame(look);
  // The height runs from the floor to the top of the back: 0.321 + 0.135 = 0.456 with the initial
  // look. Head and tail are left out, so they can reach beyond the box. An unknown breed gets the
  // first breed's size, matching the model it is shown as.
  return {look.bodyWidth, frame.bodyCentreY + frame.halfBody.y, look.bodyLength};
}

}  // namespace art
