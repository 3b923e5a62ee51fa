/*
 * Packs pictures into shared page textures and remembers where each went, keyed by the picture's
 * address. Place returns a known spot, or tries the pages, then a repack if pictures that are gone
 * may have left room, and finally a texture of the picture's own. Entries hold weak pointers, so
 * the atlas does not keep pictures alive. Textures replaced by Grow or Repack wait in retired_
 * until DropUnused, which is why that call belongs after the frame is drawn. All of it but the
 * page count and height sums needs the GL context.
 */
#include "platform/render/PictureAtlas.h"

#include "platform/web/Picture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace platform {
namespace {

constexpr int kBorder = 1;

// Acts on the texture bound at the moment, so the caller binds its own first.
void SetFiltering() {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// The picture with a border of its own edge pixels, rows top to bottom.
std::vector<std::uint8_t> Bordered(const Picture& picture) {
  const int width = picture.width + 2 * kBorder;
  const int height = picture.height + 2 * kBorder;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  for (int y = 0; y < height; ++y) {
    // Clamping repeats the edge pixels into the border. For a picture 4 wide, columns 0 to 5 read
    // from 0, 0, 1, 2, 3, 3.
    const int fromY = std::clamp(y - kBorder, 0, picture.height - 1);
    for (int x = 0; x < width; ++x) {
      const int fromX = std::clamp(x - kBorder, 0, picture.width - 1);
      const std::size_t from = (static_cast<std::size_t>(fromY) * static_cast<std::size_t>(picture.width) +
                                static_cast<std::size_t>(fromX)) * 4;
      const std::size_t to = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
      std::copy_n(picture.rgba.begin() + static_cast<std::ptrdiff_t>(from), 4, pixels.begin() + static_cast<std::ptrdiff_t>(to));
    }
  }
  return pixels;
}

// The smallest page a shelf is put on: shorter than the usual icon would only grow at once.
constexpr int kSmallestPageHeight = 128;

// `at` is the corner of the bordered block, not of the picture itself.
void Upload(unsigned texture, glm::ivec2 at, const Picture& picture) {
  const std::vector<std::uint8_t> pixels = Bordered(picture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, at.x, at.y, picture.width + 2 * kBorder, picture.height + 2 * kBorder, GL_RGBA,
                  GL_UNSIGNED_BYTE, pixels.data());
}

// The border is left out of the coordinates. A 32x32 picture at (0, 0) on a page 128 high runs
// from (1/1024, 1/128) to (33/1024, 33/128). The v values depend on the page height, so they must
// be worked out again when a page grows.
PictureAtlas::Placed PlacedAt(unsigned texture, int pageHeight, glm::ivec2 at, const Picture& picture) {
  const glm::vec2 texel{1.0f / static_cast<float>(PictureAtlas::kPageSide), 1.0f / static_cast<float>(pageHeight)};
  const glm::vec2 inner = glm::vec2(at + glm::ivec2(kBorder));
  return PictureAtlas::Placed{texture, inner * texel, (inner + glm::vec2(picture.width, picture.height)) * texel};
}

unsigned NewPageTexture(int height) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Only reserves the storage; the contents are undefined until pictures are uploaded.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, PictureAtlas::kPageSide, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  SetFiltering();
  return texture;
}

}  // namespace

PictureAtlas::~PictureAtlas() {
  for (const Page& page : pages_) glDeleteTextures(1, &page.texture);
  // Entries on a page share its texture, already deleted above, so only textures of their own are
  // deleted here.
  for (const auto& [key, entry] : entries_) {
    if (entry.ownTexture) glDeleteTextures(1, &entry.placed.texture);
  }
  if (!retired_.empty()) glDeleteTextures(static_cast<GLsizei>(retired_.size()), retired_.data());
}

// Doubles from 128 and stops at the page side: 0 rows give 128, 129 give 256 and 600 give 1024.
int PictureAtlas::PageHeightFor(int rows) {
  int height = kSmallestPageHeight;
  while (height < rows && height < kPageSide) height *= 2;
  return height;
}

PictureAtlas::Placed PictureAtlas::Place(const std::shared_ptr<const Picture>& picture) {
  const auto found = entries_.find(picture.get());
  // An expired entry at this address belongs to a picture that is gone; this one is new.
  if (found != entries_.end() && !found->second.picture.expired()) return found->second.placed;
  if (found != entries_.end()) {
    if (found->second.ownTexture) glDeleteTextures(1, &found->second.placed.texture);
    entries_.erase(found);
    pagesHoldGone_ = true;
  }
  glm::ivec2 at{0};
  // Room that pictures gone have left is taken before a new page is opened.
  std::optional<Placed> placed = PlaceInPages(*picture, at, !pagesHoldGone_);
  if (!placed && pagesHoldGone_) {
    Repack();
    placed = PlaceInPages(*picture, at, true);
  }
  // With a new page allowed, a picture fails to fit only when it is over 1022 pixels on a side, as
  // the border adds two.
  const bool alone = !placed;
  if (alone) placed = PlaceAlone(*picture);
  entries_[picture.get()] = Entry{picture, *placed, at, alone};
  return *placed;
}

