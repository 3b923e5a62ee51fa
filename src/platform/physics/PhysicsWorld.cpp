#include "platform/physics/PhysicsWorld.h"

#include "platform/engine/EngineBound.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cstdint>

namespace platform {
namespace {

EngineBound<PhysicsWorld> worlds{FramePhase::Physics};

// Manifold points stay a little past touching; closer than this counts as a contact.
constexpr btScalar kTouchingDistance = 0.01f;

btVector3 ToBullet(glm::vec3 v) { return btVector3(v.x, v.y, v.z); }
glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }

bool Touching(const btPersistentManifold& manifold) {
  for (int i = 0; i < manifold.getNumContacts(); ++i) {
    if (manifold.getContactPoint(i).getDistance() < kTouchingDistance) return true;
  }
  return false;
}

bool Related(const GameObject& a, const GameObject& b) {
  return a.transform().IsChildOf(b.transform()) || b.transform().IsChildOf(a.transform());
}

bool WantsBody(const GameObject& object) {
  for (const Collider* collider : object.GetComponents<Collider>()) {
    if (collider->inWorld()) return true;
  }
  for (const Rigidbody* rigidbody : object.GetComponents<Rigidbody>()) {
    if (rigidbody->inWorld()) return true;
  }
  return false;
}

// The nearest hit that passes the layer mask and the trigger rule.
struct FilteredRay : btCollisionWorld::ClosestRayResultCallback {
  FilteredRay(const btVector3& from, const btVector3& to, int layerMask, bool hitTriggers)
      : ClosestRayResultCallback(from, to), layerMask(static_cast<std::uint32_t>(layerMask)), hitTriggers(hitTriggers) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const PhysicsBody* body = PhysicsBody::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (body == nullptr || (body->isTrigger() && !hitTriggers)) return false;
    const GameObject* owner = body->owner();
    return owner != nullptr && ((layerMask >> owner->layer()) & 1u) != 0;
  }

  std::uint32_t layerMask;
  bool hitTriggers;
};

// Which bodies may touch: a pair needs a Rigidbody on one side at least, and an
// object never touches its own ancestors or descendants.
bool MayTouch(const btCollisionObject* first, const btCollisionObject* second) {
  const PhysicsBody* a = PhysicsBody::Of(first);
  const PhysicsBody* b = PhysicsBody::Of(second);
  if (a == nullptr || b == nullptr) return false;
  if (a->kind() == BodyKind::Static && b->kind() == BodyKind::Static) return false;
  const GameObject* ownerA = a->owner();
  const GameObject* ownerB = b->owner();
  return ownerA != nullptr && ownerB != nullptr && !Related(*ownerA, *ownerB);
}

// The broadphase asks once per pair, but objects change parents at any time, so
// every step asks again and forgets the points of a pair that may no longer touch.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  const auto* first = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* second = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (MayTouch(first, second)) {
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    return;
  }
  if (pair.m_algorithm == nullptr) return;
  btManifoldArray manifolds;
  pair.m_algorithm->getAllContactManifolds(manifolds);
  for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
}

// Bullet's default pools hold 4096 contact manifolds and 4096 pair algorithms,
// all written at construction: 4 MB for a home of a few dozen bodies. A pool
// that runs out takes more from the heap, so a busier world still works.
btDefaultCollisionConstructionInfo SmallPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

}  // namespace

struct PhysicsWorld::PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
    return MayTouch(static_cast<const btCollisionObject*>(proxy0->m_clientObject),
                    static_cast<const btCollisionObject*>(proxy1->m_clientObject));
  }
};

PhysicsWorld* PhysicsWorld::Get() { return worlds.Get(); }

PhysicsWorld* PhysicsWorld::Find() { return worlds.Find(); }

PhysicsWorld::PhysicsWorld()
    : filter_(std::make_unique<PairFilter>()),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>(SmallPools())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())) {
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
  // Only the bodies that are awake can have moved, so only theirs need new bounds.
  world_->setForceUpdateAllAabbs(false);
  dispatcher_->setNearCallback(NearCallback);
  world_->setGravity(ToBullet(gravity_));
}

PhysicsWorld::~PhysicsWorld() {
  for (const auto& body : bodies_) world_->removeRigidBody(&body->body());
  bodies_.clear();
}

void PhysicsWorld::OnFrame(double dt) {
  contacts_.DeliverLeft();
  SyncFromTransforms();
  world_->stepSimulation(static_cast<btScalar>(dt), 0);
  SyncToTransforms();
  contacts_.Update(TouchingPairs());
}

