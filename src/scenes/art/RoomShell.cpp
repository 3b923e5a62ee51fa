#include "scenes/art/RoomShell.h"

#include "scenes/art/Shapes.h"

namespace art {
namespace {

// A camera this close to a wall would cut into it with its near plane.
constexpr float kWallClearance = 0.35f;

}  // namespace

RoomBox RoomShell(platform::Scene& scene, platform::Transform& room, const RoomLook& look) {
  const float halfX = look.floorSize.x / 2;
  const float halfZ = look.floorSize.y / 2;
  const float h = look.wallHeight;
  const float depth = look.floorSize.y + look.apron;
  const float middleZ = halfZ - depth / 2;
  constexpr float kThick = 0.12f;
  Shape(scene, &room, "Floor", {.position = {0, -0.05f, middleZ}, .size = {look.floorSize.x, 0.1f, depth},
                                .colour = look.floor});
  Shape(scene, &room, "BackWall", {.position = {0, h / 2, halfZ + kThick / 2}, .size = {look.floorSize.x, h, kThick},
                                   .colour = look.walls});
  // The side walls are a shade darker than the back one, which reads as depth.
  const glm::vec4 side = look.walls * glm::vec4(0.9f, 0.9f, 0.9f, 1);
  for (float x : {-halfX - kThick / 2, halfX + kThick / 2})
    Shape(scene, &room, "SideWall", {.position = {x, h / 2, middleZ}, .size = {kThick, h, depth}, .colour = side});
  Shape(scene, &room, "Skirting", {.position = {0, 0.08f, halfZ - 0.01f}, .size = {look.floorSize.x, 0.16f, 0.03f},
                                   .colour = look.skirting});
  for (float x : look.floorLines)
    Shape(scene, &room, "FloorLine", {.position = {x, 0.001f, middleZ}, .size = {0.03f, 0.002f, depth},
                                      .colour = look.floorLineColour});
  return {.min = {-halfX + kWallClearance, kWallClearance, halfZ - depth + kWallClearance},
          .max = {halfX - kWallClearance, h - kWallClearance, halfZ - kWallClearance}};
}

}  // namespace art
