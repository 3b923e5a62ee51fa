#pragma once
// The real room the simulated AR device stands in, in metres: +Y up, the
// camera starting near the front wall (-Z) and looking into the room (+Z).
// The session detects its level surfaces as planes, the camera rig keeps
// inside its walls, and the camera feed draws it. It is no part of the game's
// world: the game only ever sees it through the camera and the planes, as it
// would see a real living room through a phone.

#include "platform/render/PrimitiveMesh.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace platform {

// What a piece of the room is made of, for the camera feed's shading.
enum class ArMaterial {
  FloorBoards,
  WallPaint,
  Ceiling,
  Skirting,
  Rug,
  TableWood,
  SofaFabric,
  Cushion,
  Outdoors,
  WindowFrame,
  Curtain,
  Terracotta,
  Leaf,
  Metal,
  LampShade,
  FrameBlack,
  Painting,
  Book,
  ShelfWood,
  DoorPaint,
};

struct ArRoomPiece {
  PrimitiveShape shape = PrimitiveShape::Box;
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};  // as a scale: a cylinder of size 1 is 1 across and 2 tall
  float yawDegrees = 0.0f;
  ArMaterial material = ArMaterial::WallPaint;
  glm::vec3 colour{1.0f};  // a tint in sRGB, for pieces of one material that differ (books, leaves)
};

// A level surface the session can find: a rectangle at `center.y`.
struct ArSurface {
  std::string kind;     // "floor", "table"
  glm::vec3 center{0.0f};
  glm::vec2 size{1.0f};  // along X and Z
  // Where the detection first takes hold; the outline grows from there to the whole surface.
  glm::vec2 seed{0.0f};
};

struct ArRoom {
  glm::vec3 min{0.0f};  // the inner faces of the walls, the floor and the ceiling
  glm::vec3 max{0.0f};
  std::vector<ArSurface> surfaces;  // in the order the session finds them
  std::vector<ArRoomPiece> pieces;
  // Light through the window: its opening on the left wall (z and y ranges) and the way to the sun.
  glm::vec2 windowZ{0.0f};
  glm::vec2 windowY{0.0f};
  glm::vec3 towardsSun{0.0f, 1.0f, 0.0f};
  glm::vec3 lampBulb{0.0f};
  // The table top and the sofa's seat, for their shadows on the floor.
  glm::vec3 tableMin{0.0f}, tableMax{0.0f};
  glm::vec3 sofaMin{0.0f}, sofaMax{0.0f};
  // Where the player holds the phone when the session starts.
  glm::vec3 startEye{0.0f};
  float startYaw = 0.0f;    // degrees about +Y; 0 looks along +Z
  float startPitch = 0.0f;  // degrees; negative looks down
};

// The living room of the simulated device.
const ArRoom& SimulatedRoom();

}  // namespace platform
