/*
 * Builds the room as one list of boxes, cylinders and spheres, with the bounds, window, start pose
 * and level surfaces that go with it. Build sets the bounds and the window first, because the
 * builders place their pieces from them. Some builders also write back what they made, such as the
 * table's bounds, and the table surface is then taken from those. SimulatedRoom does this once and
 * gives every caller the same constant room.
 */
#include "platform/ar/ArRoom.h"

#include <cstdint>

namespace platform {
namespace {

using M = ArMaterial;
using S = PrimitiveShape;

// Walls, floor and ceiling lie outside the room's bounds by this much, so their inner faces sit
// exactly on min and max.
constexpr float kWallThickness = 0.1f;

// The left wall with its window opening: four pieces around the hole.
void LeftWall(ArRoom& room, std::vector<ArRoomPiece>& p) {
  const float x = room.min.x - kWallThickness / 2;
  const float depth = room.max.z - room.min.z;
  const float midZ = (room.min.z + room.max.z) / 2;
  const glm::vec2 wz = room.windowZ;
  const glm::vec2 wy = room.windowY;
  // Below and above the opening the wall runs the room's full depth: from the floor to 0.85, and
  // from 2.2 to 2.6.
  p.push_back({S::Box, {x, wy.x / 2, midZ}, {kWallThickness, wy.x, depth}, 0, M::WallPaint});
  p.push_back({S::Box, {x, (wy.y + room.max.y) / 2, midZ}, {kWallThickness, room.max.y - wy.y, depth}, 0, M::WallPaint});
  // Beside the opening the pieces are only as tall as the hole, 1.35. They fill Z from -1.8 to
  // 0.45 and from 1.95 to 3, so the four pieces meet without overlapping.
  p.push_back({S::Box, {x, (wy.x + wy.y) / 2, (room.min.z + wz.x) / 2}, {kWallThickness, wy.y - wy.x, wz.x - room.min.z},
               0, M::WallPaint});
  p.push_back({S::Box, {x, (wy.x + wy.y) / 2, (wz.y + room.max.z) / 2}, {kWallThickness, wy.y - wy.x, room.max.z - wz.y},
               0, M::WallPaint});
  // The garden beyond, far brighter than the room, as a phone camera sees a window by day.
  p.push_back({S::Box, {room.min.x - 0.5f, (wy.x + wy.y) / 2, (wz.x + wz.y) / 2}, {0.05f, 2.4f, 2.6f}, 0, M::Outdoors});
  const float frameX = room.min.x - 0.02f;
  const float wide = wz.y - wz.x;
  const float tall = wy.y - wy.x;
  const float midWZ = (wz.x + wz.y) / 2;
  const float midWY = (wy.x + wy.y) / 2;
  // The level bars are longer by one bar width, which fills the frame's corners.
  for (float y : {wy.x, wy.y}) p.push_back({S::Box, {frameX, y, midWZ}, {0.09f, 0.06f, wide + 0.06f}, 0, M::WindowFrame});
  for (float z : {wz.x, wz.y}) p.push_back({S::Box, {frameX, midWY, z}, {0.09f, tall, 0.06f}, 0, M::WindowFrame});
  p.push_back({S::Box, {frameX, midWY, midWZ}, {0.05f, tall, 0.035f}, 0, M::WindowFrame});
  // A crossbar a little above the middle, at 0.85 + 1.35 * 0.58, about 1.63.
  p.push_back({S::Box, {frameX, wy.x + tall * 0.58f, midWZ}, {0.05f, 0.035f, wide}, 0, M::WindowFrame});
  // The sill's top is level with the opening's lower edge, and it reaches 0.1 past the opening on
  // both sides.
  p.push_back({S::Box, {room.min.x + 0.07f, wy.x - 0.02f, midWZ}, {0.2f, 0.04f, wide + 0.2f}, 0, M::WindowFrame});
  // Linen curtains drawn back to both sides, and the rod they hang from.
  for (float z : {wz.x - 0.2f, wz.y + 0.2f})
    p.push_back({S::Box, {room.min.x + 0.09f, 1.22f, z}, {0.07f, 2.3f, 0.34f}, 0, M::Curtain});
  // Reaches 0.5 past the opening on each side, while the curtains end at 0.37, so the rod's ends
  // show.
  p.push_back({S::Box, {room.min.x + 0.1f, 2.39f, midWZ}, {0.025f, 0.025f, wide + 1.0f}, 0, M::Metal});
  // A radiator under the sill.
  p.push_back({S::Box, {room.min.x + 0.05f, 0.45f, midWZ}, {0.07f, 0.5f, wide - 0.3f}, 0, M::WindowFrame});
}

// Needs the room's bounds and window to be set already, as LeftWall cuts its opening from them.
void Shell(ArRoom& room, std::vector<ArRoomPiece>& p) {
  const glm::vec3 mid = (room.min + room.max) * 0.5f;
  const glm::vec3 span = room.max - room.min;
  const float t = kWallThickness;
  // The floor and ceiling are widened by a wall's thickness on each side, so no gap opens where
  // they meet the walls.
  p.push_back({S::Box, {mid.x, -t / 2, mid.z}, {span.x + 2 * t, t, span.z + 2 * t}, 0, M::FloorBoards});
  p.push_back({S::Box, {mid.x, room.max.y + t / 2, mid.z}, {span.x + 2 * t, t, span.z + 2 * t}, 0, M::Ceiling});
  p.push_back({S::Box, {mid.x, mid.y, room.max.z + t / 2}, {span.x + 2 * t, span.y, t}, 0, M::WallPaint});
  p.push_back({S::Box, {mid.x, mid.y, room.min.z - t / 2}, {span.x + 2 * t, span.y, t}, 0, M::WallPaint});
  p.push_back({S::Box, {room.max.x + t / 2, mid.y, mid.z}, {t, span.y, span.z + 2 * t}, 0, M::WallPaint});
  LeftWall(room, p);
  constexpr float kSkirt = 0.09f;
  constexpr float kSkirtDepth = 0.014f;
  p.push_back({S::Box, {mid.x, kSkirt / 2, room.max.z - kSkirtDepth / 2}, {span.x, kSkirt, kSkirtDepth}, 0, M::Skirting});
  p.push_back({S::Box, {mid.x, kSkirt / 2, room.min.z + kSkirtDepth / 2}, {span.x, kSkirt, kSkirtDepth}, 0, M::Skirting});
  // Runs the whole length of the right wall too; the door slab is 0.04 deep against 0.014 here and
  // covers it.
  for (float x : {room.min.x + kSkirtDepth / 2, room.max.x - kSkirtDepth / 2})
    p.push_back({S::Box, {x, kSkirt / 2, mid.z}, {kSkirtDepth, kSkirt, span.z}, 0, M::Skirting});
  p.push_back({S::Cylinder, {0.2f, room.max.y - 0.03f, 0.8f}, {0.36f, 0.03f, 0.36f}, 0, M::WindowFrame});
}

// Centred at half its thickness, so its underside rests on the floor.
void Rug(std::vector<ArRoomPiece>& p) { p.push_back({S::Box, {0.15f, 0.003f, 1.3f}, {2.6f, 0.006f, 1.8f}, 0, M::Rug}); }

// Also records the top's bounds, which Build uses for the table surface and the camera pose uses
// to stay above the table.
void CoffeeTable(ArRoom& room, std::vector<ArRoomPiece>& p) {
  const glm::vec3 top{0.35f, 0.44f, 1.35f};
  const glm::vec3 size{1.1f, 0.04f, 0.6f};
  p.push_back({S::Box, top, size, 0, M::TableWood});
  // The legs reach from the floor to 0.42, the underside of the top, which is centred at 0.44 and
  // 0.04 thick.
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f})
      p.push_back({S::Box, {top.x + sx * 0.49f, 0.21f, top.z + sz * 0.24f}, {0.045f, 0.42f, 0.045f}, 0, M::TableWood});
  p.push_back({S::Box, {top.x, 0.12f, top.z}, {0.98f, 0.02f, 0.48f}, 0, M::TableWood});
  // Two magazines on the shelf under the top.
  p.push_back({S::Box, {top.x - 0.2f, 0.136f, top.z + 0.03f}, {0.3f, 0.012f, 0.23f}, 8, M::Book, {0.85f, 0.82f, 0.74f}});
  // Lies on the first magazine, which ends at 0.142; this one starts at 0.143.
  p.push_back({S::Box, {top.x - 0.17f, 0.148f, top.z}, {0.28f, 0.01f, 0.21f}, -12, M::Book, {0.35f, 0.5f, 0.62f}});
  room.tableMin = top - size * 0.5f;
  room.tableMax = top + size * 0.5f;
}

