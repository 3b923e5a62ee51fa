#include "platform/render/MeshRenderer.h"

namespace platform {

void MeshRenderer::SetShape(PrimitiveShape shape) {
  if (shape == shape_) return;
  shape_ = shape;
  ++version_;
}

// Channels outside 0..1 would light the shape oddly, so they are clamped.
void MeshRenderer::SetColor(glm::vec4 color) {
  const glm::vec4 clamped = glm::clamp(color, glm::vec4(0.0f), glm::vec4(1.0f));
  if (clamped == color_) return;
  color_ = clamped;
  ++version_;
}

void MeshRenderer::SetCastsShadow(bool casts) {
  if (casts == castsShadow_) return;
  castsShadow_ = casts;
  ++version_;
}

}  // namespace platform
