#pragma once
// The base of the colliders: the shape an object's body is made of. An object
// with colliders and no Rigidbody is a static body that follows its Transform.
// A trigger reports contacts but never blocks.

#include "platform/engine/Component.h"

#include <glm/glm.hpp>

namespace platform {

// A collider's shape in the object's own space, before its world scale.
struct ColliderShape {
  enum class Type { Box, Sphere, Capsule };

  Type type = Type::Box;
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};  // box
  float radius = 0.5f;  // sphere, capsule
  float height = 2.0f;  // capsule, caps included, along Y
};

class Collider : public Component {
 public:
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool isTrigger);
  glm::vec3 center() const { return center_; }
  // A non-finite centre is refused with a log line.
  void SetCenter(glm::vec3 center);

  virtual ColliderShape shape() const = 0;
  // Between its OnEnable and OnDisable: part of its object's body.
  bool inWorld() const { return inWorld_; }

 protected:
  Collider() = default;

  void OnEnable() override;
  void OnDisable() override;
  // Rebuilds the body after a change of shape.
  void ShapeChanged();

 private:
  bool isTrigger_ = false;
  bool inWorld_ = false;
  glm::vec3 center_{0.0f};
};

}  // namespace platform
