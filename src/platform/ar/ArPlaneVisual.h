#pragma once
// Shows a found plane the way AR apps do: a see-through fill with a grid,
// inside a brighter outline, laid just above the surface so the real floor
// never hides it. It follows the plane's outline as it grows, and fades in
// when the plane is found. Put it beside the ArPlane on the plane's object.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/MeshRenderer.h"

#include <glm/glm.hpp>

#include <vector>

namespace platform {

class ArPlane;

class ArPlaneVisual : public Component {
 public:
  glm::vec4 fillColour{1.0f, 1.0f, 1.0f, 0.16f};
  glm::vec4 lineColour{1.0f, 1.0f, 1.0f, 0.85f};
  glm::vec4 gridColour{1.0f, 1.0f, 1.0f, 0.3f};
  float gridSpacing = 0.2f;
  float lineWidth = 0.012f;
  float gridWidth = 0.005f;
  float fadeInSeconds = 0.4f;
  // Above the surface, so the camera feed's own floor does not cover the fill.
  float lift = 0.004f;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  MeshRenderer& Piece(const char* name, glm::vec4 colour);
  void Line(MeshRenderer& line, glm::vec3 centre, glm::vec3 size, glm::vec4 colour, float fade);
  void Grid(float fade);

  Ref<ArPlane> plane_;
  Ref<MeshRenderer> fill_;
  std::vector<Ref<MeshRenderer>> edges_;
  std::vector<Ref<MeshRenderer>> grid_;
};

}  // namespace platform
