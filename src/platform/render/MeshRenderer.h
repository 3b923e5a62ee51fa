#pragma once
// Makes its object visible in the world as a lit primitive shape of one
// colour, scaled and placed by the object's Transform. A shadow caster also
// gets a soft round shadow on the ground below it.

#include "platform/engine/Component.h"
#include "platform/render/PrimitiveMesh.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace platform {

class MeshRenderer : public Component {
 public:
  PrimitiveShape shape() const { return shape_; }
  void SetShape(PrimitiveShape shape);
  glm::vec4 color() const { return color_; }
  void SetColor(glm::vec4 color);
  bool castsShadow() const { return castsShadow_; }
  void SetCastsShadow(bool casts);

  // Grows with every change of how it looks, so the renderer can tell a mesh it merged with others has changed.
  std::uint64_t version() const { return version_; }

 private:
  PrimitiveShape shape_ = PrimitiveShape::Box;
  glm::vec4 color_{1.0f};
  bool castsShadow_ = false;
  std::uint64_t version_ = 0;
};

}  // namespace platform
