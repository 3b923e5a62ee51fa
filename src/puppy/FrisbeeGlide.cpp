/*
 * Each frame gives a freely flying body back part of its fall, by its speed across, and sets its
 * spin; a held, kinematic or slow one is left alone.
 */
#include "puppy/FrisbeeGlide.h"

#include "platform/engine/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>

void FrisbeeGlide::Update() {
  platform::Rigidbody* body = GetComponent<platform::Rigidbody>();
  if (body == nullptr || !body->inWorld() || body->isKinematic() || !body->useGravity() || transform().parent() != nullptr)
    return;
  glm::vec3 velocity = body->velocity();
  const float across = glm::length(glm::vec2(velocity.x, velocity.z));
  if (across < kGlidingSpeed) return;
  const platform::PhysicsWorld* world = platform::PhysicsWorld::Find();
  const float gravity = world != nullptr ? -world->gravity().y : -platform::PhysicsWorld::kDefaultGravity.y;
  // With the defaults, 5 across holds up 0.006 * 25 = 0.15 of gravity; from 10 on the cap of 0.6
  // applies, so gravity still wins.
  const float lift = std::min(mostLift, liftPerSpeedSquared * across * across) * gravity;
  velocity.y += lift * static_cast<float>(platform::Time::deltaTime());
  body->SetVelocity(velocity);
  body->SetAngularVelocity(transform().up() * spin);
}