void PhysicsWorld::Refresh(GameObject& object) {
  if (!WantsBody(object)) {
    Drop(object);
    return;
  }
  const std::uint64_t key = PhysicsBody::KeyOf(object);
  auto found = Position(key);
  if (found == bodies_.end() || (*found)->key() != key) {
    found = bodies_.insert(found, std::make_unique<PhysicsBody>(object));
  } else {
    world_->removeRigidBody(&(*found)->body());
  }
  (*found)->Rebuild(object, gravity_);
  Insert(**found);
}

std::vector<std::unique_ptr<PhysicsBody>>::iterator PhysicsWorld::Position(std::uint64_t key) {
  return std::lower_bound(bodies_.begin(), bodies_.end(), key,
                          [](const std::unique_ptr<PhysicsBody>& body, std::uint64_t value) { return body->key() < value; });
}

void PhysicsWorld::Insert(PhysicsBody& body) {
  world_->addRigidBody(&body.body(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  // A body with a Rigidbody never sleeps: a resting one must keep its contacts and follow its Transform.
  // A collider alone (a wall, a zone) falls asleep once still, so the step does not revisit it: its
  // contacts go on, since every pair has a Rigidbody's awake body on one side, and a move wakes it.
  if (body.kind() == BodyKind::Static) {
    body.body().forceActivationState(ACTIVE_TAG);
  } else {
    body.body().forceActivationState(DISABLE_DEACTIVATION);
  }
}

void PhysicsWorld::Drop(GameObject& object) {
  const std::uint64_t key = PhysicsBody::KeyOf(object);
  auto found = Position(key);
  if (found == bodies_.end() || (*found)->key() != key) return;
  world_->removeRigidBody(&(*found)->body());
  bodies_.erase(found);
  contacts_.Leave(key, object.tag());
}

PhysicsBody* PhysicsWorld::BodyOf(const GameObject& object) const {
  const std::uint64_t key = PhysicsBody::KeyOf(object);
  const auto found = std::lower_bound(
      bodies_.begin(), bodies_.end(), key,
      [](const std::unique_ptr<PhysicsBody>& body, std::uint64_t value) { return body->key() < value; });
  return found != bodies_.end() && (*found)->key() == key ? found->get() : nullptr;
}

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
  gravity_ = gravity;
  world_->setGravity(ToBullet(gravity));
  for (const auto& body : bodies_) body->ApplyGravity(gravity);
}

void PhysicsWorld::SyncFromTransforms() {
  std::vector<Ref<GameObject>> rescaled;
  for (const auto& body : bodies_) {
    GameObject* owner = body->owner();
    // Every body leaves with its object's OnDisable; none should outlive it.
    if (owner == nullptr || !body->Moved(*owner)) continue;
    if (body->ScaleChanged(*owner)) rescaled.emplace_back(owner);
    body->PullFromTransform(*owner);
  }
  for (const Ref<GameObject>& ref : rescaled) {
    if (GameObject* owner = ref.get()) Refresh(*owner);
  }
  world_->updateAabbs();
}

void PhysicsWorld::SyncToTransforms() {
  for (const auto& body : bodies_) {
    if (body->kind() != BodyKind::Dynamic) continue;
    if (GameObject* owner = body->owner()) body->PushToTransform(*owner);
  }
}

std::vector<TouchingPair> PhysicsWorld::TouchingPairs() const {
  std::vector<TouchingPair> touching;
  for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) {
    const btPersistentManifold& manifold = *dispatcher_->getManifoldByIndexInternal(i);
    if (!Touching(manifold)) continue;
    const PhysicsBody* a = PhysicsBody::Of(manifold.getBody0());
    const PhysicsBody* b = PhysicsBody::Of(manifold.getBody1());
    GameObject* ownerA = a != nullptr ? a->owner() : nullptr;
    GameObject* ownerB = b != nullptr ? b->owner() : nullptr;
    if (ownerA == nullptr || ownerB == nullptr) continue;
    touching.push_back(TouchingPair{ContactSide{a->key(), ownerA, ownerA->tag()},
                                    ContactSide{b->key(), ownerB, ownerB->tag()},
                                    a->isTrigger() || b->isTrigger()});
  }
  return touching;
}

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers,
                           RaycastHit& hit) {
  // Game code may have moved objects since the last step; the ray sees where they are now.
  SyncFromTransforms();
  const btVector3 from = ToBullet(ray.origin);
  const btVector3 to = ToBullet(ray.origin + ray.direction * maxDistance);
  FilteredRay result(from, to, layerMask, triggers == QueryTriggerInteraction::Collide);
  world_->rayTest(from, to, result);
  if (!result.hasHit()) return false;
  hit.gameObject = PhysicsBody::Of(result.m_collisionObject)->owner();
  hit.point = ToGlm(result.m_hitPointWorld);
  hit.normal = glm::normalize(ToGlm(result.m_hitNormalWorld));
  hit.distance = result.m_closestHitFraction * maxDistance;
  return true;
}

}  // namespace platform
