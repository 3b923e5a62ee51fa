#pragma once
// A box collider: its size along the object's axes, around its centre.

#include "platform/physics/Collider.h"

#include <glm/glm.hpp>

namespace platform {

class BoxCollider final : public Collider {
 public:
  glm::vec3 size() const { return size_; }
  // Every side must be finite and not negative; anything else is refused with a log line.
  void SetSize(glm::vec3 size);

  ColliderShape shape() const override;

 private:
  glm::vec3 size_{1.0f};
};

}  // namespace platform
