/*
 * Draws a plane with scaled mesh pieces that are children of its object: one fill, four edges and
 * a pool of grid lines. Awake makes the fill and the edges. LateUpdate then fits them to the
 * outline after the frame's Update has grown it, and Grid makes, places or hides as many lines as
 * the outline needs.
 */
#include "platform/ar/ArPlaneVisual.h"

#include "platform/ar/ArPlane.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

#include <algorithm>
#include <cmath>

namespace platform {

void ArPlaneVisual::Awake() {
  plane_ = GetComponent<ArPlane>();
  fill_ = Piece("Fill", fillColour);
  fill_->SetShape(PrimitiveShape::Plane);
  // The first two edges run along X and the last two along Z; LateUpdate relies on this order.
  for (int side = 0; side < 4; ++side) edges_.emplace_back(Piece("Edge", lineColour));
}

MeshRenderer& ArPlaneVisual::Piece(const char* name, glm::vec4 colour) {
  GameObject& object = gameObject().scene().CreateGameObject(name, &transform());
  auto& renderer = object.AddComponent<MeshRenderer>();
  renderer.SetShape(PrimitiveShape::Box);
  renderer.SetColor(colour);
  return renderer;
}

void ArPlaneVisual::Line(MeshRenderer& line, glm::vec3 centre, glm::vec3 size, glm::vec4 colour, float fade) {
  line.transform().SetLocalPosition(centre);
  line.transform().SetLocalScale(size);
  line.SetColor({colour.r, colour.g, colour.b, colour.a * fade});
  // Brings back a grid line that an earlier frame had hidden as spare.
  line.gameObject().SetActive(true);
}

void ArPlaneVisual::LateUpdate() {
  const ArPlane* plane = plane_.get();
  if (plane == nullptr) return;
  // At 0.1 of 0.4 seconds the fade is 0.25. A fade time of zero skips the division and shows the
  // plane at full strength.
  const float fade = fadeInSeconds > 0.0f ? std::clamp(plane->age() / fadeInSeconds, 0.01f, 1.0f) : 1.0f;
  const glm::vec2 size = plane->size();
  if (MeshRenderer* fill = fill_.get()) {
    fill->transform().SetLocalPosition({0.0f, lift, 0.0f});
    fill->transform().SetLocalScale({size.x, 1.0f, size.y});
    fill->SetColor({fillColour.r, fillColour.g, fillColour.b, fillColour.a * fade});
  }
  const glm::vec2 half = size * 0.5f;
  // The fill lies at 1, the grid at 1.2 and the outline at 1.5 times the lift, so no two share a
  // height.
  const float y = lift * 1.5f;
  // The extra line width lets the edges meet in full corners.
  const glm::vec3 alongX{size.x + lineWidth, lineWidth * 0.3f, lineWidth};
  const glm::vec3 alongZ{lineWidth, lineWidth * 0.3f, size.y + lineWidth};
  const glm::vec3 centres[] = {{0, y, -half.y}, {0, y, half.y}, {-half.x, y, 0}, {half.x, y, 0}};
  for (std::size_t side = 0; side < edges_.size(); ++side)
    if (MeshRenderer* edge = edges_[side].get()) Line(*edge, centres[side], side < 2 ? alongX : alongZ, lineColour, fade);
  Grid(fade);
}

// The grid keeps to the world, so it stands still while the outline grows over it.
void ArPlaneVisual::Grid(float fade) {
  // Not checked for null here, as LateUpdate has already returned in that case.
  const ArPlane* plane = plane_.get();
  const glm::vec3 centre = plane->center();
  const glm::vec2 half = plane->size() * 0.5f;
  const glm::vec2 low{centre.x - half.x, centre.z - half.y};
  const glm::vec2 high{centre.x + half.x, centre.z + half.y};
  const float y = lift * 1.2f;
  std::size_t used = 0;
  // Hands out pooled lines in order and makes a new one only when the pool runs out.
  auto next = [&]() -> MeshRenderer* {
    if (used == grid_.size()) grid_.emplace_back(Piece("Grid", gridColour));
    return grid_[used++].get();
  };
  // Starts at the first multiple of the spacing inside the outline: from -0.33 with 0.2 spacing
  // that is -0.2. Subtracting the centre turns the world position into a local one.
  for (float x = std::ceil(low.x / gridSpacing) * gridSpacing; x < high.x; x += gridSpacing)
    if (MeshRenderer* line = next())
      Line(*line, {x - centre.x, y, 0.0f}, {gridWidth, gridWidth * 0.3f, high.y - low.y}, gridColour, fade);
  for (float z = std::ceil(low.y / gridSpacing) * gridSpacing; z < high.y; z += gridSpacing)
    if (MeshRenderer* line = next())
      Line(*line, {0.0f, y, z - centre.z}, {high.x - low.x, gridWidth * 0.3f, gridWidth}, gridColour, fade);
  for (std::size_t spare = used; spare < grid_.size(); ++spare)
    if (MeshRenderer* line = grid_[spare].get()) line->gameObject().SetActive(false);
}

}  // namespace platform

