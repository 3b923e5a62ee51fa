/*
 * Checks the arguments of gravity and raycast calls and passes them to the physics world. The
 * camera overload turns a screen point into a ray, the ray overload unpacks it, and both end in
 * the one that takes an origin and a direction, where the checks are made. Bad arguments are
 * logged and refused, while a raycast without a world is just a miss.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Bullet works in floats: a ray longer than this loses the precision of its hits.
constexpr float kLongestRay = 1.0e5f;

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

glm::vec3 Physics::gravity() {
  const PhysicsWorld* world = PhysicsWorld::Find();
  return world != nullptr ? world->gravity() : PhysicsWorld::kDefaultGravity;
}

void Physics::SetGravity(glm::vec3 gravity) {
  if (!Finite(gravity)) {
    log::Error("Physics::SetGravity refused: the gravity must be finite.");
    return;
  }
  PhysicsWorld* world = PhysicsWorld::Get();
  if (world == nullptr) {
    log::Error("Physics::SetGravity refused: no engine is running. Consider making the Engine first.");
    return;
  }
  world->SetGravity(gravity);
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask, RaycastHit& hit,
                      QueryTriggerInteraction triggers) {
  // A NaN or infinite component makes the length non-finite too, so testing the length covers the
  // whole direction.
  const float length = glm::length(direction);
  if (!Finite(origin) || !std::isfinite(length) || length == 0.0f) {
    log::Error("Physics::Raycast refused: the origin must be finite and the direction finite and not zero.");
    return false;
  }
  if (std::isnan(maxDistance) || maxDistance < 0.0f) {
    log::Error("Physics::Raycast refused: maxDistance must not be negative or NaN.");
    return false;
  }
  PhysicsWorld* world = PhysicsWorld::Find();
  // This comes after the checks, so bad arguments are logged even when no engine is running.
  if (world == nullptr || maxDistance == 0.0f) return false;
  // The direction is made unit length, so its scale doesn't matter: (0, 0, 5) becomes (0, 0, 1).
  // An infinite maxDistance is cut to kLongestRay below.
  const Ray ray{origin, direction / length};
  return world->Raycast(ray, std::min(maxDistance, kLongestRay), layerMask, triggers, hit);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit,
                      QueryTriggerInteraction triggers) {
  return Raycast(ray.origin, ray.direction, maxDistance, layerMask, hit, triggers);
}

bool Physics::Raycast(const Camera& camera, glm::vec2 screenPoint, float maxDistance, int layerMask,
                      RaycastHit& hit, QueryTriggerInteraction triggers) {
  return Raycast(camera.ScreenPointToRay(screenPoint), maxDistance, layerMask, hit, triggers);
}

}  // namespace platform
