#pragma once
// The interface's pictures in a few shared textures (pages), so that icons
// next to each other are one draw instead of one each: a software renderer
// pays for every draw and every change of texture. Each picture is kept with
// a border of its own edge pixels around it, so that filtering at its edge
// reads what a texture of its own would (clamped), never a neighbour. A
// picture too large for a page gets a texture of its own. Pages are packed
// again once pictures that are gone leave no room.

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
  // Lets go of what pictures that are gone held.
  void DropUnused();

 private:
  struct Page {
    unsigned texture = 0;
    ShelfPacker packer{kPageSide};
  };
  struct Entry {
    std::weak_ptr<const Picture> picture;
    Placed placed;
    bool ownTexture = false;
  };

  std::optional<Placed> PlaceInPages(const Picture& picture);
  Placed PlaceAlone(const Picture& picture);
  // Empties the pages and places every picture that is still alive again.
  void Repack();

  std::vector<Page> pages_;
  std::map<const Picture*, Entry> entries_;
  bool pagesHoldGone_ = false;
};

}  // namespace platform
