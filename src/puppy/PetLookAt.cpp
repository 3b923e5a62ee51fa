#include "puppy/PetLookAt.h"

#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "puppy/RandomNumber.h"

#include <glm/geometric.hpp>

#include <array>

namespace {

constexpr std::array<const char*, 6> kStates{"Idle2", "Barking", "Sit", "Walk", "Run", "Idle1"};

}  // namespace

void PetLookAt::OnEnable() {
  if (platform::Camera* camera = platform::Camera::main()) cameraTransform = camera->transform();
  anim = GetComponent<platform::Animator>();
  ShowRandomAnim();
}

// It turns round to face the camera but never tips over: a puppy tipped towards a camera above or below it would
// lift its paws off whatever it stands on.
void PetLookAt::Update() {
  const platform::Transform* camera = cameraTransform.get();
  if (camera == nullptr) return;
  glm::vec3 toward = camera->position();
  toward.y = transform().position().y;
  if (glm::distance(toward, transform().position()) < 1e-4f) return;
  transform().LookAt(toward);
}

void PetLookAt::ShowRandomAnim() {
  if (!anim) return;
  SetRandomAnim(RandomNumber::GetUniqueRandom(true));
}

void PetLookAt::SetRandomAnim(int random) {
  if (random == 0) random = platform::Random::Range(1, 7);
  if (random < 1 || random > static_cast<int>(kStates.size())) return;
  if (platform::Animator* animator = anim.get()) animator->Play(kStates[static_cast<std::size_t>(random - 1)]);
}