// The parts are stacked by height: feet up to 0.07, the base from there to 0.37, and the seat
// cushions from there to 0.51. Moving one part means moving those above it.
void Sofa(ArRoom& room, std::vector<ArRoomPiece>& p) {
  const float x = 0.3f;
  const float z = 2.6f;
  p.push_back({S::Box, {x, 0.22f, z}, {2.3f, 0.3f, 0.8f}, 0, M::SofaFabric});
  p.push_back({S::Box, {x, 0.68f, 2.9f}, {2.3f, 0.62f, 0.2f}, 0, M::SofaFabric});
  for (float side : {-1.0f, 1.0f}) {
    p.push_back({S::Box, {x + side * 1.05f, 0.36f, z}, {0.2f, 0.58f, 0.8f}, 0, M::SofaFabric});
    p.push_back({S::Box, {x + side * 0.47f, 0.44f, z - 0.03f}, {0.93f, 0.14f, 0.72f}, 0, M::Cushion});
    p.push_back({S::Box, {x + side * 0.47f, 0.74f, 2.74f}, {0.9f, 0.46f, 0.16f}, 0, M::Cushion});
    for (float back : {-1.0f, 1.0f})
      p.push_back({S::Cylinder, {x + side * 1.05f, 0.035f, z + back * 0.32f}, {0.05f, 0.035f, 0.05f}, 0, M::TableWood});
  }
  p.push_back({S::Sphere, {x - 0.62f, 0.66f, 2.62f}, {0.44f, 0.4f, 0.16f}, 14, M::Cushion, {2.0f, 1.35f, 0.45f}});
  // These bounds stop at the top of the seat cushions, 0.51, although the backrest rises to 0.99.
  room.sofaMin = {x - 1.15f, 0.0f, z - 0.4f};
  room.sofaMax = {x + 1.15f, 0.51f, z + 0.4f};
}

