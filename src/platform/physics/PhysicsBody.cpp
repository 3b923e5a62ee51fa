/*
 * Gives a GameObject one Bullet rigid body and keeps its pose in step with the object's Transform.
 * Rebuild works in a fixed order: the shape first, since the settings take their inertia and
 * trigger flag from it, then the settings, then the pose. Around a physics step, PullFromTransform
 * carries outside moves into the body and PushToTransform writes a dynamic body's result back.
 * Both share the last placed pose and change stamp, which tell a move made elsewhere from one the
 * physics made itself.
 */
#include "platform/physics/PhysicsBody.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// The flags ApplySettings clears and decides afresh; other flags on the body are left as they are.
// The static flag is among them because Bullet sets it whenever the mass is zero.
constexpr int kBodyFlags = btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE |
                           btCollisionObject::CF_STATIC_OBJECT;

btVector3 ToBullet(glm::vec3 v) { return btVector3(v.x, v.y, v.z); }
glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
// Mind the order: Bullet's constructor takes w last, glm's takes it first.
btQuaternion ToBullet(glm::quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

// Expects a scale without negative parts, as BuildShape passes. Bullet wants half extents for a
// box, so size 2 at scale 3 gives 3.
std::unique_ptr<btCollisionShape> MakePart(const ColliderShape& shape, glm::vec3 scale) {
  switch (shape.type) {
    case ColliderShape::Type::Box:
      return std::make_unique<btBoxShape>(ToBullet(shape.size * scale * 0.5f));
    case ColliderShape::Type::Sphere:
      // A Bullet sphere cannot be stretched, so the largest axis sets its radius: scale (1, 2, 1)
      // doubles it.
      return std::make_unique<btSphereShape>(shape.radius * std::max({scale.x, scale.y, scale.z}));
    case ColliderShape::Type::Capsule: {
      const float radius = shape.radius * std::max(scale.x, scale.z);
      // Bullet's capsule height leaves out the two round caps. Height 2 with radius 0.5 gives a
      // cylinder of 1; height 0.5 would give -0.5 and is held at 0, which leaves a sphere.
      const float cylinder = std::max(0.0f, shape.height * scale.y - 2.0f * radius);
      return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
  }
  return nullptr;
}

// Decay per second as Bullet's damping, which it applies as (1 - damping)^dt.
btScalar Damping(float drag) { return static_cast<btScalar>(1.0 - std::exp(-static_cast<double>(drag))); }

// Bullet multiplies motion by these factors, so 0 freezes an axis and 1 leaves it free. The axis
// flags are passed in so that position and rotation can share the code.
btVector3 Factors(RigidbodyConstraints set, RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
  return btVector3(HasConstraint(set, x) ? 0.0f : 1.0f, HasConstraint(set, y) ? 0.0f : 1.0f,
                   HasConstraint(set, z) ? 0.0f : 1.0f);
}

// With several enabled Rigidbodies the first one found decides the settings.
const Rigidbody* LiveRigidbody(const GameObject& owner) {
  for (const Rigidbody* rigidbody : owner.GetComponents<Rigidbody>()) {
    if (rigidbody->inWorld()) return rigidbody;
  }
  return nullptr;
}

}  // namespace

// Starts massless with an empty shape; Rebuild must run before the body is of use. The user
// pointer is how Of gets back here from a Bullet object, so this object must keep its address.
PhysicsBody::PhysicsBody(GameObject& owner)
    : owner_(owner), shape_(std::make_unique<btCompoundShape>()) {
  btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape_.get());
  body_ = std::make_unique<btRigidBody>(info);
  body_->setUserPointer(this);
}

// Does not take the body out of the Bullet world. PhysicsWorld does that first, since Bullet holds
// a raw pointer to it.
PhysicsBody::~PhysicsBody() = default;

PhysicsBody* PhysicsBody::Of(const btCollisionObject* object) {
  return object != nullptr ? static_cast<PhysicsBody*>(object->getUserPointer()) : nullptr;
}

void PhysicsBody::Rebuild(GameObject& owner, glm::vec3 gravity) {
  BuildShape(owner);
  ApplySettings(LiveRigidbody(owner), gravity);
  Place(owner);
}

// Signs are dropped on both sides, so mirroring an object does not count as a new scale.
bool PhysicsBody::ScaleChanged(const GameObject& owner) const {
  return glm::abs(owner.transform().lossyScale()) != builtScale_;
}

void PhysicsBody::BuildShape(const GameObject& owner) {
  builtScale_ = glm::abs(owner.transform().lossyScale());
  auto shape = std::make_unique<btCompoundShape>();
  std::vector<std::unique_ptr<btCollisionShape>> parts;
  int triggers = 0;
  for (const Collider* collider : owner.GetComponents<Collider>()) {
    if (!collider->inWorld()) continue;
    const ColliderShape described = collider->shape();
    parts.push_back(MakePart(described, builtScale_));
    btTransform local(btQuaternion::getIdentity(), ToBullet(described.center * builtScale_));
    shape->addChildShape(local, parts.back().get());
    if (collider->isTrigger()) ++triggers;
  }
  // One solid collider makes the whole body solid: 2 triggers of 2 parts give a trigger, 1 of 2
  // does not. A body without parts is no trigger.
  trigger_ = triggers > 0 && triggers == static_cast<int>(parts.size());
  if (triggers > 0 && !trigger_) {
    log::Warning("Physics: \"" + owner.name() + "\" mixes trigger and solid colliders; the whole body stays solid. "
                 "Consider putting the trigger on a child object.");
  }
  // The body must point at the new shape before the moves below free the old one.
  body_->setCollisionShape(shape.get());
  shape_ = std::move(shape);
  parts_ = std::move(parts);
}

