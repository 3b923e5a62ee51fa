#pragma once
// Places rectangles in a square page, in rows (shelves) as tall as the
// tallest rectangle put in them, left to right. Simple and good enough for
// icons, which come in a few sizes. No GL here: PictureAtlas uploads.

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace platform {

class ShelfPacker {
 public:
  explicit ShelfPacker(int side) : side_(side) {}

  int side() const { return side_; }
  // The rows the shelves take from the top: a page's texture needs no more.
  int usedHeight() const { return shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height; }
  // The lower corner (x right, y down the page) of a free place of that size, or nothing when the page is full.
  std::optional<glm::ivec2> Place(glm::ivec2 size);
  void Clear() { shelves_.clear(); }

 private:
  struct Shelf {
    int y = 0;
    int height = 0;
    int used = 0;  // width taken from the left
  };

  int side_;
  std::vector<Shelf> shelves_;
};

}  // namespace platform