void Plant(std::vector<ArRoomPiece>& p) {
  const glm::vec3 at{1.92f, 0.0f, 2.55f};
  // The cylinders here are placed as if their Y size were half their height: centred at 0.17 with
  // a size of 0.17, the pot stands on the floor.
  p.push_back({S::Cylinder, at + glm::vec3(0, 0.17f, 0), {0.34f, 0.17f, 0.34f}, 0, M::Terracotta});
  p.push_back({S::Cylinder, at + glm::vec3(0, 0.335f, 0), {0.3f, 0.004f, 0.3f}, 0, M::Terracotta, {0.3f, 0.22f, 0.16f}});
  p.push_back({S::Cylinder, at + glm::vec3(0, 0.6f, 0), {0.025f, 0.27f, 0.025f}, 0, M::Leaf, {0.42f, 0.34f, 0.2f}});
  struct Leaf {
    glm::vec3 offset;
    float size;
    glm::vec3 colour;
  };
  // Offsets are from the foot of the pot, so the crown moves along with the plant.
  const Leaf leaves[] = {{{0.0f, 0.95f, 0.0f}, 0.42f, {0.25f, 0.45f, 0.2f}},  {{-0.14f, 0.78f, 0.06f}, 0.3f, {0.3f, 0.52f, 0.22f}},
                         {{0.15f, 0.82f, -0.05f}, 0.32f, {0.22f, 0.4f, 0.18f}}, {{0.05f, 1.15f, 0.08f}, 0.3f, {0.32f, 0.55f, 0.25f}},
                         {{-0.08f, 1.08f, -0.1f}, 0.26f, {0.2f, 0.38f, 0.16f}}, {{0.12f, 0.62f, 0.1f}, 0.22f, {0.28f, 0.5f, 0.2f}}};
  for (const Leaf& leaf : leaves) p.push_back({S::Sphere, at + leaf.offset, glm::vec3(leaf.size), 0, M::Leaf, leaf.colour});
}

void FloorLamp(ArRoom& room, std::vector<ArRoomPiece>& p) {
  const glm::vec3 at{-1.55f, 0.0f, 2.62f};
  p.push_back({S::Cylinder, at + glm::vec3(0, 0.012f, 0), {0.3f, 0.012f, 0.3f}, 0, M::Metal});
  p.push_back({S::Cylinder, at + glm::vec3(0, 0.77f, 0), {0.028f, 0.75f, 0.028f}, 0, M::Metal});
  p.push_back({S::Cylinder, at + glm::vec3(0, 1.56f, 0), {0.44f, 0.16f, 0.44f}, 0, M::LampShade});
  // Inside the shade, which is centred at 1.56.
  room.lampBulb = at + glm::vec3(0, 1.5f, 0);
}

