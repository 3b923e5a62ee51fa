#include "puppy/CameraFollow.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

#include <algorithm>

bool CameraFollow::FindTarget() {
  platform::GameObject* dog = platform::GameObject::FindWithTag(DOG_TAG);
  if (dog == nullptr) return false;
  target = dog->transform();
  if (dynamicOffset) offset = transform().position() - dog->transform().position();
  return true;
}

void CameraFollow::Update() {
  if (!followPet) return;
  // The puppy is made only once the player's record is in, often after this camera started.
  if (!target && !FindTarget()) return;
  const glm::vec3 goal = target->position() + offset;
  const float share = std::clamp(speed * static_cast<float>(platform::Time::deltaTime()), 0.0f, 1.0f);
  const glm::vec3 from = transform().position();
  transform().SetPosition(from + (goal - from) * share);
}
