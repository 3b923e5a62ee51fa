#include "scenes/art/RoomShell.h"

#include "scenes/art/Shapes.h"

namespace art {

void RoomShell(platform::Scene& scene, platform::Transform& room, const RoomLook& look) {
  const float halfX = look.floorSize.x / 2;
  const float halfZ = look.floorSize.y / 2;
  const float h = look.wallHeight;
  constexpr float kThick = 0.12f;
  Shape(scene, &room, "Floor", {.position = {0, -0.05f, 0}, .size = {look.floorSize.x, 0.1f, look.floorSize.y},
                                .colour = look.floor});
  Shape(scene, &room, "BackWall", {.position = {0, h / 2, halfZ + kThick / 2}, .size = {look.floorSize.x, h, kThick},
                                   .colour = look.walls});
  // The side walls are a shade darker than the back one, which reads as depth.
  const glm::vec4 side = look.walls * glm::vec4(0.9f, 0.9f, 0.9f, 1);
  for (float x : {-halfX - kThick / 2, halfX + kThick / 2})
    Shape(scene, &room, "SideWall",
          {.position = {x, h / 2, 0}, .size = {kThick, h, look.floorSize.y}, .colour = side});
  Shape(scene, &room, "Skirting", {.position = {0, 0.08f, halfZ - 0.01f}, .size = {look.floorSize.x, 0.16f, 0.03f},
                                   .colour = look.skirting});
}

}  // namespace art
