#pragma once
// A sphere collider; the object's largest world scale axis scales its radius.

#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider final : public Collider {
 public:
  float radius() const { return radius_; }
  // Must be finite and not negative; anything else is refused with a log line.
  void SetRadius(float radius);

  ColliderShape shape() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace platform
