#pragma once
// The interface's pictures in a few shared textures (pages), so that icons
// next to each other are one draw instead of one each: a software renderer
// pays for every draw and every change of texture. Each picture is kept with
// a border of its own edge pixels around it, so that filtering at its edge
// reads what a texture of its own would (clamped), never a neighbour. A
// picture too large for a page gets a texture of its own. Pages are packed
// again once pictures that are gone leave no room. A page is as wide as its
// side and only as tall as its shelves need (a power of two): a screen's icons
// seldom fill a whole page, and under a software renderer every row of a
// texture is memory the process holds.

#include "platform/render/ShelfPacker.h"

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

struct Picture;

class PictureAtlas {
 public:
  static constexpr int kPageSide = 1024;

  // Where a picture is drawn from. uvTopLeft is the texture's point at the
  // picture's first pixel's corner, uvBottomRight at the last one's.
  struct Placed {
    unsigned texture = 0;
    glm::vec2 uvTopLeft{0.0f};
    glm::vec2 uvBottomRight{1.0f};
  };

  PictureAtlas() = default;
  ~PictureAtlas();
  PictureAtlas(const PictureAtlas&) = delete;
  PictureAtlas& operator=(const PictureAtlas&) = delete;

  // Needs the GL context. The picture must be whole (its pixels match its size).
  Placed Place(const std::shared_ptr<const Picture>& picture);
  // Lets go of what pictures that are gone held, and of the textures pages grew out of. Call it after
  // the frame that placed pictures is drawn.
  void DropUnused();

  // The shared pages held now; pictures of their own texture are not counted.
  std::size_t pageCount() const { return pages_.size(); }
  // The rows of texture a page keeps for shelves that take `rows`.
  static int PageHeightFor(int rows);

 private:
  struct Page {
    unsigned texture = 0;
    int height = 0;
    ShelfPacker packer{kPageSide};
  };
  struct Entry {
    std::weak_ptr<const Picture> picture;
    Placed placed;
    glm::ivec2 at{0};  // the bordered picture's corner in its page
    bool ownTexture = false;
  };

  // Where the picture went in a page with room, opening a new page for it only if `mayOpenPage`.
  std::optional<Placed> PlaceInPages(const Picture& picture, glm::ivec2& at, bool mayOpenPage);
  Placed PlaceAlone(const Picture& picture);
  // A texture twice as tall (or more) for the page, with the pictures that are alive in it again.
  void Grow(Page& page, int rows);
  // Empties the pages and places every picture that is still alive again.
  void Repack();

  std::vector<Page> pages_;
  std::map<const Picture*, Entry> entries_;
  // What this frame's quads placed before a page grew still draw from; gone once it is drawn.
  std::vector<unsigned> retired_;
  bool pagesHoldGone_ = false;
};

}  // namespace platform
