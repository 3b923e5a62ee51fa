#pragma once
// A capsule collider along the object's Y axis. The height includes both caps;
// a height below the diameter makes a sphere.

#include "platform/physics/Collider.h"

namespace platform {

class CapsuleCollider final : public Collider {
 public:
  float radius() const { return radius_; }
  float height() const { return height_; }
  // Both must be finite and not negative; anything else is refused with a log line.
  void SetRadius(float radius);
  void SetHeight(float height);

  ColliderShape shape() const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
};

}  // namespace platform
