#include "platform/render/ShelfPacker.h"

namespace platform {

std::optional<glm::ivec2> ShelfPacker::Place(glm::ivec2 size) {
  if (size.x <= 0 || size.y <= 0 || size.x > side_ || size.y > side_) return std::nullopt;
  // The first shelf it fits, so that short icons fill the rows the tall ones opened.
  for (Shelf& shelf : shelves_) {
    if (size.y <= shelf.height && shelf.used + size.x <= side_) {
      const glm::ivec2 at{shelf.used, shelf.y};
      shelf.used += size.x;
      return at;
    }
  }
  const int top = usedHeight();
  if (top + size.y > side_) return std::nullopt;
  shelves_.push_back(Shelf{top, size.y, size.x});
  return glm::ivec2{0, top};
}

}  // namespace platform
