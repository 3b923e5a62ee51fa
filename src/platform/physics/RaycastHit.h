#pragma once
// What a raycast reports about the nearest collider it met.

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

#include <glm/glm.hpp>

namespace platform {

struct RaycastHit {
  Ref<GameObject> gameObject;  // the object whose collider was hit
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // unit length, facing the ray
  float distance = 0.0f;  // from the ray's origin
};

// Whether a raycast sees triggers.
enum class QueryTriggerInteraction { Ignore, Collide };

}  // namespace platform
