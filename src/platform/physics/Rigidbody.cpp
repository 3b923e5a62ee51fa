/*
 * Holds an object's physics settings and passes velocities, forces and moves on to its body.
 * Settings live in the component; a change while it is enabled makes PhysicsWorld rebuild the body
 * from them. Velocities and forces are not stored here but go straight to the Bullet body, once
 * DynamicBody has let them through. Moves go to the Transform instead, and the body picks them up
 * at the next sync.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"

#include <cmath>
#include <string>

namespace platform {
namespace {

btVector3 ToBullet(glm::vec3 v) { return btVector3(v.x, v.y, v.z); }
glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Uses Find, so that a mere lookup does not create a world. Don't keep the pointer: the body is
// destroyed when the object leaves the physics.
PhysicsBody* BodyOf(const GameObject& object) {
  PhysicsWorld* world = PhysicsWorld::Find();
  return world != nullptr ? world->BodyOf(object) : nullptr;
}

}  // namespace

void Rigidbody::SetMass(float mass) {
  // NaN needs the isfinite test, as it passes the comparison. Zero would make Bullet treat the
  // body as immovable. A refused value leaves the old one in place.
  if (!std::isfinite(mass) || mass <= 0.0f) {
    log::Error("Rigidbody::SetMass refused on \"" + gameObject().name() + "\": the mass must be positive and finite.");
    return;
  }
  mass_ = mass;
  SettingsChanged();
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
  // Skipping an unchanged value avoids a rebuild, which would drop forces waiting for the next
  // step.
  if (isKinematic_ == isKinematic) return;
  isKinematic_ = isKinematic;
  SettingsChanged();
}

void Rigidbody::SetUseGravity(bool useGravity) {
  if (useGravity_ == useGravity) return;
  useGravity_ = useGravity;
  SettingsChanged();
}

void Rigidbody::SetDrag(float drag) {
  // Zero is allowed and means no decay, since 1 - exp(0) is 0.
  if (!std::isfinite(drag) || drag < 0.0f) {
    log::Error("Rigidbody::SetDrag refused on \"" + gameObject().name() + "\": drag must be finite and not negative.");
    return;
  }
  drag_ = drag;
  SettingsChanged();
}

void Rigidbody::SetAngularDrag(float angularDrag) {
  if (!std::isfinite(angularDrag) || angularDrag < 0.0f) {
    log::Error("Rigidbody::SetAngularDrag refused on \"" + gameObject().name() +
               "\": drag must be finite and not negative.");
    return;
  }
  angularDrag_ = angularDrag;
  SettingsChanged();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  constraints_ = constraints;
  SettingsChanged();
}

glm::vec3 Rigidbody::velocity() const {
  // Colliders can keep the object's body alive after this component is disabled, so finding a body
  // is not enough.
  const PhysicsBody* body = inWorld_ ? BodyOf(gameObject()) : nullptr;
  return body != nullptr ? ToGlm(body->body().getLinearVelocity()) : glm::vec3(0.0f);
}

glm::vec3 Rigidbody::angularVelocity() const {
  const PhysicsBody* body = inWorld_ ? BodyOf(gameObject()) : nullptr;
  return body != nullptr ? ToGlm(body->body().getAngularVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetVelocity(glm::vec3 velocity) {
  PhysicsBody* body = DynamicBody("SetVelocity", velocity);
  if (body == nullptr) return;
  // The factor is 0 on frozen axes, so (1, 5, 0) with Y frozen is stored as (1, 0, 0).
  body->body().setLinearVelocity(ToBullet(velocity) * body->body().getLinearFactor());
}

void Rigidbody::SetAngularVelocity(glm::vec3 angularVelocity) {
  PhysicsBody* body = DynamicBody("SetAngularVelocity", angularVelocity);
  if (body == nullptr) return;
  body->body().setAngularVelocity(ToBullet(angularVelocity) * body->body().getAngularFactor());
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
  PhysicsBody* body = DynamicBody("AddForce", force);
  if (body == nullptr) return;
  btRigidBody& bullet = body->body();
  const btVector3 vector = ToBullet(force);
  switch (mode) {
    case ForceMode::Force:
      // Forces add up in the body until the next step; a settings change before then discards
      // them.
      bullet.applyCentralForce(vector);
      return;
    case ForceMode::Acceleration:
      // Bullet divides by the mass, so multiplying first cancels it: 5 m/s² at mass 2 becomes a
      // force of 10, and 10 / 2 is 5 again.
      bullet.applyCentralForce(vector * mass_);
      return;
    case ForceMode::Impulse:
      bullet.applyCentralImpulse(vector);
      return;
    case ForceMode::VelocityChange:
      // The same cancelling as for Acceleration, but the velocity changes at once.
      bullet.applyCentralImpulse(vector * mass_);
      return;
  }
}

// Needs no body, so it also works while the component is disabled; the Transform simply moves.
void Rigidbody::MovePosition(glm::vec3 position) {
  if (!Finite(position)) {
    log::Error("Rigidbody::MovePosition refused on \"" + gameObject().name() + "\": the position must be finite.");
    return;
  }
  // The next step takes it from the Transform: a kinematic body glides, a dynamic one is teleported.
  transform().SetPosition(position);
}

void Rigidbody::MoveRotation(glm::quat rotation) {
  const float length = glm::length(rotation);
  if (!std::isfinite(length) || length == 0.0f) {
    log::Error("Rigidbody::MoveRotation refused on \"" + gameObject().name() + "\": the rotation must be finite and not zero.");
    return;
  }
  // Brought to unit length, as a rotation needs: (0, 0, 0, 2) becomes (0, 0, 0, 1). A zero length
  // was refused above because of this division.
  transform().SetRotation(rotation / length);
}

void Rigidbody::OnEnable() {
  // The flag must be set before Refresh, which reads it through inWorld() to decide whether the
  // object wants a body and of which kind.
  inWorld_ = true;
  if (PhysicsWorld* world = PhysicsWorld::Get()) world->Refresh(gameObject());
}

void Rigidbody::OnDisable() {
  inWorld_ = false;
  // If an enabled collider remains, the body is rebuilt as static; with nothing enabled left, it
  // is dropped. Find avoids making a world just to leave it.
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->Refresh(gameObject());
}

void Rigidbody::SettingsChanged() {
  // While disabled, the values are only stored; OnEnable applies them when it rebuilds the body.
  if (!inWorld_) return;
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->Refresh(gameObject());
}

PhysicsBody* Rigidbody::DynamicBody(const char* what, glm::vec3 value) const {
  const std::string where = std::string("Rigidbody::") + what + " refused on \"" + gameObject().name() + "\": ";
  // Checked first, so a bad value is logged as an error even when there is no body to receive it.
  if (!Finite(value)) {
    log::Error(where + "the value must be finite.");
    return nullptr;
  }
  PhysicsBody* body = inWorld_ ? BodyOf(gameObject()) : nullptr;
  if (body == nullptr) {
    log::Warning(where + "the body is not in the physics world. Consider activating the object first.");
    return nullptr;
  }
  if (isKinematic_) {
    log::Warning(where + "the body is kinematic. Consider moving its Transform or MovePosition instead.");
    return nullptr;
  }
  return body;
}

}  // namespace platform
