/*
 * Splits the enum's row-by-row order into fractions: MiddleRight is 5, so column 2, row 1, giving
 * (1, 0.5).
 */
#include "platform/ui/Alignment.h"

namespace platform {

glm::vec2 AlignmentFraction(Alignment alignment) {
  const int index = static_cast<int>(alignment);
  const float column = static_cast<float>(index % 3) * 0.5f;
  const float row = static_cast<float>(index / 3) * 0.5f;
  return {column, 1.0f - row};
}

}  // namespace platform
