/*
 * Assembles each prop from coloured primitives under a named group and returns that group, so the
 * caller can place, tag or hide the prop as one object. Part positions are relative to the group,
 * and heights are chosen so that parts rest on or slightly inside each other. Spot, Place and Zone
 * make groups with no shapes, used as positions, facings and trigger areas. SleepZzz is the one
 * prop that moves, through an animator it carries itself.
 */
#include "scenes/art/Props.h"

#include "platform/anim/Animator.h"
#include "platform/engine/Ref.h"
#include "platform/physics/BoxCollider.h"
#include "scenes/art/Shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace art {
namespace {

using platform::PrimitiveShape;

const glm::vec4 kWood = Rgb(176, 120, 74);
const glm::vec4 kDarkWood = Rgb(128, 84, 50);
const glm::vec4 kPorcelain = Rgb(246, 248, 250);
const glm::vec4 kChrome = Rgb(180, 188, 196);

constexpr int kZzzLetters = 3;
constexpr float kZzzSeconds = 3.0f;

}  // namespace

// Heights stack up from the floor: the top spans 0.51 to 0.59, the cloth 0.59 to 0.60, and the
// spots lie at 0.6, on the cloth. Legs reach 0.52, slightly into the top, so no gap shows. Raising
// the table means changing all of these together.
platform::GameObject& DiningTable(platform::Scene& scene, platform::Transform* parent, glm::vec3 at) {
  platform::GameObject& table = Group(scene, parent, "Table", at);
  platform::Transform* t = &table.transform();
  Shape(scene, t, "Top", {.position = {0, 0.55f, 0}, .size = {1.7f, 0.08f, 1.1f}, .colour = kWood, .shadow = true});
  Shape(scene, t, "Cloth", {.position = {0, 0.595f, 0}, .size = {1.2f, 0.01f, 1.16f}, .colour = Rgb(236, 96, 84)});
  for (float x : {-0.72f, 0.72f})
    for (float z : {-0.42f, 0.42f})
      Shape(scene, t, "Leg", {.position = {x, 0.26f, z}, .size = {0.09f, 0.52f, 0.09f}, .colour = kDarkWood});
  // The spots sit on the table top, one near each corner.
  const std::array<glm::vec2, 4> spots = {glm::vec2{-0.5f, -0.28f}, {0.5f, -0.28f}, {-0.5f, 0.28f}, {0.5f, 0.28f}};
  for (std::size_t k = 0; k < spots.size(); ++k)
    Spot(scene, t, "Spot" + std::to_string(k + 1), {spots[k].x, 0.6f, spots[k].y});
  return table;
}

platform::GameObject& Toilet(platform::Scene& scene, platform::Transform* parent, glm::vec3 at) {
  platform::GameObject& toilet = Group(scene, parent, "Toilet", at);
  platform::Transform* t = &toilet.transform();
  Shape(scene, t, "Base", {.shape = PrimitiveShape::Cylinder, .position = {0, 0.2f, 0}, .size = {0.42f, 0.2f, 0.5f},
                           .colour = kPorcelain, .shadow = true});
  Shape(scene, t, "Bowl", {.shape = PrimitiveShape::Cylinder, .position = {0, 0.44f, -0.05f},
                           .size = {0.62f, 0.06f, 0.74f}, .colour = kPorcelain});
  Shape(scene, t, "Seat", {.shape = PrimitiveShape::Cylinder, .position = {0, 0.51f, -0.05f},
                           .size = {0.56f, 0.015f, 0.66f}, .colour = Rgb(150, 200, 235)});
  Shape(scene, t, "Tank", {.position = {0, 0.78f, 0.33f}, .size = {0.6f, 0.62f, 0.24f}, .colour = kPorcelain});
  Shape(scene, t, "Flush", {.position = {0.2f, 1.0f, 0.2f}, .size = {0.1f, 0.04f, 0.04f}, .colour = kChrome});
  return toilet;
}

platform::GameObject& Newspaper(platform::Scene& scene, platform::Transform* parent, glm::vec3 at) {
  platform::GameObject& paper = Group(scene, parent, "Newspaper", at);
  platform::Transform* t = &paper.transform();
  Shape(scene, t, "Sheet", {.position = {0, 0.01f, 0}, .size = {0.62f, 0.02f, 0.44f}, .colour = Rgb(236, 232, 220),
                            .turnDegrees = {0, 12, 0}});
  // The lines of print reach 0.0245 high, above the sheet's 0.02, or they would be buried in it.
  // They share the sheet's 12 degree turn so that they stay parallel to its edges.
  for (float z : {-0.1f, 0.0f, 0.1f})
    Shape(scene, t, "Print", {.position = {0.05f, 0.022f, z}, .size = {0.4f, 0.005f, 0.04f},
                              .colour = Rgb(120, 120, 120), .turnDegrees = {0, 12, 0}});
  return paper;
}