void PhysicsBody::ApplySettings(const Rigidbody* rigidbody, glm::vec3 gravity) {
  const BodyKind kind = rigidbody == nullptr      ? BodyKind::Static
                        : rigidbody->isKinematic() ? BodyKind::Kinematic
                                                   : BodyKind::Dynamic;
  // Velocity survives a rebuild only if the body was dynamic and stays so; a change of kind starts
  // from rest.
  const bool keepsMotion = kind == BodyKind::Dynamic && kind_ == BodyKind::Dynamic;
  const btVector3 linear = keepsMotion ? body_->getLinearVelocity() : btVector3(0, 0, 0);
  const btVector3 angular = keepsMotion ? body_->getAngularVelocity() : btVector3(0, 0, 0);
  kind_ = kind;
  if (kind == BodyKind::Dynamic) {
    btVector3 inertia(0, 0, 0);
    // An empty compound has no valid bounds to compute inertia from. Zero inertia makes Bullet
    // treat the body as a point mass that does not turn.
    if (shape_->getNumChildShapes() > 0) shape_->calculateLocalInertia(rigidbody->mass(), inertia);
    body_->setMassProps(rigidbody->mass(), inertia);
  } else {
    body_->setMassProps(0.0f, btVector3(0, 0, 0));
  }
  // setMassProps stores only the local inertia; the world-space tensor has to be derived from it.
  body_->updateInertiaTensor();
  int flags = body_->getCollisionFlags() & ~kBodyFlags;
  // Static bodies are flagged kinematic too, as they also follow their Transform. Only kind_ tells
  // the two apart.
  if (kind != BodyKind::Dynamic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  // Contacts are still found for a trigger, but they push nothing.
  if (trigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  body_->setCollisionFlags(flags);
  usesGravity_ = kind == BodyKind::Dynamic && rigidbody->useGravity();
  // The world would overwrite each body's gravity with its own; ours is set per body.
  body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  ApplyGravity(gravity);
  if (rigidbody != nullptr) {
    // A drag of 1 gives a damping of about 0.632, which leaves about 0.368 of the speed after one
    // second.
    body_->setDamping(Damping(rigidbody->drag()), Damping(rigidbody->angularDrag()));
    const RigidbodyConstraints set = rigidbody->constraints();
    body_->setLinearFactor(Factors(set, RigidbodyConstraints::FreezePositionX, RigidbodyConstraints::FreezePositionY,
                                   RigidbodyConstraints::FreezePositionZ));
    body_->setAngularFactor(Factors(set, RigidbodyConstraints::FreezeRotationX,
                                    RigidbodyConstraints::FreezeRotationY, RigidbodyConstraints::FreezeRotationZ));
  }
  // Must follow the new factors, so that a freshly frozen axis loses its speed: (3, 2, 0) with Y
  // frozen becomes (3, 0, 0).
  body_->setLinearVelocity(linear * body_->getLinearFactor());
  body_->setAngularVelocity(angular * body_->getAngularFactor());
}

void PhysicsBody::ApplyGravity(glm::vec3 gravity) {
  body_->setGravity(usesGravity_ ? ToBullet(gravity) : btVector3(0, 0, 0));
}

void PhysicsBody::Place(const GameObject& owner) {
  placedStamp_ = owner.transform().worldChangeStamp();
  placedPosition_ = owner.transform().position();
  placedRotation_ = owner.transform().rotation();
  const btTransform placed(ToBullet(placedRotation_), ToBullet(placedPosition_));
  body_->setWorldTransform(placed);
  // With both transforms equal, Bullet derives no velocity from this jump for a kinematic body.
  body_->setInterpolationWorldTransform(placed);
  // Forces added since the last step are dropped by a rebuild.
  body_->clearForces();
}

void PhysicsBody::PullFromTransform(GameObject& owner) {
  if (!Moved(owner)) return;
  placedStamp_ = owner.transform().worldChangeStamp();
  const glm::vec3 position = owner.transform().position();
  const glm::quat rotation = owner.transform().rotation();
  // The stamp can change while the pose does not, for instance when a parent moves away and back.
  // Such a body is neither woken nor teleported.
  if (position == placedPosition_ && rotation == placedRotation_) return;
  // A still body may have fallen asleep; a move wakes it, so the step sees it where it is now.
  body_->activate(true);
  placedPosition_ = position;
  placedRotation_ = rotation;
  const btTransform moved(ToBullet(rotation), ToBullet(position));
  // The velocity is left alone, so a teleported dynamic body carries on at its old speed.
  body_->setWorldTransform(moved);
  // A kinematic body keeps its previous place there, so the step gives it the velocity of the move.
  if (kind_ == BodyKind::Dynamic) body_->setInterpolationWorldTransform(moved);
}

void PhysicsBody::PushToTransform(GameObject& owner) {
  if (kind_ != BodyKind::Dynamic) return;
  const btTransform& placed = body_->getWorldTransform();
  Transform& transform = owner.transform();
  transform.SetPosition(ToGlm(placed.getOrigin()));
  transform.SetRotation(ToGlm(placed.getRotation()));
  // Read back, so that the rounding of a parent's maths is not taken for a move by game code.
  placedPosition_ = transform.position();
  placedRotation_ = transform.rotation();
  // Read after both setters, or Moved would report this very write as an outside move before the
  // next step.
  placedStamp_ = transform.worldChangeStamp();
}

}  // namespace platform
