#pragma once
// The building blocks of the rooms: an empty group, and a primitive shape of
// one colour placed, sized and optionally turned under a parent.

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/render/PrimitiveMesh.h"

#include <glm/glm.hpp>

#include <string>

namespace art {

struct ShapeDef {
  platform::PrimitiveShape shape = platform::PrimitiveShape::Box;
  glm::vec3 position{0.0f};
  glm::vec3 size{1.0f};  // the scale: a box of size 1 is 1 a side, a cylinder 1 across and 2 tall
  glm::vec4 colour{1.0f};
  glm::vec3 turnDegrees{0.0f};
  bool shadow = false;
};

platform::GameObject& Group(platform::Scene& scene, platform::Transform* parent, std::string name,
                            glm::vec3 position = glm::vec3(0.0f));
platform::GameObject& Shape(platform::Scene& scene, platform::Transform* parent, std::string name, const ShapeDef& def);

glm::vec4 Rgb(int r, int g, int b);

}  // namespace art
