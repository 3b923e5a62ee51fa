#include "platform/render/Screenshot.h"

#include <epoxy/gl.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <system_error>
#include <utility>
#include <vector>

namespace platform {

Picture Screenshot::Read(glm::ivec2 size) {
  if (size.x < 1 || size.y < 1) return {};
  const std::size_t row = static_cast<std::size_t>(size.x) * 4;
  std::vector<std::uint8_t> pixels(row * static_cast<std::size_t>(size.y));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // The window's back buffer, or the colour of an offscreen target when one is bound.
  GLint bound = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &bound);
  glReadBuffer(bound == 0 ? GL_BACK : GL_COLOR_ATTACHMENT0);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL reads bottom row first; a PNG starts at the top.
  for (int y = 0; y < size.y / 2; ++y)
    std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(row * y),
                     pixels.begin() + static_cast<std::ptrdiff_t>(row * (y + 1)),
                     pixels.begin() + static_cast<std::ptrdiff_t>(row * (size.y - 1 - y)));
  // The screen is opaque whatever alpha the blending left behind.
  for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  return {.width = size.x, .height = size.y, .rgba = std::move(pixels)};
}

std::string Screenshot::Save(const std::filesystem::path& file, glm::ivec2 size) {
  if (size.x < 1 || size.y < 1) return "the window has no pixels to save";
  const Picture picture = Read(size);
  const int row = size.x * 4;
  std::error_code ignored;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
  if (stbi_write_png(file.string().c_str(), size.x, size.y, 4, picture.rgba.data(), row) == 0)
    return "cannot write the screenshot to " + file.string();
  return {};
}

}  // namespace platform
