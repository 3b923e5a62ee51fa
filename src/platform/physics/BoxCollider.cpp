/*
 * Holds a box's size, refusing bad values, and refreshes the body whenever one is accepted.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/Log.h"

#include <cmath>

namespace platform {

void BoxCollider::SetSize(glm::vec3 size) {
  // All three sides are checked before anything is stored, so a refusal keeps the old size whole.
  for (int axis = 0; axis < 3; ++axis) {
    if (std::isfinite(size[axis]) && size[axis] >= 0.0f) continue;
    log::Error("BoxCollider::SetSize refused on \"" + gameObject().name() +
               "\": every side must be finite and not negative.");
    return;
  }
  size_ = size;
  ShapeChanged();
}

ColliderShape BoxCollider::shape() const {
  return ColliderShape{.type = ColliderShape::Type::Box, .center = center(), .size = size_};
}

}  // namespace platform
