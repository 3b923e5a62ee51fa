/*
 * Shrinks an area by its padding and positions a block by the room left over; an oversized block
 * overhangs.
 */
#include "platform/ui/LayoutGroup.h"

namespace platform {

Rect LayoutGroup::PaddedArea(const Rect& area) const {
  return Rect{area.min + glm::vec2(padding_.left, padding_.bottom), area.max - glm::vec2(padding_.right, padding_.top)};
}

glm::vec2 LayoutGroup::AlignedCorner(const Rect& area, glm::vec2 size) const {
  return area.min + (area.size() - size) * AlignmentFraction(childAlignment_);
}

}  // namespace platform
