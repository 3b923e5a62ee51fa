/*
 * Holds a capsule's radius and height, refusing bad values and refreshing the body whenever one is
 * accepted.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/core/Log.h"

#include <cmath>
#include <string>

namespace platform {
namespace {

// The last argument completes the setter's name in the log: "Radius" reads as
// CapsuleCollider::SetRadius.
bool Valid(float length, const GameObject& object, const char* what) {
  if (std::isfinite(length) && length >= 0.0f) return true;
  log::Error(std::string("CapsuleCollider::Set") + what + " refused on \"" + object.name() +
             "\": it must be finite and not negative.");
  return false;
}

}  // namespace

void CapsuleCollider::SetRadius(float radius) {
  if (!Valid(radius, gameObject(), "Radius")) return;
  radius_ = radius;
  ShapeChanged();
}

// The height isn't checked against the radius, so the two can be set in either order.
void CapsuleCollider::SetHeight(float height) {
  if (!Valid(height, gameObject(), "Height")) return;
  height_ = height;
  ShapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
  return ColliderShape{
      .type = ColliderShape::Type::Capsule, .center = center(), .radius = radius_, .height = height_};
}

}  // namespace platform