void Painting(std::vector<ArRoomPiece>& p) {
  p.push_back({S::Box, {0.3f, 1.62f, 2.985f}, {1.0f, 0.7f, 0.03f}, 0, M::FrameBlack});
  // Its front stands 0.005 out from the frame's front, 2.965 against 2.97, so the frame does not
  // hide it.
  p.push_back({S::Box, {0.3f, 1.62f, 2.968f}, {0.9f, 0.6f, 0.006f}, 0, M::Painting});
}

// A fixed pseudo-random walk, so the shelves hold the same books on every run.
float Next(std::uint32_t& state) {
  // The unsigned arithmetic wraps at 32 bits, which the sequence relies on.
  state = state * 1664525u + 1013904223u;
  // The upper 24 bits fit a float exactly, so the result runs from 0 up to, but not including, 1.
  return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
}

void Bookshelf(ArRoom& room, std::vector<ArRoomPiece>& p) {
  const float depth = 0.34f;
  const float x = room.max.x - depth / 2;
  // Stays clear of the door, which ends at Z -0.65 on the same wall.
  const glm::vec2 z{-0.3f, 0.9f};
  const float height = 1.8f;
  const float midZ = (z.x + z.y) / 2;
  for (float side : {z.x, z.y}) p.push_back({S::Box, {x, height / 2, side}, {depth, height, 0.025f}, 0, M::ShelfWood});
  p.push_back({S::Box, {room.max.x - 0.005f, height / 2, midZ}, {0.01f, height, z.y - z.x}, 0, M::ShelfWood});
  const float shelves[] = {0.02f, 0.46f, 0.9f, 1.34f, 1.79f};
  for (float y : shelves) p.push_back({S::Box, {x, y, midZ}, {depth, 0.025f, z.y - z.x - 0.02f}, 0, M::ShelfWood});
  const glm::vec3 spines[] = {{0.55f, 0.12f, 0.1f},  {0.12f, 0.22f, 0.38f}, {0.86f, 0.8f, 0.68f}, {0.2f, 0.36f, 0.24f},
                              {0.62f, 0.42f, 0.16f}, {0.1f, 0.1f, 0.12f},  {0.74f, 0.24f, 0.2f}, {0.4f, 0.5f, 0.58f},
                              {0.9f, 0.72f, 0.3f}};
  std::uint32_t state = 20261222u;
  // Books fill the lowest three of the four spaces; the top one holds just the round ornament
  // added below.
  for (int shelf = 0; shelf < 3; ++shelf) {
    float at = z.x + 0.04f;
    // The board's upper face, half its thickness above its centre.
    const float floor = shelves[shelf] + 0.0125f;
    // The thickest book is 0.052, so one that starts just before 0.78 still ends before 0.84,
    // short of the side panel at 0.9.
    while (at < z.y - 0.12f) {
      // Each call moves the sequence on, so adding or removing one changes the books that follow.
      const float thick = 0.022f + 0.03f * Next(state);
      // At most 0.33, which fits the 0.415 between two boards.
      const float tall = 0.2f + 0.13f * Next(state);
      const float deep = 0.17f + 0.07f * Next(state);
      const glm::vec3 colour = spines[static_cast<std::size_t>(Next(state) * 9) % 9] * (0.85f + 0.3f * Next(state));
      // Backs line up 0.02 from the wall, so the differing depths show at the front.
      p.push_back({S::Box, {room.max.x - 0.02f - deep / 2, floor + tall / 2, at + thick / 2}, {deep, tall, thick}, 0,
                   M::Book, colour});
      at += thick + 0.002f;
      // Now and then a gap, where a book was taken out.
      if (Next(state) < 0.1f) at += 0.06f + 0.08f * Next(state);
    }
  }
  p.push_back({S::Sphere, {x, 1.34f + 0.0125f + 0.08f, z.y - 0.18f}, glm::vec3(0.15f), 0, M::Terracotta,
               {0.9f, 0.88f, 0.82f}});
}

