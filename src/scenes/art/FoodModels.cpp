/*
 * Turns a food's name into a handful of coloured primitives, and makes the object that carries
 * them while the food is served. Looks holds the table of shapes, and FoodModel builds one entry
 * of it under a given parent. ServedFood returns a template for the carrier: a tagged collider, an
 * empty child for the model, and two particle effects wired to a FoodEatController. The template
 * leaves that child empty, so the food is seen once FoodModel has been called with it as the
 * parent.
 */
#include "scenes/art/FoodModels.h"

#include "home/FoodEatController.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/physics/BoxCollider.h"
#include "scenes/art/HomePuppy.h"
#include "scenes/art/Shapes.h"

#include <cstdint>
#include <map>
#include <vector>

namespace art {
namespace {

using platform::PrimitiveShape;

const glm::vec4 kPlate = Rgb(246, 248, 250);

// Each food is a short list of shapes: a table of values, read by one builder.
std::vector<ShapeDef> Plate() {
  // The centre height equals the y size, which rests the foot on the origin for a cylinder that
  // stands two units high at scale 1. Change both together, or the plate sinks or floats.
  return {{.shape = PrimitiveShape::Cylinder, .position = {0, 0.01f, 0}, .size = {0.38f, 0.01f, 0.38f},
           .colour = kPlate, .shadow = true}};
}

// Takes `base` by value, so the shapes are appended to a copy. The base stays first in the result,
// so the plate is created before the food that lies on it.
std::vector<ShapeDef> With(std::vector<ShapeDef> base, const std::vector<ShapeDef>& more) {
  base.insert(base.end(), more.begin(), more.end());
  return base;
}

// The table is built on the first call and shared from then on, so the returned reference stays
// valid for later callers. Keys are matched exactly, capitals and spaces included.
const std::map<std::string, std::vector<ShapeDef>>& Looks() {
  // Positions are measured from the food's foot, with y as the height. Stacked parts overlap a
  // little so that no gap shows: in the cake, taking a cylinder's y size as half its height, the
  // body reaches 0.14, the icing runs from 0.133 to 0.157 and the candle starts at 0.15. Making
  // the body taller means raising all that stands on it by as much. A shape that leaves out a
  // field takes ShapeDef's default for it.
  static const std::map<std::string, std::vector<ShapeDef>> looks = {
      {"Milk Bowl",
       {{.shape = PrimitiveShape::Cylinder, .position = {0, 0.06f, 0}, .size = {0.32f, 0.06f, 0.32f},
         .colour = Rgb(62, 120, 206), .shadow = true},
        {.shape = PrimitiveShape::Cylinder, .position = {0, 0.121f, 0}, .size = {0.27f, 0.004f, 0.27f},
         .colour = glm::vec4(1)}}},
      {"Carrot Sticks",
       With(Plate(),
            {{.shape = PrimitiveShape::Capsule, .position = {-0.06f, 0.05f, 0}, .size = {0.05f, 0.13f, 0.05f},
              .colour = Rgb(246, 140, 36), .turnDegrees = {0, 20, 90}},
             {.shape = PrimitiveShape::Capsule, .position = {0.04f, 0.05f, 0.06f}, .size = {0.05f, 0.13f, 0.05f},
              .colour = Rgb(236, 126, 30), .turnDegrees = {0, -25, 90}},
             {.shape = PrimitiveShape::Capsule, .position = {0.02f, 0.1f, -0.04f}, .size = {0.05f, 0.12f, 0.05f},
              .colour = Rgb(250, 150, 44), .turnDegrees = {0, 70, 90}},
             {.shape = PrimitiveShape::Sphere, .position = {-0.17f, 0.06f, -0.05f}, .size = {0.07f, 0.05f, 0.07f},
              .colour = Rgb(84, 176, 64)}})},
      {"Apple Slices",
       With(Plate(),
            {{.shape = PrimitiveShape::Sphere, .position = {-0.05f, 0.1f, 0.02f}, .size = glm::vec3(0.18f),
              .colour = Rgb(222, 44, 52), .shadow = true},
             {.shape = PrimitiveShape::Cylinder, .position = {-0.05f, 0.21f, 0.02f}, .size = {0.015f, 0.03f, 0.015f},
              .colour = Rgb(120, 76, 40)},
             {.shape = PrimitiveShape::Sphere, .position = {-0.01f, 0.22f, 0.02f}, .size = {0.06f, 0.02f, 0.035f},
              .colour = Rgb(86, 170, 64)},
             {.position = {0.1f, 0.035f, -0.05f}, .size = {0.12f, 0.04f, 0.05f}, .colour = Rgb(255, 240, 200),
              .turnDegrees = {0, 30, 0}},
             {.position = {0.11f, 0.035f, 0.07f}, .size = {0.12f, 0.04f, 0.05f}, .colour = Rgb(255, 240, 200),
              .turnDegrees = {0, -20, 0}}})},
      {"Puppy Kibble",
       {{.shape = PrimitiveShape::Cylinder, .position = {0, 0.05f, 0}, .size = {0.32f, 0.05f, 0.32f},
         .colour = Rgb(214, 64, 58), .shadow = true},
        {.shape = PrimitiveShape::Sphere, .position = {0, 0.1f, 0}, .size = {0.26f, 0.1f, 0.26f},
         .colour = Rgb(176, 104, 52)},
        {.shape = PrimitiveShape::Sphere, .position = {0.05f, 0.14f, 0.03f}, .size = glm::vec3(0.06f),
         .colour = Rgb(204, 128, 66)},
        {.shape = PrimitiveShape::Sphere, .position = {-0.05f, 0.14f, -0.02f}, .size = glm::vec3(0.06f),
         .colour = Rgb(150, 86, 40)}}},
      {"Chicken Bites",
       With(Plate(),
            {{.shape = PrimitiveShape::Sphere, .position = {-0.06f, 0.07f, -0.03f}, .size = {0.16f, 0.11f, 0.12f},
              .colour = Rgb(226, 150, 62), .shadow = true},
             {.shape = PrimitiveShape::Capsule, .position = {0.06f, 0.05f, 0.03f}, .size = {0.03f, 0.08f, 0.03f},
              .colour = Rgb(250, 240, 220), .turnDegrees = {0, 30, 90}},
             {.shape = PrimitiveShape::Sphere, .position = {0.05f, 0.07f, 0.08f}, .size = {0.14f, 0.1f, 0.11f},
              .colour = Rgb(214, 136, 52)},
             {.shape = PrimitiveShape::Capsule, .position = {-0.03f, 0.05f, 0.12f}, .size = {0.03f, 0.08f, 0.03f},
              .colour = Rgb(250, 240, 220), .turnDegrees = {0, -40, 90}}})},
      {"Beef Bone",
       {{.shape = PrimitiveShape::Capsule, .position = {0, 0.05f, 0}, .size = {0.06f, 0.13f, 0.06f},
         .colour = Rgb(252, 246, 232), .turnDegrees = {0, 30, 90}, .shadow = true},
        {.shape = PrimitiveShape::Sphere, .position = {-0.15f, 0.05f, 0.04f}, .size = glm::vec3(0.08f),
         .colour = Rgb(252, 246, 232)},
        {.shape = PrimitiveShape::Sphere, .position = {-0.12f, 0.05f, 0.11f}, .size = glm::vec3(0.08f),
         .colour = Rgb(252, 246, 232)},
        {.shape = PrimitiveShape::Sphere, .position = {0.15f, 0.05f, -0.04f}, .size = glm::vec3(0.08f),
         .colour = Rgb(252, 246, 232)},
        {.shape = PrimitiveShape::Sphere, .position = {0.12f, 0.05f, -0.11f}, .size = glm::vec3(0.08f),
         .colour = Rgb(252, 246, 232)}}},
      {"Salmon Treat",
       With(Plate(),
            {{.shape = PrimitiveShape::Sphere, .position = {-0.02f, 0.06f, 0}, .size = {0.24f, 0.08f, 0.12f},
              .colour = Rgb(250, 128, 104), .shadow = true},
             {.position = {0.13f, 0.06f, 0}, .size = {0.08f, 0.06f, 0.02f}, .colour = Rgb(226, 96, 80),
              .turnDegrees = {0, 90, 45}},
             {.shape = PrimitiveShape::Sphere, .position = {-0.1f, 0.08f, 0.04f}, .size = glm::vec3(0.02f),
              .colour = Rgb(40, 30, 30)}})},
      {"Peanut Butter Cookie",
       {{.shape = PrimitiveShape::Cylinder, .position = {0, 0.02f, 0}, .size = {0.28f, 0.02f, 0.28f},
         .colour = Rgb(226, 172, 100), .shadow = true},
        {.position = {0, 0.041f, 0}, .size = {0.18f, 0.004f, 0.015f}, .colour = Rgb(194, 138, 72),
         .turnDegrees = {0, 45, 0}},
        {.position = {0, 0.041f, 0}, .size = {0.18f, 0.004f, 0.015f}, .colour = Rgb(194, 138, 72),
         .turnDegrees = {0, -45, 0}},
        {.shape = PrimitiveShape::Sphere, .position = {0.06f, 0.042f, -0.04f}, .size = {0.03f, 0.015f, 0.03f},
         .colour = Rgb(150, 96, 44)}}},
      {"Steak Dinner",
       With(Plate(),
            {{.shape = PrimitiveShape::Sphere, .position = {-0.03f, 0.04f, 0}, .size = {0.22f, 0.05f, 0.15f},
              .colour = Rgb(150, 56, 40), .shadow = true},
             {.shape = PrimitiveShape::Sphere, .position = {0.11f, 0.04f, -0.06f}, .size = glm::vec3(0.06f),
              .colour = Rgb(76, 160, 60)},
             {.shape = PrimitiveShape::Sphere, .position = {0.12f, 0.04f, 0.04f}, .size = glm::vec3(0.055f),
              .colour = Rgb(76, 160, 60)},
             {.shape = PrimitiveShape::Sphere, .position = {0.05f, 0.035f, 0.11f}, .size = {0.07f, 0.04f, 0.05f},
              .colour = Rgb(250, 210, 100)}})},
      {"Birthday Cake",
       {{.shape = PrimitiveShape::Cylinder, .position = {0, 0.07f, 0}, .size = {0.26f, 0.07f, 0.26f},
         .colour = Rgb(248, 160, 196), .shadow = true},
        {.shape = PrimitiveShape::Cylinder, .position = {0, 0.145f, 0}, .size = {0.27f, 0.012f, 0.27f},
         .colour = glm::vec4(1)},
        {.shape = PrimitiveShape::Cylinder, .position = {0, 0.2f, 0}, .size = {0.02f, 0.05f, 0.02f},
         .colour = Rgb(100, 170, 240)},
        {.shape = PrimitiveShape::Sphere, .position = {0, 0.27f, 0}, .size = {0.03f, 0.05f, 0.03f},
         .colour = Rgb(255, 196, 60)}}},
  };
  return looks;
}

// The colour is captured by value because the effect keeps the template after Effect has returned.
// The sphere is made at size 1, and the size of a piece is given to the effect separately.
platform::Template Crumb(glm::vec4 colour) {
  return [colour](platform::Scene& scene, platform::Transform* parent) -> platform::GameObject& {
    return Shape(scene, parent, "Crumb", {.shape = PrimitiveShape::Sphere, .size = glm::vec3(1), .colour = colour});
  };
}

// How an effect of the served food looks: a table of values, one builder.
struct EffectLook {
  const char* name;
  // How far above the served food's origin the effect sits.
  float height;
  glm::vec4 colour;
  // Counted per second, rate times lifetime gives the pieces alive at once: about 18 * 0.9 = 16
  // for the glow and 10 * 0.7 = 7 for the crumbs. A piece is a scene object made by Crumb, so
  // raising either value costs objects.
  float rate;
  float lifetime;
  float speed;
  float spreadDegrees;
  // Becomes the y part of the effect's gravity: the glow's 0.3 draws its pieces up, the crumbs' -5
  // pulls them down.
  float gravity;
  float size;
  std::uint32_t seed;
};

// Sparkles rising while the food glides to the puppy, and crumbs falling until the last bite.
constexpr EffectLook kGlow{"Glow", 0.1f, {1.0f, 0.925f, 0.55f, 1}, 18, 0.9f, 0.5f, 70, 0.3f, 0.04f, 11};
constexpr EffectLook kCrumbs{"Crumbs", 0.12f, {0.84f, 0.63f, 0.38f, 1}, 10, 0.7f, 0.9f, 60, -5.0f, 0.03f, 23};

// Gives the effect a child object of its own, lifted by the look's height, and copies the table's
// values into the component there.
platform::ParticleEffect& Effect(platform::Scene& scene, platform::GameObject& food, const EffectLook& look) {
  auto& effect = Group(scene, &food.transform(), look.name, {0, look.height, 0}).AddComponent<platform::ParticleEffect>();
  effect.piece = Crumb(look.colour);
  effect.rate = look.rate;
  effect.lifetime = look.lifetime;
  effect.speed = look.speed;
  effect.spreadDegrees = look.spreadDegrees;
  effect.gravity = {0, look.gravity, 0};
  effect.size = look.size;
  effect.seed = look.seed;
  return effect;
}

}  // namespace

// An unknown id falls back to the milk bowl. at() throws if that entry is missing, so renaming it
// in the table means renaming it here too. Children already under `parent` are left alone: a
// second call on the same parent puts the new model inside the old one.
void FoodModel(platform::Scene& scene, platform::Transform& parent, const std::string& foodId) {
  const auto& looks = Looks();
  const auto look = looks.find(foodId);
  const std::vector<ShapeDef>& shapes = look != looks.end() ? look->second : looks.at("Milk Bowl");
  for (const ShapeDef& shape : shapes) Shape(scene, &parent, "Part", shape);
}

// The template captures nothing, so it can be kept and called repeatedly, and a call makes a new
// food with its own collider, controller and effects.
platform::Template ServedFood() {
  return [](platform::Scene& scene, platform::Transform* parent) -> platform::GameObject& {
    platform::GameObject& root = Group(scene, parent, "ServedFood");
    root.SetTag("Food");
    root.SetLayer(kTouchLayer);
    // The collider sits on the object that has the tag and the layer, so a ray's hit leads
    // straight to the tagged food.
    auto& box = root.AddComponent<platform::BoxCollider>();
    // One box serves all the looks. Around a centre height of 0.14 it spans -0.02 to 0.30, which
    // takes in the cake's flame at 0.27, and its 0.42 width leaves 0.02 on either side of the 0.38
    // plate. A taller or wider food needs a larger box.
    box.SetSize({0.42f, 0.32f, 0.42f});
    box.SetCenter({0, 0.14f, 0});
    // Must be made before the two effects, which also add children to the root: the model is
    // expected in child 0.
    platform::GameObject& shown = Group(scene, &root.transform(), "Food");
    auto& meal = root.AddComponent<FoodEatController>();
    // The controller gets the inner child and not the root, so shrinking the food leaves the
    // collider and the effects at full size.
    meal.FoodTransform = shown.transform();

    meal.particleEffectHighlight = Effect(scene, root, kGlow);
    meal.particleEffectChunk = Effect(scene, root, kCrumbs);
    return root;
  };
}

}  // namespace art
