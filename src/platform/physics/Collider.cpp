/*
 * Keeps a collider's trigger flag, centre and presence in the world, and asks the physics world to
 * refresh the object when they change.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"

#include <cmath>

namespace platform {

void Collider::SetIsTrigger(bool isTrigger) {
  if (isTrigger_ == isTrigger) return;
  isTrigger_ = isTrigger;
  ShapeChanged();
}

void Collider::SetCenter(glm::vec3 center) {
  if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) {
    log::Error("Collider::SetCenter refused on \"" + gameObject().name() + "\": the centre must be finite.");
    return;
  }
  center_ = center;
  ShapeChanged();
}

void Collider::OnEnable() {
  inWorld_ = true;
  if (PhysicsWorld* world = PhysicsWorld::Get()) world->Refresh(gameObject());
}

void Collider::OnDisable() {
  // The flag is cleared first, so inWorld() already answers false while the world refreshes.
  inWorld_ = false;
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->Refresh(gameObject());
}

void Collider::ShapeChanged() {
  // A collider outside the world only stores its new values; OnEnable refreshes the object with
  // them later.
  if (!inWorld_) return;
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->Refresh(gameObject());
}

}  // namespace platform
