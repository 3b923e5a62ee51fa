/*
 * Measures every child first, because the total length decides where the line starts, then walks a
 * cursor along it, placing each child across the line on its own.
 */
#include "platform/ui/LinearLayoutGroup.h"

#include "platform/ui/RectLayout.h"

namespace platform {

std::vector<Rect> LinearLayoutGroup::Arrange(const Rect& area, const std::vector<GameObject*>& children) const {
  const Rect padded = PaddedArea(area);
  const int along = axis_ == Axis::Horizontal ? 0 : 1;
  const int across = 1 - along;
  std::vector<glm::vec2> sizes;
  float length = 0.0f;
  for (GameObject* child : children) {
    sizes.push_back(RectLayout::RectIn(padded, *child).size());
    length += sizes.back()[along];
  }
  // The size is unsigned, so without the check an empty list would wrap round to a huge count.
  if (!children.empty()) length += spacing_ * static_cast<float>(children.size() - 1);

  glm::vec2 block(0.0f);
  // The other side stays 0, as only the corner's coordinate along the line is used.
  block[along] = length;
  const glm::vec2 corner = AlignedCorner(padded, block);
  const glm::vec2 fraction = AlignmentFraction(childAlignment());
  // Rows run left to right, columns top to bottom.
  float cursor = along == 0 ? corner.x : corner.y + length;
  std::vector<Rect> layouts;
  for (const glm::vec2 size : sizes) {
    glm::vec2 min;
    min[across] = padded.min[across] + (padded.size()[across] - size[across]) * fraction[across];
    if (along == 0) {
      min.x = cursor;
      cursor += size.x + spacing_;
    } else {
      // In a column the cursor is the next child's top edge: from 300, a height of 50 puts its
      // bottom at 250.
      min.y = cursor - size.y;
      cursor -= size.y + spacing_;
    }
    layouts.push_back(Rect{min, min + size});
  }
  return layouts;
}

}  // namespace platform
