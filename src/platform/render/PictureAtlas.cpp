#include "platform/render/PictureAtlas.h"

#include "platform/web/Picture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace platform {
namespace {

constexpr int kBorder = 1;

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

}  // namespace

PictureAtlas::~PictureAtlas() {
  for (const Page& page : pages_) glDeleteTextures(1, &page.texture);
  for (const auto& [key, entry] : entries_) {
    if (entry.ownTexture) glDeleteTextures(1, &entry.placed.texture);
  }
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
  std::optional<Placed> placed = PlaceInPages(*picture);
  if (!placed && pagesHoldGone_) {
    Repack();
    placed = PlaceInPages(*picture);
  }
  const bool alone = !placed;
  if (alone) placed = PlaceAlone(*picture);
  entries_[picture.get()] = Entry{picture, *placed, alone};
  return *placed;
}

std::optional<PictureAtlas::Placed> PictureAtlas::PlaceInPages(const Picture& picture) {
  const glm::ivec2 size{picture.width + 2 * kBorder, picture.height + 2 * kBorder};
  if (size.x > kPageSide || size.y > kPageSide) return std::nullopt;
  std::optional<glm::ivec2> at;
  Page* page = nullptr;
  for (Page& candidate : pages_) {
    if ((at = candidate.packer.Place(size))) {
      page = &candidate;
      break;
    }
  }
  if (page == nullptr) {
    Page fresh;
    glGenTextures(1, &fresh.texture);
    glBindTexture(GL_TEXTURE_2D, fresh.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kPageSide, kPageSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    SetFiltering();
    pages_.push_back(std::move(fresh));
    page = &pages_.back();
    at = page->packer.Place(size);
  }
  const std::vector<std::uint8_t> pixels = Bordered(picture);
  glBindTexture(GL_TEXTURE_2D, page->texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, at->x, at->y, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  const float texel = 1.0f / static_cast<float>(kPageSide);
  const glm::vec2 inner = glm::vec2(*at + glm::ivec2(kBorder));
  return Placed{page->texture, inner * texel, (inner + glm::vec2(picture.width, picture.height)) * texel};
}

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
  for (Page& page : pages_) page.packer.Clear();
  pagesHoldGone_ = false;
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
    it->second.placed = *PlaceInPages(*picture);
    ++it;
  }
}

void PictureAtlas::DropUnused() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (!it->second.picture.expired()) {
      ++it;
      continue;
    }
    if (it->second.ownTexture) {
      glDeleteTextures(1, &it->second.placed.texture);
    } else {
      pagesHoldGone_ = true;
    }
    it = entries_.erase(it);
  }
}

}  // namespace platform
