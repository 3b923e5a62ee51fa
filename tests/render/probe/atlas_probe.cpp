// Draws pictures through the picture atlas in a real window and checks every
// pixel of each against its picture: the pages grow while a frame places
// pictures, a second page opens, and pictures that are gone make room for new
// ones. Run under a virtual display by PictureAtlasInAWindowTest; exits 0 when
// every picture shows as it is, 1 with the first wrong pixel, 3 without a window.

#include "platform/render/PictureAtlas.h"
#include "platform/render/QuadBatch.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "platform/web/Picture.h"

#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::Picture;

// Bordered, a picture takes 128 of the page's 1024 columns: eight to a shelf.
constexpr int kSide = 126;
constexpr int kColumns = 10;

std::shared_ptr<const Picture> Pattern(int index) {
  auto picture = std::make_shared<Picture>();
  picture->width = kSide;
  picture->height = kSide;
  picture->rgba.resize(static_cast<std::size_t>(kSide) * kSide * 4);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      std::uint8_t* pixel = &picture->rgba[(static_cast<std::size_t>(y) * kSide + static_cast<std::size_t>(x)) * 4];
      pixel[0] = static_cast<std::uint8_t>(index * 37 % 256);
      pixel[1] = static_cast<std::uint8_t>(x * 2);
      pixel[2] = static_cast<std::uint8_t>(y * 2);
      pixel[3] = 255;
    }
  }
  return picture;
}

// Draws `pictures` in rows from the top left, each at its own size, and checks each pixel of the frame.
bool DrawAndCheck(platform::QuadBatch& batch, platform::PictureAtlas& atlas, glm::ivec2 screen,
                  const std::vector<std::shared_ptr<const Picture>>& pictures, const std::string& what) {
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  batch.Begin(screen);
  std::vector<glm::ivec2> corners;  // top left, in rows from the top
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const glm::ivec2 corner{static_cast<int>(i % kColumns) * kSide, static_cast<int>(i / kColumns) * kSide};
    corners.push_back(corner);
    const platform::PictureAtlas::Placed placed = atlas.Place(pictures[i]);
    const glm::vec2 min{static_cast<float>(corner.x), static_cast<float>(screen.y - corner.y - kSide)};
    batch.Add(platform::Quad{.rect = {min, min + glm::vec2(kSide)},
                             .kind = platform::Quad::Kind::Picture,
                             .texture = placed.texture,
                             .uvMin = {placed.uvTopLeft.x, placed.uvBottomRight.y},
                             .uvMax = {placed.uvBottomRight.x, placed.uvTopLeft.y}});
  }
  batch.End();
  const Picture shown = platform::Screenshot::Read(screen);
  atlas.DropUnused();
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        const std::size_t from = (static_cast<std::size_t>(y) * kSide + static_cast<std::size_t>(x)) * 4;
        const std::size_t at = (static_cast<std::size_t>(corners[i].y + y) * static_cast<std::size_t>(screen.x) +
                                static_cast<std::size_t>(corners[i].x + x)) * 4;
        for (int c = 0; c < 3; ++c) {
          if (std::abs(shown.rgba[at + c] - pictures[i]->rgba[from + c]) <= 1) continue;
          std::printf("%s: picture %zu at (%d, %d), channel %d: %d on the screen, %d in the picture\n", what.c_str(), i,
                      x, y, c, shown.rgba[at + c], pictures[i]->rgba[from + c]);
          return false;
        }
      }
    }
  }
  return true;
}

}  // namespace

int main() {
  std::string error;
  const std::unique_ptr<platform::Window> window = platform::Window::Open("atlas probe", error);
  if (!window) {
    std::printf("no window: %s\n", error.c_str());
    return 3;
  }
  const std::unique_ptr<platform::QuadBatch> batch = platform::QuadBatch::Create();
  if (!batch) return 3;
  const glm::ivec2 screen = window->drawableSize();
  if (screen.x < kColumns * kSide || screen.y < 5 * kSide) {
    std::printf("the window is %dx%d; it needs %dx%d\n", screen.x, screen.y, kColumns * kSide, 5 * kSide);
    return 3;
  }
  std::vector<std::shared_ptr<const Picture>> pictures;
  for (int i = 0; i < 140; ++i) pictures.push_back(Pattern(i));
  // Scoped, so that its textures go while the context lives.
  {
    platform::PictureAtlas atlas;
    // Forty pictures in one frame: the first page grows from one shelf to five as they come.
    std::vector<std::shared_ptr<const Picture>> first(pictures.begin(), pictures.begin() + 40);
    if (!DrawAndCheck(*batch, atlas, screen, first, "a page growing in the frame")) return 1;
    // The first page fills up at 64 and a second one opens.
    std::vector<std::shared_ptr<const Picture>> second(pictures.begin() + 40, pictures.begin() + 90);
    if (!DrawAndCheck(*batch, atlas, screen, second, "a second page")) return 1;
    if (!DrawAndCheck(*batch, atlas, screen, first, "the first pictures again")) return 1;
    // With the first fifty gone, the next fifty take their room once the pages are packed again, which
    // happens in the middle of the frame, after some of them were placed.
    for (std::size_t i = 0; i < 50; ++i) pictures[i].reset();
    first.clear();
    second.clear();
    const std::vector<std::shared_ptr<const Picture>> kept(pictures.begin() + 50, pictures.begin() + 90);
    if (!DrawAndCheck(*batch, atlas, screen, kept, "the pictures left")) return 1;
    const std::vector<std::shared_ptr<const Picture>> third(pictures.begin() + 90, pictures.begin() + 140);
    if (!DrawAndCheck(*batch, atlas, screen, third, "pictures in the room of those gone")) return 1;
    if (atlas.pageCount() != 2) {
      std::printf("ninety pictures take %zu pages; the room of those gone makes a third needless\n", atlas.pageCount());
      return 1;
    }
    if (!DrawAndCheck(*batch, atlas, screen, kept, "pictures that were packed again")) return 1;
  }
  std::printf("every picture shows as it is\n");
  return 0;
}
