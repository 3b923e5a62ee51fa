#include "platform/render/MeshRenderer.h"

namespace platform {

// Channels outside 0..1 would light the shape oddly, so they are clamped.
void MeshRenderer::SetColor(glm::vec4 color) { color_ = glm::clamp(color, glm::vec4(0.0f), glm::vec4(1.0f)); }

}  // namespace platform
