/*
 * Guards a sphere's radius against bad input and describes the sphere to callers as a
 * ColliderShape built anew on each call.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/core/Log.h"

#include <cmath>

namespace platform {

void SphereCollider::SetRadius(float radius) {
  if (!std::isfinite(radius) || radius < 0.0f) {
    log::Error("SphereCollider::SetRadius refused on \"" + gameObject().name() +
               "\": the radius must be finite and not negative.");
    return;
  }
  radius_ = radius;
  // Comes after the store, so shape() already gives the new radius.
  ShapeChanged();
}

ColliderShape SphereCollider::shape() const {
  return ColliderShape{.type = ColliderShape::Type::Sphere, .center = center(), .radius = radius_};
}

}  // namespace platform
