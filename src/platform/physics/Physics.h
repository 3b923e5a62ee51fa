#pragma once
// The physics of the world, on the Bullet library. What it supports:
// - Rigidbody: mass, kinematic or dynamic (switchable at run time), gravity on
//   or off, velocity and angular velocity, drag, frozen position and rotation
//   axes, forces and impulses, MovePosition and MoveRotation.
// - BoxCollider, SphereCollider and CapsuleCollider (Y axis), each with a
//   centre and an isTrigger flag, sized by the object's world scale. An object
//   with colliders and no Rigidbody is static: it follows its Transform when
//   moved. Only the colliders of the object itself make its body; a child with
//   colliders is a body of its own, which never touches its ancestors.
// - One world per engine, stepped once per fixed step of the frame loop:
//   kinematic and static bodies take their Transforms before the step, dynamic
//   bodies write theirs after it (and are teleported when game code moved them).
// - Contacts: begin and end reach every active, enabled component of both
//   objects as OnCollisionEnter/Exit, or OnTriggerEnter/Exit when either is a
//   trigger, with the other object and its tag. A pair needs a Rigidbody
//   (kinematic or dynamic) on at least one side; only solid pairs with a
//   dynamic body push each other. A body that leaves the world (its object
//   deactivated or destroyed) while touching ends its contacts: the partner
//   hears the end at the next physics step.
// - Raycasts against colliders with a maximum distance and a layer mask, from
//   a ray or from a camera through a screen point; triggers only when asked.
// The same code runs headless and on the desktop: nothing here draws.

#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"

#include <glm/glm.hpp>

#include <limits>

namespace platform {

class Physics {
 public:
  static constexpr int kAllLayers = ~0;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The live engine's gravity, (0, -9.81, 0) in a new engine. A non-finite
  // value is refused with a log line.
  static glm::vec3 gravity();
  static void SetGravity(glm::vec3 gravity);

  // The nearest collider along the ray within maxDistance whose object's layer
  // bit (1 << layer) is in layerMask. A zero or non-finite direction, or a
  // negative or NaN distance, is refused with a log line and hits nothing.
  static bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask, RaycastHit& hit,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
  static bool Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
  // Through a screen point of the camera (pixels, origin bottom left), from its near plane.
  static bool Raycast(const Camera& camera, glm::vec2 screenPoint, float maxDistance, int layerMask,
                      RaycastHit& hit, QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
};

}  // namespace platform