// The centre is at half the ball's size, 0.45 of 0.9, so the ball touches the floor at the group's
// origin.
platform::GameObject& BigBall(platform::Scene& scene, platform::Transform* parent, glm::vec3 at) {
  platform::GameObject& ball = Group(scene, parent, "BigBall", at);
  platform::Transform* t = &ball.transform();
  Shape(scene, t, "Ball", {.shape = PrimitiveShape::Sphere, .position = {0, 0.45f, 0}, .size = glm::vec3(0.9f),
                           .colour = Rgb(240, 80, 70), .shadow = true});
  // Slightly wider than the ball, 0.92 against 0.9, so that the stripe shows round its middle.
  Shape(scene, t, "Band", {.shape = PrimitiveShape::Cylinder, .position = {0, 0.45f, 0},
                           .size = {0.92f, 0.06f, 0.92f}, .colour = glm::vec4(1)});
  return ball;
}

// Makes three Z shapes, each in its own group so that one position and one scale move all its
// bars, then gives the parent a looping animation that poses them all.
platform::GameObject& SleepZzz(platform::Scene& scene, platform::Transform* parent, glm::vec3 at) {
  platform::GameObject& zzz = Group(scene, parent, "SleepZzz", at);
  const glm::vec4 ink = Rgb(86, 104, 214);
  constexpr float kSide = 0.2f;
  std::vector<platform::Ref<platform::Transform>> letters;
  for (int k = 0; k < kZzzLetters; ++k) {
    platform::GameObject& letter = Group(scene, &zzz.transform(), "Z");
    platform::Transform* t = &letter.transform();
    Shape(scene, t, "Top", {.position = {0, kSide * 0.5f, 0}, .size = {kSide, kSide * 0.22f, 0.04f}, .colour = ink});
    Shape(scene, t, "Bottom", {.position = {0, -kSide * 0.5f, 0}, .size = {kSide, kSide * 0.22f, 0.04f}, .colour = ink});
    // The slanting bar, turned 45 degrees to rise to the right, joins the other two into a Z.
    Shape(scene, t, "Stroke", {.size = {kSide * 1.3f, kSide * 0.22f, 0.04f}, .colour = ink, .turnDegrees = {0, 0, 45}});
    letters.emplace_back(*t);
  }
  // Each letter rises from over the puppy's head and grows as it goes, then shrinks away, one after another.
  auto& animator = zzz.AddComponent<platform::Animator>();
  // The pose function is used after this call has returned, so it captures its own copy of the
  // letter references. It checks each one before use and skips a letter that is gone.
  animator.AddState({.name = "Drift", .length = kZzzSeconds, .loop = true, .pose = [letters](float t) {
                       for (std::size_t k = 0; k < letters.size(); ++k) {
                         platform::Transform* letter = letters[k].get();
                         if (letter == nullptr) continue;
                         // Every letter runs the same path, a third of it apart. At t = 0.5 the
                         // phases are 0.5, 0.83 and 0.17; the remainder keeps them from 0 up to 1.
                         const float p = std::fmod(t + static_cast<float>(k) / kZzzLetters, 1.0f);
                         // The first factor grows from 0.6 to 1.4; the second fades in until p =
                         // 1/6 and out from p = 0.8. At p = 0.5 the scale is 1, at 0.9 it is 1.32
                         // * 0.5 = 0.66. It is 0 at both ends, which hides the jump from the top
                         // of the path back to its start.
                         const float grow = (0.6f + 0.8f * p) * std::min({1.0f, 6.0f * p, 5.0f * (1.0f - p)});
                         letter->SetLocalPosition({0.45f * p + 0.05f * std::sin(9.0f * p), 0.9f * p, 0});
                         letter->SetLocalScale(glm::vec3(grow));
                       }
                     }});
  return zzz;
}

