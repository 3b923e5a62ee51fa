#pragma once
// A room's floor and walls: a cut-away box open towards the camera, its floor
// at height 0 and centred on the room's origin.

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

#include <glm/glm.hpp>

namespace art {

struct RoomLook {
  glm::vec2 floorSize{8.0f, 6.0f};
  float wallHeight = 3.2f;
  glm::vec4 floor{1.0f};
  glm::vec4 walls{1.0f};
  glm::vec4 skirting{1.0f};
};

void RoomShell(platform::Scene& scene, platform::Transform& room, const RoomLook& look);

}  // namespace art
