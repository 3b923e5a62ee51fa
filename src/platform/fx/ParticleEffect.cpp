/*
 * Update adds rate times the frame time to owed_, spawns a copy of the template for each whole
 * piece owed, then moves, shrinks and finally destroys the flying ones. pieces_ keeps the flight
 * data beside a reference to each object, and an entry goes once its object is gone or its time is
 * up.
 */
#include "platform/fx/ParticleEffect.h"

#include "platform/engine/Time.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr float kPi = 3.14159265f;

}  // namespace

void ParticleEffect::Play() {
  // Seeding only from a stopped state makes each restart repeat the same random sequence, while
  // Play during play changes nothing.
  if (!playing_) random_.seed(seed);
  playing_ = true;
}

void ParticleEffect::Stop() { playing_ = false; }

float ParticleEffect::Uniform(float low, float high) {
  return std::uniform_real_distribution<float>(low, high)(random_);
}

void ParticleEffect::Emit() {
  GameObject* made = Object::Instantiate(piece, &transform());
  if (made == nullptr) return;
  // A random direction inside the cone: a tilt from the axis, then a turn about it.
  const glm::vec3 axis = glm::length(direction) > 0.0f ? glm::normalize(direction) : glm::vec3(0, 1, 0);
  // A helper axis nearly parallel to the cone's would give a cross product near zero, so X
  // replaces Y for steep directions.
  const glm::vec3 across = std::abs(axis.y) < 0.9f ? glm::normalize(glm::cross(axis, glm::vec3(0, 1, 0)))
                                                   : glm::normalize(glm::cross(axis, glm::vec3(1, 0, 0)));
  const glm::vec3 other = glm::cross(axis, across);
  const float tilt = Uniform(0.0f, spreadDegrees) * kPi / 180.0f;
  const float turn = Uniform(0.0f, 2.0f * kPi);
  const glm::vec3 heading = std::cos(tilt) * axis + std::sin(tilt) * (std::cos(turn) * across + std::sin(turn) * other);
  Piece added{.object = made, .velocity = heading * speed * Uniform(0.6f, 1.0f), .age = 0.0f,
              .size = size * (1.0f + Uniform(-sizeJitter, sizeJitter))};
  made->transform().SetLocalPosition(glm::vec3(0.0f));
  made->transform().SetLocalScale(glm::vec3(added.size));
  pieces_.push_back(added);
}

void ParticleEffect::Update() {
  const float dt = static_cast<float>(Time::deltaTime());
  if (playing_) {
    // The fraction carries over: at rate 20 a frame of 0.12 s owes 2.4, makes two pieces and
    // leaves 0.4.
    owed_ += rate * dt;
    for (; owed_ >= 1.0f; owed_ -= 1.0f) Emit();
  }
  for (Piece& flying : pieces_) {
    flying.age += dt;
    flying.velocity += gravity * dt;
    GameObject* object = flying.object.get();
    if (object == nullptr) continue;
    Transform& t = object->transform();
    t.SetLocalPosition(t.localPosition() + flying.velocity * dt);
    // The floor avoids dividing by a zero lifetime. At age 0.2 of 0.8 the piece has 0.75 of its
    // size.
    const float left = std::clamp(1.0f - flying.age / std::max(lifetime, 1e-3f), 0.0f, 1.0f);
    t.SetLocalScale(glm::vec3(flying.size * left));
    if (left <= 0.0f) Destroy(*object);
  }
  std::erase_if(pieces_, [this](const Piece& flying) { return !flying.object || flying.age >= lifetime; });
}

void ParticleEffect::OnDisable() {
  playing_ = false;
  // Without this, leftover debt would carry into the next play.
  owed_ = 0.0f;
  for (const Piece& flying : pieces_)
    if (GameObject* object = flying.object.get()) Destroy(*object);
  pieces_.clear();
}

}  // namespace platform
