#include "puppy/PetLookAt.h"

#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "puppy/RandomNumber.h"

#include <array>

namespace {

constexpr std::array<const char*, 6> kStates{"Idle2", "Barking", "Sit", "Walk", "Run", "Idle1"};

}  // namespace

void PetLookAt::OnEnable() {
  if (platform::Camera* camera = platform::Camera::main()) cameraTransform = camera->transform();
  anim = GetComponent<platform::Animator>();
  ShowRandomAnim();
}

void PetLookAt::Update() {
  if (const platform::Transform* camera = cameraTransform.get()) transform().LookAt(camera->position());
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
