#pragma once
// Draws small pictures for the interface out of smooth shapes, so the icons
// need no image files. Coordinates are fractions of the picture's side, x to
// the right and y downwards, as pictures are stored; edges are antialiased.

#include "platform/web/Picture.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace art {

class Painter {
 public:
  explicit Painter(int side);

  Painter& Circle(glm::vec2 centre, float radius, glm::vec4 colour);
  Painter& Ellipse(glm::vec2 centre, glm::vec2 radii, glm::vec4 colour);
  Painter& RoundRect(glm::vec2 min, glm::vec2 max, float cornerRadius, glm::vec4 colour);
  Painter& Ring(glm::vec2 centre, float radius, float thickness, glm::vec4 colour);
  // Angles in degrees, clockwise from the right (y points down); the ends are round.
  Painter& Arc(glm::vec2 centre, float radius, float thickness, float fromDegrees, float toDegrees, glm::vec4 colour);
  // A convex outline, corners in either winding.
  Painter& Polygon(const std::vector<glm::vec2>& corners, glm::vec4 colour);
  // `size` is the heart's width; `centre` the middle of its outline.
  Painter& Heart(glm::vec2 centre, float size, glm::vec4 colour);

  std::shared_ptr<const platform::Picture> Take();

 private:
  // `distance` is signed, in fractions of the side: negative inside the shape. Only the pixels between `min`
  // and `max` (fractions of the side, the shape and its soft edge inside) are asked, since a picture of many
  // shapes would otherwise ask every pixel for every shape.
  void Fill(const std::function<float(glm::vec2)>& distance, glm::vec4 colour, glm::vec2 min, glm::vec2 max);
  // How far past a shape's edge its soft edge reaches, in fractions of the side.
  float Soft() const;
  void Blend(std::size_t pixel, glm::vec4 colour, float coverage);

  int side_;
  platform::Picture picture_;
};

}  // namespace art
