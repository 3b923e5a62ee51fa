#pragma once
// Puts its object under the physics: a dynamic body moves its Transform, a
// kinematic one follows it. The body's shape is the object's colliders (a
// Rigidbody alone is a point mass). The settings keep while the object is
// inactive; velocities and forces need the body, that is an active object.

#include "platform/engine/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace platform {

class PhysicsBody;

// How AddForce applies its vector.
enum class ForceMode {
  Force,  // newtons, over the next step, scaled by the mass
  Acceleration,  // m/s², over the next step, whatever the mass
  Impulse,  // newton seconds, at once, scaled by the mass
  VelocityChange,  // m/s, at once, whatever the mass
};

// Axes the physics may not move or turn the body along. Combine with |.
enum class RigidbodyConstraints : std::uint32_t {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) == static_cast<std::uint32_t>(flag);
}

class Rigidbody : public Component {
 public:
  float mass() const { return mass_; }
  // Must be positive and finite; anything else is refused with a log line.
  void SetMass(float mass);
  bool isKinematic() const { return isKinematic_; }
  // A body made kinematic stops where it is and then follows its Transform; a
  // body made dynamic starts at rest from its Transform.
  void SetIsKinematic(bool isKinematic);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool useGravity);
  // Per second: the velocity decays as exp(-drag * t). Must be finite and not negative.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float angularDrag);
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints);

  // World space, m/s; zero without a body. Frozen axes stay zero.
  glm::vec3 velocity() const;
  void SetVelocity(glm::vec3 velocity);
  // World space, radians per second.
  glm::vec3 angularVelocity() const;
  void SetAngularVelocity(glm::vec3 angularVelocity);

  // Dynamic bodies only: a kinematic one is moved through its Transform, so
  // a force on it is refused with a log line.
  void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
  // Shorthand for AddForce(impulse, ForceMode::Impulse).
  void AddImpulse(glm::vec3 impulse) { AddForce(impulse, ForceMode::Impulse); }

  // A kinematic body glides there over the next step, pushing what is in its
  // way; a dynamic one is put there at once and keeps its velocity.
  void MovePosition(glm::vec3 position);
  void MoveRotation(glm::quat rotation);

  // Between its OnEnable and OnDisable: it makes its object's body.
  bool inWorld() const { return inWorld_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SettingsChanged();
  // The body a velocity or force may act on, or nullptr with a log line.
  PhysicsBody* DynamicBody(const char* what, glm::vec3 value) const;

  float mass_ = 1.0f;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  bool inWorld_ = false;
};

}  // namespace platform
