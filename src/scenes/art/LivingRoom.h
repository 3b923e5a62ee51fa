#pragma once
// The living room: the bed corner with its bed models, the food display, the
// dining table (hidden until food is served), the bed walk points, and the
// puppy's places: where it stands in the room, and on and beside the bed.

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "scenes/art/RoomShell.h"

#include <glm/glm.hpp>

#include <vector>

namespace art {

struct LivingRoomParts {
  platform::GameObject* room = nullptr;
  platform::GameObject* foodCollectionParent = nullptr;
  platform::GameObject* bedModelCollectionParent = nullptr;
  // One per bed of the store, in its order.
  std::vector<platform::GameObject*> bedModels;
  platform::GameObject* table = nullptr;
  platform::GameObject* sleepZzz = nullptr;
  platform::GameObject* walkPos = nullptr;
  platform::GameObject* bedSpot = nullptr;
  platform::GameObject* centerSpot = nullptr;
  platform::GameObject* bedIn = nullptr;
  platform::GameObject* bedOut = nullptr;
  // Where the camera may stand and see nothing but this room.
  RoomBox cameraSpace{};
};

LivingRoomParts LivingRoom(platform::Scene& scene, glm::vec3 at);

}  // namespace art
