#pragma once
// Where content sits inside a box: texts in their rectangle, a layout's
// children in the padded area.

#include <glm/glm.hpp>

namespace platform {

enum class Alignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// The alignment as a fraction of the box: x 0 left to 1 right, y 0 lower to 1 upper.
glm::vec2 AlignmentFraction(Alignment alignment);

}  // namespace platform
