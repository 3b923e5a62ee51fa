#pragma once
// The living room: the bed corner with its bed models, the food display, the
// dining table (hidden until food is served) and the bed walk points.

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

#include <glm/glm.hpp>

namespace art {

struct LivingRoomParts {
  platform::GameObject* room = nullptr;
  platform::GameObject* foodCollectionParent = nullptr;
  platform::GameObject* bedModelCollectionParent = nullptr;
  platform::GameObject* table = nullptr;
  platform::GameObject* sleepZzz = nullptr;
  platform::GameObject* walkPos = nullptr;
  platform::GameObject* bedSpot = nullptr;
};

LivingRoomParts LivingRoom(platform::Scene& scene, glm::vec3 at);

}  // namespace art
