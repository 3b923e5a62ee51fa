#pragma once
// A room's floor and walls: a cut-away box open towards the camera, its floor
// at height 0 and centred on the room's origin. The floor and the side walls
// run on past the room's front towards the camera, and the walls stand taller
// than the room needs, so that a camera standing inside that box sees nothing
// but the room whatever the shape of the window.

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

#include <glm/glm.hpp>

#include <vector>

namespace art {

struct RoomLook {
  glm::vec2 floorSize{8.0f, 6.0f};
  float wallHeight = 4.8f;
  // How far the floor and side walls reach past the room's front edge.
  float apron = 4.2f;
  glm::vec4 floor{1.0f};
  glm::vec4 walls{1.0f};
  glm::vec4 skirting{1.0f};
  // Boards or grout lines along the floor, at these x.
  std::vector<float> floorLines{};
  glm::vec4 floorLineColour{1.0f};
};

// Where a camera may stand and see only the room, from the room's origin.
struct RoomBox {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
};

RoomBox RoomShell(platform::Scene& scene, platform::Transform& room, const RoomLook& look);

}  // namespace art
