#include "scenes/art/Bathroom.h"

#include "scenes/art/Props.h"
#include "scenes/art/RoomShell.h"
#include "scenes/art/Shapes.h"

namespace art {
namespace {

using platform::PrimitiveShape;

const glm::vec4 kChrome = Rgb(180, 188, 196);

void Shower(platform::Scene& scene, platform::Transform& room, glm::vec3 at) {
  platform::Transform* t = &Group(scene, &room, "Shower", at).transform();
  Shape(scene, t, "Pipe", {.shape = PrimitiveShape::Cylinder, .position = {0, 2.2f, 0}, .size = {0.06f, 0.4f, 0.06f},
                           .colour = kChrome});
  Shape(scene, t, "Arm", {.position = {0, 2.6f, -0.2f}, .size = {0.06f, 0.06f, 0.4f}, .colour = kChrome});
  Shape(scene, t, "Head", {.shape = PrimitiveShape::Cylinder, .position = {0, 2.55f, -0.42f},
                           .size = {0.34f, 0.04f, 0.34f}, .colour = kChrome});
}

void Sink(platform::Scene& scene, platform::Transform& room, glm::vec3 at) {
  platform::Transform* t = &Group(scene, &room, "Sink", at).transform();
  Shape(scene, t, "Stand", {.shape = PrimitiveShape::Cylinder, .position = {0, 0.4f, 0}, .size = {0.22f, 0.4f, 0.22f},
                            .colour = Rgb(246, 248, 250), .shadow = true});
  Shape(scene, t, "Basin", {.shape = PrimitiveShape::Cylinder, .position = {0, 0.86f, 0}, .size = {0.8f, 0.08f, 0.56f},
                            .colour = Rgb(246, 248, 250)});
  Shape(scene, t, "Tap", {.position = {0, 1.0f, 0.2f}, .size = {0.05f, 0.16f, 0.05f}, .colour = kChrome});
  Shape(scene, t, "Mirror", {.position = {0, 1.75f, 0.3f}, .size = {0.8f, 0.9f, 0.03f}, .colour = Rgb(200, 230, 245)});
}

}  // namespace

BathroomParts Bathroom(platform::Scene& scene, glm::vec3 at) {
  BathroomParts parts;
  platform::GameObject& room = Group(scene, nullptr, "Bathroom", at);
  parts.room = &room;
  platform::Transform& r = room.transform();
  RoomShell(scene, r, {.floor = Rgb(226, 238, 244), .walls = Rgb(170, 218, 214), .skirting = Rgb(246, 248, 250)});
  // Tiles: a band of lighter squares along the bottom of the back wall.
  for (int k = 0; k < 10; ++k)
    Shape(scene, &r, "Tile", {.position = {-3.6f + 0.8f * static_cast<float>(k), 0.7f, 2.99f},
                              .size = {0.74f, 1.1f, 0.02f}, .colour = Rgb(226, 244, 242)});
  for (float x : {-3.0f, -1.5f, 0.0f, 1.5f, 3.0f})
    Shape(scene, &r, "Grout", {.position = {x, 0.001f, 0}, .size = {0.03f, 0.002f, 6}, .colour = Rgb(200, 214, 222)});
  Shape(scene, &r, "Mat", {.position = {-1.9f, 0.01f, 0.2f}, .size = {1.2f, 0.02f, 0.7f}, .colour = Rgb(240, 140, 150)});
  Sink(scene, r, {0.4f, 0, 2.65f});

  platform::GameObject& tubs = Group(scene, &r, "BathtubModels", {-2.2f, 0, 1.9f});
  parts.bathModelCollectionParent = &tubs;
  Bathtub(scene, &tubs.transform(), "Bathtub1", {}, Rgb(246, 248, 250));
  // The other tubs wait for the player to pick them from the bathtub panel.
  Bathtub(scene, &tubs.transform(), "Bathtub2", {}, Rgb(250, 200, 90)).SetActive(false);
  Shower(scene, r, {-2.2f, 0, 2.9f});

  parts.toilet = &Toilet(scene, &r, {2.6f, 0, 2.4f});
  parts.newspaper = &Newspaper(scene, &r, {1.6f, 0, 1.9f});
  parts.walkPos = &Spot(scene, &r, "BathroomWalkPos", {0, 0, 0});
  parts.toiletSpot = &Spot(scene, &r, "BathroomToiletWalkPosTarget", {2.6f, 0.5f, 2.2f});
  parts.bathtubSpot = &Spot(scene, &r, "BathroomBathtubWalkPosTarget", {-2.2f, 0.6f, 1.9f});
  room.SetActive(false);
  return parts;
}

}  // namespace art
