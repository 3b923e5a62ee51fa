#pragma once
// Something a canvas draws: a colour, and whether it takes pointer input. The
// pointer hits the topmost active, enabled graphic that takes input, so an
// invisible full-screen image still blocks what lies behind it.

#include "platform/engine/Component.h"

#include <glm/glm.hpp>

namespace platform {

class Graphic : public Component {
 public:
  // Red, green, blue, alpha, each 0..1.
  glm::vec4 color() const { return color_; }
  void SetColor(glm::vec4 color) { color_ = color; }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }

 protected:
  explicit Graphic(bool raycastTarget) : raycastTarget_(raycastTarget) {}

 private:
  glm::vec4 color_{1.0f};
  bool raycastTarget_;
};

}  // namespace platform