// Behind the player: a low sideboard with a vase, a small print over it and the light switch.
void FrontWall(ArRoom& room, std::vector<ArRoomPiece>& p) {
  const float z = room.min.z;
  // Ends 0.43 from the wall, just where the three door panels added below begin.
  p.push_back({S::Box, {-0.6f, 0.38f, z + 0.22f}, {1.5f, 0.76f, 0.42f}, 0, M::ShelfWood});
  p.push_back({S::Box, {-0.6f, 0.77f, z + 0.23f}, {1.54f, 0.025f, 0.45f}, 0, M::TableWood});
  for (float x : {-1.15f, -0.6f, -0.05f})
    p.push_back({S::Box, {x, 0.4f, z + 0.435f}, {0.5f, 0.6f, 0.01f}, 0, M::DoorPaint, {0.9f, 0.88f, 0.84f}});
  p.push_back({S::Cylinder, {-0.95f, 0.92f, z + 0.2f}, {0.12f, 0.13f, 0.12f}, 0, M::Terracotta, {0.9f, 1.7f, 2.6f}});
  p.push_back({S::Box, {-0.35f, 0.8f, z + 0.2f}, {0.25f, 0.035f, 0.18f}, 6, M::Book, {0.3f, 0.35f, 0.55f}});
  p.push_back({S::Box, {-0.6f, 1.5f, z + 0.015f}, {0.62f, 0.46f, 0.03f}, 0, M::FrameBlack});
  p.push_back({S::Box, {-0.6f, 1.5f, z + 0.032f}, {0.54f, 0.38f, 0.006f}, 0, M::Painting});
  p.push_back({S::Box, {1.6f, 1.2f, z + 0.008f}, {0.08f, 0.12f, 0.016f}, 0, M::Skirting});
}

// The door is a slab set against an unbroken wall, with no opening behind it. Its frame stands
// 0.015 further into the room than the slab.
void Door(ArRoom& room, std::vector<ArRoomPiece>& p) {
  const float x = room.max.x - 0.02f;
  const glm::vec2 z{-1.5f, -0.65f};
  const float mid = (z.x + z.y) / 2;
  const float tall = 2.05f;
  p.push_back({S::Box, {x, tall / 2, mid}, {0.04f, tall, z.y - z.x}, 0, M::DoorPaint});
  for (float side : {z.x - 0.03f, z.y + 0.03f})
    p.push_back({S::Box, {x - 0.01f, (tall + 0.05f) / 2, side}, {0.05f, tall + 0.05f, 0.06f}, 0, M::Skirting});
  p.push_back({S::Box, {x - 0.01f, tall + 0.03f, mid}, {0.05f, 0.06f, z.y - z.x + 0.12f}, 0, M::Skirting});
  p.push_back({S::Sphere, {x - 0.05f, 1.0f, z.y - 0.08f}, glm::vec3(0.055f), 0, M::Metal, {0.8f, 0.75f, 0.6f}});
}

// Order matters: the bounds and window come before Shell, and CoffeeTable before the table
// surface. The floor goes into the surfaces first because the plane manager finds them by index.
ArRoom Build() {
  ArRoom room;
  room.min = {-2.3f, 0.0f, -1.8f};
  room.max = {2.3f, 2.6f, 3.0f};
  room.windowZ = {0.45f, 1.95f};
  room.windowY = {0.85f, 2.2f};
  room.towardsSun = glm::normalize(glm::vec3(-0.8f, 0.55f, 0.22f));
  // With yaw 0 the view faces +Z, towards the table and sofa. From 1.3 high and 28 degrees down,
  // its middle meets floor level near Z 1.2.
  room.startEye = {0.1f, 1.3f, -1.2f};
  room.startYaw = 0.0f;
  room.startPitch = -28.0f;
  std::vector<ArRoomPiece>& p = room.pieces;
  Shell(room, p);
  Rug(p);
  CoffeeTable(room, p);
  Sofa(room, p);
  Plant(p);
  FloorLamp(room, p);
  Painting(p);
  Bookshelf(room, p);
  Door(room, p);
  FrontWall(room, p);
  // The floor stops where the sofa and the bookshelf stand, as a phone sees only the open floor.
  room.surfaces.push_back({.kind = "floor", .center = {-0.15f, 0.0f, 0.2f}, .size = {4.1f, 3.8f}, .seed = {0.0f, 0.6f}});
  // Only X and Z of this middle are used; the surface's height is the upper face, 0.46.
  const glm::vec3 top = (room.tableMin + room.tableMax) * 0.5f;
  room.surfaces.push_back({.kind = "table",
                           .center = {top.x, room.tableMax.y, top.z},
                           .size = {room.tableMax.x - room.tableMin.x, room.tableMax.z - room.tableMin.z},
                           .seed = {top.x, top.z}});
  return room;
}

}  // namespace

const ArRoom& SimulatedRoom() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static const ArRoom room = Build();
  return room;
}

}  // namespace platform
