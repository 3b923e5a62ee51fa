/*
 * Puts a puppy model into a still pose: it is turned and placed first, then the animator is asked
 * for the state.
 */
#include "puppy/DogAnimations.h"

#include "platform/core/Log.h"

namespace {

constexpr float kPastTheEnd = 3.0f;

}  // namespace

void DogAnimations::Place(Position position, glm::vec3 rot) {
  platform::Transform& dog = dogTransform ? *dogTransform : transform();
  dog.SetLocalEulerAngles(rot);
  // An empty position only turns the model and leaves it where it stands.
  if (position) dog.SetPosition(*position);
}

void DogAnimations::Idle(Position position, glm::vec3 rot) { Place(position, rot); }

void DogAnimations::Pose(std::string_view state, Position position, glm::vec3 rot) {
  Place(position, rot);
  platform::Animator* animator = currentAnim.get();
  if (animator == nullptr) {
    platform::log::Warning("DogAnimations on " + gameObject().name() + " has no animator to show its pose.");
    return;
  }
  animator->Play(state, -1, kPastTheEnd);
}
