/*
 * Builds the yard as one tree of primitives under a single group, placed by moving that group
 * alone. The helpers here add fence, dog house and flowers in the yard's own coordinates, while
 * the shared props supply trees and markers. The caller gets pointers to the group and to the
 * markers. The group comes back inactive, so nothing shows until the caller activates it.
 */
#include "scenes/art/Playground.h"

#include "platform/physics/BoxCollider.h"

#include "scenes/art/Props.h"
#include "scenes/art/Shapes.h"

#include <array>
#include <string>

namespace art {
namespace {

using platform::PrimitiveShape;

const glm::vec4 kFence = Rgb(250, 244, 232);

// Sets `posts` + 1 posts at even steps with both ends included, so 13 over a 13 unit row gives 14
// posts one unit apart. `posts` is a divisor and must be at least 1.
void FenceRow(platform::Scene& scene, platform::Transform& yard, glm::vec3 from, glm::vec3 to, int posts) {
  platform::Transform* t = &Group(scene, &yard, "Fence").transform();
  for (int k = 0; k <= posts; ++k) {
    const glm::vec3 at = glm::mix(from, to, static_cast<float>(k) / static_cast<float>(posts));
    Shape(scene, t, "Post", {.position = at + glm::vec3(0, 0.45f, 0), .size = {0.14f, 0.9f, 0.14f}, .colour = kFence});
  }
  const glm::vec3 middle = (from + to) * 0.5f;
  // Each rail is a box as large as the row's extent, so a row must run along x or z: the back row
  // gives 13.06 by 0.06, while a slanted row would give a broad slab.
  const glm::vec3 span = glm::abs(to - from) + glm::vec3(0.06f);
  for (float y : {0.35f, 0.7f})
    Shape(scene, t, "Rail", {.position = middle + glm::vec3(0, y, 0), .size = {span.x, 0.08f, span.z}, .colour = kFence});
}

void DogHouse(platform::Scene& scene, platform::Transform& yard, glm::vec3 at) {
  platform::Transform* t = &Group(scene, &yard, "DogHouse", at).transform();
  // Solid, so a thrown toy bounces off the house instead of flying through it.
  Shape(scene, t, "Walls", {.position = {0, 0.55f, 0}, .size = {1.4f, 1.1f, 1.2f}, .colour = Rgb(214, 120, 80),
                            .shadow = true})
      .AddComponent<platform::BoxCollider>();
  // Opposite tilts form the ridge: half a slab reaches 0.475 * cos 35 = 0.39 inwards, just past
  // its 0.38 offset, so the two meet over the middle.
  for (float side : {-1.0f, 1.0f})
    Shape(scene, t, "Roof", {.position = {side * 0.38f, 1.3f, 0}, .size = {0.95f, 0.1f, 1.4f},
                             .colour = Rgb(120, 80, 160), .turnDegrees = {0, 0, -side * 35}});
  Shape(scene, t, "Door", {.shape = PrimitiveShape::Cylinder, .position = {0, 0.42f, -0.6f},
                           .size = {0.6f, 0.02f, 0.7f}, .colour = Rgb(70, 40, 30), .turnDegrees = {90, 0, 0}});
}

void Flowers(platform::Scene& scene, platform::Transform& yard) {
  const std::array<glm::vec4, 3> petals = {Rgb(250, 120, 140), Rgb(255, 214, 80), Rgb(190, 140, 240)};
  const std::array<glm::vec2, 8> spots = {glm::vec2{-5.2f, 3.2f}, {-4.6f, 3.5f}, {4.4f, 3.4f}, {5.1f, 3.1f},
                                          {-5.6f, -1.8f}, {5.5f, -1.2f}, {3.0f, 3.7f}, {-2.8f, 3.7f}};
  // Colours repeat in turn, so the fourth flower takes the first one again.
  for (std::size_t k = 0; k < spots.size(); ++k)
    Shape(scene, &yard, "Flower", {.shape = PrimitiveShape::Sphere, .position = {spots[k].x, 0.15f, spots[k].y},
                                   .size = glm::vec3(0.26f), .colour = petals[k % petals.size()]});
}

}  // namespace

PlaygroundParts Playground(platform::Scene& scene, glm::vec3 at) {
  PlaygroundParts parts;
  platform::GameObject& yard = Group(scene, nullptr, "Playground", at);
  parts.room = &yard;
  platform::Transform& y = yard.transform();
  Shape(scene, &y, "Lawn", {.shape = PrimitiveShape::Plane, .size = {40, 1, 40}, .colour = Rgb(120, 190, 90)});
  Shape(scene, &y, "Path", {.shape = PrimitiveShape::Cylinder, .position = {0, 0.005f, -0.5f},
                            .size = {5.0f, 0.005f, 3.2f}, .colour = Rgb(214, 196, 150)});
  // Back row, then both sides; the edge at z = -2.5 stays open.
  FenceRow(scene, y, {-6.5f, 0, 4.5f}, {6.5f, 0, 4.5f}, 13);
  FenceRow(scene, y, {-6.5f, 0, -2.5f}, {-6.5f, 0, 4.5f}, 7);
  FenceRow(scene, y, {6.5f, 0, -2.5f}, {6.5f, 0, 4.5f}, 7);
  Tree(scene, &y, {-8.5f, 0, 6.5f}, 4.5f);
  Tree(scene, &y, {8.0f, 0, 7.0f}, 5.0f);
  Tree(scene, &y, {2.5f, 0, 8.5f}, 4.0f);
  DogHouse(scene, y, {-4.6f, 0, 3.0f});
  Flowers(scene, y);
  const std::array<glm::vec3, 4> starts = {glm::vec3{-2.5f, 0, 0.5f}, {2.5f, 0, 0.5f}, {-1.2f, 0, 2.2f},
                                           {1.5f, 0, 2.5f}};
  for (std::size_t k = 0; k < starts.size(); ++k)
    parts.playStartSpots.push_back(&Spot(scene, &y, "PlayStart" + std::to_string(k + 1), starts[k]));
  parts.interactionSpot = &Place(scene, &y, "PuppyInteraction", {0, 0, -0.5f}, 180);
  yard.SetActive(false);
  return parts;
}

}  // namespace art