std::optional<PictureAtlas::Placed> PictureAtlas::PlaceInPages(const Picture& picture, glm::ivec2& at,
                                                               bool mayOpenPage) {
  const glm::ivec2 size{picture.width + 2 * kBorder, picture.height + 2 * kBorder};
  if (size.x > kPageSide || size.y > kPageSide) return std::nullopt;
  std::optional<glm::ivec2> spot;
  Page* page = nullptr;
  for (Page& candidate : pages_) {
    // The packer works with the full page side, so a spot may lie below the rows the texture has
    // now; Grow makes up for that further down.
    if ((spot = candidate.packer.Place(size))) {
      page = &candidate;
      break;
    }
  }
  if (page == nullptr && !mayOpenPage) return std::nullopt;
  if (page == nullptr) {
    Page fresh;
    spot = fresh.packer.Place(size);
    fresh.height = PageHeightFor(fresh.packer.usedHeight());
    fresh.texture = NewPageTexture(fresh.height);
    pages_.push_back(std::move(fresh));
    // Taken after the push, which may move the pages in memory.
    page = &pages_.back();
  }
  // Must come before the upload, which would otherwise write past the texture's last row. The new
  // picture has no matching entry yet, so Grow does not copy it.
  if (page->packer.usedHeight() > page->height) Grow(*page, page->packer.usedHeight());
  at = *spot;
  Upload(page->texture, at, picture);
  return PlacedAt(page->texture, page->height, at, picture);
}

void PictureAtlas::Grow(Page& page, int rows) {
  // Quads of this frame that were given the old texture still draw from it, so it goes only after the frame.
  retired_.push_back(page.texture);
  const unsigned old = page.texture;
  page.height = PageHeightFor(rows);
  page.texture = NewPageTexture(page.height);
  // Pictures keep their corners and are uploaded again from their own pixels; only the texture and
  // the v coordinates change.
  for (auto& [key, entry] : entries_) {
    if (entry.ownTexture || entry.placed.texture != old) continue;
    const std::shared_ptr<const Picture> picture = entry.picture.lock();
    // There are no pixels left to upload, so the entry just follows its page to the new texture
    // until it is removed.
    if (!picture) {
      entry.placed.texture = page.texture;
      continue;
    }
    Upload(page.texture, entry.at, *picture);
    entry.placed = PlacedAt(page.texture, page.height, entry.at, *picture);
  }
}

// Needs no border, since clamping at the texture's edge does the same job, and the coordinates
// span the whole texture.
PictureAtlas::Placed PictureAtlas::PlaceAlone(const Picture& picture) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               picture.rgba.data());
  SetFiltering();
  return Placed{name, glm::vec2(0.0f), glm::vec2(1.0f)};
}

void PictureAtlas::Repack() {
  // Each page is drawn afresh on a texture of its own: quads this frame placed before still draw from the old.
  for (Page& page : pages_) {
    page.packer.Clear();
    retired_.push_back(page.texture);
    page.texture = NewPageTexture(page.height);
  }
  pagesHoldGone_ = false;
  // Every picture is taken off its page first, so that a page growing while they go back copies none
  // to where it stood before.
  std::vector<std::pair<Entry*, std::shared_ptr<const Picture>>> again;
  // Living pictures with their own texture stay as they are, entries of gone pictures are erased,
  // and the rest are gathered to be placed again.
  for (auto it = entries_.begin(); it != entries_.end();) {
    const std::shared_ptr<const Picture> picture = it->second.picture.lock();
    if (it->second.ownTexture && picture) {
      ++it;
      continue;
    }
    if (it->second.ownTexture) glDeleteTextures(1, &it->second.placed.texture);
    if (!picture) {
      it = entries_.erase(it);
      continue;
    }
    // Texture 0 matches no page, so Grow passes over this entry until it has its new place.
    it->second.placed.texture = 0;
    // The pointer stays valid because erasing other map entries does not move this one, and the
    // shared pointer keeps the picture alive until it is placed.
    again.emplace_back(&it->second, picture);
    ++it;
  }
  // The result can be read unchecked: these pictures fitted a page before, and a new page may be
  // opened.
  for (auto& [entry, picture] : again) entry->placed = *PlaceInPages(*picture, entry->at, true);
}

void PictureAtlas::DropUnused() {
  if (!retired_.empty()) glDeleteTextures(static_cast<GLsizei>(retired_.size()), retired_.data());
  retired_.clear();
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (!it->second.picture.expired()) {
      ++it;
      continue;
    }
    if (it->second.ownTexture) {
      glDeleteTextures(1, &it->second.placed.texture);
    } else {
      // A page's room is not freed here; the flag makes Place repack when a picture finds no spot.
      pagesHoldGone_ = true;
    }
    it = entries_.erase(it);
  }
}

}  // namespace platform