platform::GameObject& FoodDisplay(platform::Scene& scene, platform::Transform* parent, glm::vec3 at) {
  platform::GameObject& display = Group(scene, parent, "FoodDisplay", at);
  platform::Transform* t = &display.transform();
  Shape(scene, t, "Cupboard", {.position = {0, 0.45f, 0}, .size = {1.8f, 0.9f, 0.6f}, .colour = Rgb(240, 226, 200),
                               .shadow = true});
  // The cupboard's front is at z = -0.3, and the doors lie just outside it, from -0.31 to -0.30.
  for (float x : {-0.45f, 0.45f})
    Shape(scene, t, "Door", {.position = {x, 0.45f, -0.305f}, .size = {0.8f, 0.78f, 0.01f},
                             .colour = Rgb(226, 206, 172)});
  const std::array<glm::vec4, 3> foods = {Rgb(190, 115, 58), Rgb(236, 96, 84), Rgb(120, 190, 90)};
  for (std::size_t k = 0; k < foods.size(); ++k) {
    // Places the bowls at -0.55, 0 and 0.55. The spacing is fixed, so a fourth food would land at
    // 1.1, past the cupboard's edge at 0.9.
    const float x = -0.55f + 0.55f * static_cast<float>(k);
    Shape(scene, t, "Bowl", {.shape = PrimitiveShape::Cylinder, .position = {x, 0.97f, 0},
                             .size = {0.42f, 0.07f, 0.42f}, .colour = Rgb(90, 130, 200)});
    Shape(scene, t, "Kibble", {.shape = PrimitiveShape::Sphere, .position = {x, 1.04f, 0}, .size = {0.34f, 0.14f, 0.34f},
                             .colour = foods[k]});
  }
  // Turned 90 degrees about z to lie down, and 30 about y to lie askew.
  Shape(scene, t, "Bone", {.shape = PrimitiveShape::Capsule, .position = {0.1f, 0.93f, 0.2f},
                           .size = {0.07f, 0.16f, 0.07f}, .colour = glm::vec4(1), .turnDegrees = {0, 30, 90}});
  return display;
}

platform::GameObject& Plant(platform::Scene& scene, platform::Transform* parent, glm::vec3 at) {
  platform::GameObject& plant = Group(scene, parent, "Plant", at);
  platform::Transform* t = &plant.transform();
  Shape(scene, t, "Pot", {.shape = PrimitiveShape::Cylinder, .position = {0, 0.25f, 0}, .size = {0.5f, 0.25f, 0.5f},
                          .colour = Rgb(200, 110, 70), .shadow = true});
  // Three overlapping balls make one bushy clump; the lowest reaches down to 0.45.
  for (const glm::vec3& v : std::array<glm::vec3, 3>{glm::vec3{0, 0.85f, 0}, {-0.15f, 0.7f, 0.1f}, {0.16f, 0.72f, -0.05f}})
    Shape(scene, t, "Leaves", {.shape = PrimitiveShape::Sphere, .position = v, .size = glm::vec3(0.5f),
                               .colour = Rgb(80, 160, 80)});
  return plant;
}

// `height` scales the trunk's length and the crown, but not the trunk's thickness. The upper ball
// ends at 0.92 + 0.2 = 1.12 times `height`, so a tree of 5 reaches 5.6.
platform::GameObject& Tree(platform::Scene& scene, platform::Transform* parent, glm::vec3 at, float height) {
  platform::GameObject& tree = Group(scene, parent, "Tree", at);
  platform::Transform* t = &tree.transform();
  Shape(scene, t, "Trunk", {.shape = PrimitiveShape::Cylinder, .position = {0, height * 0.3f, 0},
                            .size = {0.35f, height * 0.3f, 0.35f}, .colour = kDarkWood, .shadow = true});
  Shape(scene, t, "Crown", {.shape = PrimitiveShape::Sphere, .position = {0, height * 0.75f, 0},
                            .size = glm::vec3(height * 0.6f), .colour = Rgb(70, 150, 70)});
  Shape(scene, t, "Crown", {.shape = PrimitiveShape::Sphere, .position = {height * 0.18f, height * 0.92f, -0.1f},
                            .size = glm::vec3(height * 0.4f), .colour = Rgb(90, 172, 84)});
  return tree;
}

platform::GameObject& Spot(platform::Scene& scene, platform::Transform* parent, std::string name, glm::vec3 at) {
  return Group(scene, parent, std::move(name), at);
}

// The yaw is local, so a turned parent turns the facing with it.
platform::GameObject& Place(platform::Scene& scene, platform::Transform* parent, std::string name, glm::vec3 at,
                            float yawDegrees) {
  platform::GameObject& place = Group(scene, parent, std::move(name), at);
  place.transform().SetLocalEulerAngles({0.0f, yawDegrees, 0.0f});
  return place;
}

// One string serves twice: a tag "Food" gives an object named "FoodZone" and tagged "Food". Unlike
// the dog house's solid box, this collider is set as a trigger.
platform::GameObject& Zone(platform::Scene& scene, platform::Transform* parent, const std::string& tag, glm::vec3 at,
                           glm::vec3 size) {
  platform::GameObject& zone = Group(scene, parent, tag + "Zone", at);
  zone.SetTag(tag);
  auto& box = zone.AddComponent<platform::BoxCollider>();
  box.SetSize(size);
  box.SetIsTrigger(true);
  return zone;
}

}  // namespace art
