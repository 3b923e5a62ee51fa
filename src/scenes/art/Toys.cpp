/*
 * Builds the four fetch toys from a table of looks, and the unseen pen around them from one
 * bounding box. Toys hands each row to Toy, which makes the object, lets one of three shape
 * functions add the drawn parts and the collider, then adds the body and leaves the toy switched
 * off. PlayPen lays five box colliders around the same box that PlayPenBounds returns, so moving
 * one of its sides moves the wall and the reported limit together.
 */
#include "scenes/art/Toys.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "puppy/FrisbeeGlide.h"
#include "puppy/PlayObject.h"
#include "scenes/art/Shapes.h"

#include <array>

namespace art {
namespace {

using platform::PrimitiveShape;

// Chooses the shape function in Toy. It is kept apart from ObjectType, which this code just passes
// on to the caller.
enum class Build { Ball, Stick, Frisbee };

// One row per store Play item, in catalog order. The weight and drag make a
// flick land the toy inside the fence; the mouth place is from the puppy's
// mouth anchor, where the jaws close.
struct ToyLook {
  // Also becomes the scene object's name. It is what tells the two balls apart, since both rows
  // have the type BallFetch.
  const char* itemName;
  ObjectType type;
  Build build;
  glm::vec4 colour;
  glm::vec4 trim;
  // Handed on in ToyParts; nothing here applies it to the body.
  float speed;
  float mass;
  float drag;
  glm::vec3 mouthPosition;
  glm::vec3 mouthTurn;
};

// The row order is the order of the vector Toys returns, so a row put in the middle shifts the
// index of those after it.
const std::array<ToyLook, 4>& Looks() {
  static const std::array<ToyLook, 4> looks = {{
      {"Fetch Ball 1", ObjectType::BallFetch, Build::Ball, Rgb(214, 232, 70), Rgb(250, 250, 240), 20, 1.8f, 0.8f,
       {0.0f, -0.03f, 0.02f}, {0.0f, 0.0f, 0.0f}},
      {"Fetch Stick 1", ObjectType::Stick, Build::Stick, Rgb(140, 92, 52), Rgb(104, 150, 70), 20, 1.8f, 0.6f,
       {0.0f, -0.02f, 0.0f}, {0.0f, 0.0f, 0.0f}},
      {"Frisbee 1", ObjectType::Frisbee, Build::Frisbee, Rgb(250, 120, 40), Rgb(255, 230, 120), 20, 2.0f, 0.3f,
       {0.0f, -0.05f, 0.2f}, {-70.0f, 0.0f, 0.0f}},
      {"Fetch Ball 2", ObjectType::BallFetch, Build::Ball, Rgb(226, 52, 60), Rgb(60, 96, 210), 20, 1.8f, 0.8f,
       {0.0f, -0.03f, 0.02f}, {0.0f, 0.0f, 0.0f}},
  }};
  return looks;
}

constexpr float kBallRadius = 0.14f;
constexpr float kStickLength = 0.8f;
constexpr float kStickThickness = 0.08f;
constexpr float kFrisbeeAcross = 0.56f;
constexpr float kFrisbeeThickness = 0.05f;

void BallShape(platform::Scene& scene, platform::GameObject& toy, const ToyLook& look) {
  platform::Transform* t = &toy.transform();
  // A sphere is sized by its diameter, 0.28, and the collider by its radius, 0.14. Both come from
  // kBallRadius, so the drawn ball and the solid one stay the same.
  Shape(scene, t, "Ball", {.shape = PrimitiveShape::Sphere, .size = glm::vec3(2 * kBallRadius), .colour = look.colour,
                           .shadow = true});
  // 2.04 radii make the band 0.2856 across against the ball's 0.28, so its rim stands just clear
  // of the surface instead of being buried in it.
  Shape(scene, t, "Seam", {.shape = PrimitiveShape::Cylinder, .size = {2.04f * kBallRadius, 0.012f, 2.04f * kBallRadius},
                           .colour = look.trim, .turnDegrees = {20, 0, 30}});
  toy.AddComponent<platform::SphereCollider>().SetRadius(kBallRadius);
}

void StickShape(platform::Scene& scene, platform::GameObject& toy, const ToyLook& look) {
  platform::Transform* t = &toy.transform();
  // The capsule's long axis is y, so half of 0.8 goes in there and the 90 degree turn about z lays
  // the stick along x, the way its collider lies.
  Shape(scene, t, "Stick", {.shape = PrimitiveShape::Capsule, .size = {kStickThickness, kStickLength / 2, kStickThickness},
                            .colour = look.colour, .turnDegrees = {0, 0, 90}, .shadow = true});
  Shape(scene, t, "Twig", {.shape = PrimitiveShape::Capsule, .position = {0.12f, 0.05f, 0.0f},
                           .size = {0.04f, 0.1f, 0.04f}, .colour = look.colour, .turnDegrees = {0, 0, -40}});
  Shape(scene, t, "Leaf", {.shape = PrimitiveShape::Sphere, .position = {0.17f, 0.13f, 0.0f},
                           .size = {0.09f, 0.03f, 0.06f}, .colour = look.trim, .turnDegrees = {0, 0, 30}});
  // Twice as thick as the drawn stick, 0.16 against 0.08. The twig and leaf have no collider of
  // their own.
  toy.AddComponent<platform::BoxCollider>().SetSize({kStickLength, 2 * kStickThickness, 2 * kStickThickness});
}

void FrisbeeShape(platform::Scene& scene, platform::GameObject& toy, const ToyLook& look) {
  platform::Transform* t = &toy.transform();
  Shape(scene, t, "Disc", {.shape = PrimitiveShape::Cylinder, .size = {kFrisbeeAcross, kFrisbeeThickness / 2, kFrisbeeAcross},
                           .colour = look.colour, .shadow = true});
  Shape(scene, t, "Ring", {.shape = PrimitiveShape::Cylinder, .position = {0, kFrisbeeThickness / 2, 0},
                           .size = {0.6f * kFrisbeeAcross, 0.004f, 0.6f * kFrisbeeAcross}, .colour = look.trim});
  // Raised 0.002 above the ring, so that the two flat tops do not share a plane and flicker. At
  // 0.42 of the width against the ring's 0.6, it leaves a band of trim showing.
  Shape(scene, t, "Middle", {.shape = PrimitiveShape::Cylinder, .position = {0, kFrisbeeThickness / 2 + 0.002f, 0},
                             .size = {0.42f * kFrisbeeAcross, 0.004f, 0.42f * kFrisbeeAcross}, .colour = look.colour});
  toy.AddComponent<platform::BoxCollider>().SetSize({kFrisbeeAcross, kFrisbeeThickness, kFrisbeeAcross});
  // Toy adds the Rigidbody after this function returns, so the glide has no body beside it yet
  // when it is added.
  toy.AddComponent<FrisbeeGlide>();
}

platform::GameObject& Toy(platform::Scene& scene, platform::Transform* parent, const ToyLook& look) {
  platform::GameObject& toy = Group(scene, parent, look.itemName);
  toy.SetTag(PlayObject::kTag);
  // There is no default case: a new Build value needs its own case here, or its toy gets a body
  // with neither picture nor collider.
  switch (look.build) {
    case Build::Ball:
      BallShape(scene, toy, look);
      break;
    case Build::Stick:
      StickShape(scene, toy, look);
      break;
    case Build::Frisbee:
      FrisbeeShape(scene, toy, look);
      break;
  }
  auto& body = toy.AddComponent<platform::Rigidbody>();
  body.SetMass(look.mass);
  body.SetDrag(look.drag);
  body.SetAngularDrag(1.5f);
  // It waits in the player's hand until it is thrown.
  body.SetUseGravity(false);
  toy.SetActive(false);
  return toy;
}

// The walls stand just outside the fence and the lawn's front edge, and far higher than a toy can fly.
constexpr float kWallHeight = 40.0f;
// The thickness lies wholly outside the pen, so changing it does not narrow the play space. A toy
// at speed 20 needs a tenth of a second to cross it.
constexpr float kWallThickness = 2.0f;
// The lower y of -0.5 is under the floor's top at 0, so a toy resting on the ground is well inside
// the bounds.
constexpr PenBounds kPen{{-6.9f, -0.5f, -14.0f}, {6.9f, kWallHeight, 4.9f}};

// `at` is the middle of the box, in the yard's space. With no Shape it is not drawn, and with no
// Rigidbody it stays put.
void Wall(platform::Scene& scene, platform::Transform& yard, const char* name, glm::vec3 at, glm::vec3 size) {
  platform::GameObject& wall = Group(scene, &yard, name, at);
  wall.AddComponent<platform::BoxCollider>().SetSize(size);
}

}  // namespace

std::vector<ToyParts> Toys(platform::Scene& scene, platform::Transform* parent) {
  std::vector<ToyParts> toys;
  for (const ToyLook& look : Looks())
    toys.push_back({look.itemName, &Toy(scene, parent, look), look.type, look.mouthPosition, look.mouthTurn, look.speed});
  return toys;
}

PenBounds PlayPenBounds() { return kPen; }

void PlayPen(platform::Scene& scene, platform::Transform& yard) {
  const glm::vec3 span = kPen.max - kPen.min;
  const glm::vec3 middle = (kPen.max + kPen.min) * 0.5f;
  const float t = kWallThickness;
  // The centre is half a thickness down, which puts the top face at y = 0. With a span of 13.8 by
  // 18.9, the floor is 17.8 by 22.9 and reaches under the walls.
  Wall(scene, yard, "PenFloor", {middle.x, -t / 2, middle.z}, {span.x + 2 * t, t, span.z + 2 * t});
  // Back and front are a thickness longer at both ends, 17.8 in all, and so close the corners that
  // the side walls, just 18.9 long, leave open.
  Wall(scene, yard, "PenBack", {middle.x, kWallHeight / 2, kPen.max.z + t / 2}, {span.x + 2 * t, kWallHeight, t});
  Wall(scene, yard, "PenFront", {middle.x, kWallHeight / 2, kPen.min.z - t / 2}, {span.x + 2 * t, kWallHeight, t});
  Wall(scene, yard, "PenLeft", {kPen.min.x - t / 2, kWallHeight / 2, middle.z}, {t, kWallHeight, span.z});
  Wall(scene, yard, "PenRight", {kPen.max.x + t / 2, kWallHeight / 2, middle.z}, {t, kWallHeight, span.z});
}

}  // namespace art
