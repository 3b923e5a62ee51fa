#pragma once
// One object's body in the Bullet world, made of the object's own live
// colliders and shaped by its live Rigidbody. The world owns it; it knows its
// object only through a Ref.

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class Rigidbody;

enum class BodyKind { Static, Kinematic, Dynamic };

class PhysicsBody {
 public:
  explicit PhysicsBody(GameObject& owner);
  PhysicsBody(const PhysicsBody&) = delete;
  PhysicsBody& operator=(const PhysicsBody&) = delete;
  ~PhysicsBody();

  // The body behind a Bullet object, or nullptr for one this facility did not make.
  static PhysicsBody* Of(const btCollisionObject* object);
  // Stable for the owner's lifetime and never reused.
  static std::uint64_t KeyOf(const GameObject& object) { return object.instanceId().generation; }

  GameObject* owner() const { return owner_.get(); }
  std::uint64_t key() const { return owner_.id().generation; }
  BodyKind kind() const { return kind_; }
  bool isTrigger() const { return trigger_; }
  btRigidBody& body() { return *body_; }
  const btRigidBody& body() const { return *body_; }

  // Remakes shape and settings from the owner and places the body at its
  // Transform. Only while the body is out of the Bullet world.
  void Rebuild(GameObject& owner, glm::vec3 gravity);
  // Whether the owner's Transform, or one above it, changed since the body last took its place.
  bool Moved(const GameObject& owner) const { return owner.transform().worldChangeStamp() != placedStamp_; }
  // Its shape was sized for another world scale.
  bool ScaleChanged(const GameObject& owner) const;
  // Before a step: kinematic and static bodies take their Transform; a dynamic
  // one is teleported when game code moved its Transform since the last step.
  void PullFromTransform(GameObject& owner);
  // After a step: a dynamic body writes its Transform.
  void PushToTransform(GameObject& owner);
  // A new world gravity reaches the dynamic bodies that use it.
  void ApplyGravity(glm::vec3 gravity);

 private:
  void BuildShape(const GameObject& owner);
  void ApplySettings(const Rigidbody* rigidbody, glm::vec3 gravity);
  void Place(const GameObject& owner);

  Ref<GameObject> owner_;
  std::unique_ptr<btCompoundShape> shape_;
  std::vector<std::unique_ptr<btCollisionShape>> parts_;
  std::unique_ptr<btRigidBody> body_;
  BodyKind kind_ = BodyKind::Static;
  bool trigger_ = false;
  bool usesGravity_ = false;
  glm::vec3 builtScale_{1.0f};
  glm::vec3 placedPosition_{0.0f};
  glm::quat placedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  std::uint64_t placedStamp_ = 0;  // the Transform's change stamp when the body last took its place
};

}  // namespace platform
