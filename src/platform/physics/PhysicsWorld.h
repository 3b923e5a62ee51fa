#pragma once
// The live engine's physics: the Bullet world, the bodies of the objects that
// have colliders or a Rigidbody, and their contacts. It is stepped by the
// engine once per fixed step and goes with the engine.

#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class PhysicsWorld {
 public:
  static constexpr glm::vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};

  // The live engine's world, made on first use; nullptr with no live engine.
  static PhysicsWorld* Get();
  // The live engine's world, or nullptr when none was made.
  static PhysicsWorld* Find();

  PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  ~PhysicsWorld();

  void OnFrame(double dt);

  // Brings the object's body in line with its live colliders and Rigidbody:
  // made, rebuilt, or taken out of the world at once.
  void Refresh(GameObject& object);
  PhysicsBody* BodyOf(const GameObject& object) const;

  glm::vec3 gravity() const { return gravity_; }
  void SetGravity(glm::vec3 gravity);

  // The ray's direction must be unit length and maxDistance finite and positive.
  bool Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers, RaycastHit& hit);

 private:
  struct PairFilter;

  void Drop(GameObject& object);
  std::vector<std::unique_ptr<PhysicsBody>>::iterator Position(std::uint64_t key);
  void Insert(PhysicsBody& body);
  void SyncFromTransforms();
  void SyncToTransforms();
  std::vector<TouchingPair> TouchingPairs() const;

  std::unique_ptr<PairFilter> filter_;
  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::vector<std::unique_ptr<PhysicsBody>> bodies_;  // sorted by key: creation order
  ContactTracker contacts_;
  glm::vec3 gravity_ = kDefaultGravity;
};

}  // namespace platform
