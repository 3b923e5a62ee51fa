#pragma once
// Saves what the framebuffer holds now as a PNG: call it after drawing and
// before presenting, as the back buffer is undefined once it is swapped.

#include "platform/web/Picture.h"

#include <glm/glm.hpp>

#include <filesystem>
#include <string>

namespace platform {

class Screenshot {
 public:
  // Empty when the file was written, else the reason it was not.
  static std::string Save(const std::filesystem::path& file, glm::ivec2 size);
  // The framebuffer's pixels, top row first and opaque; an empty picture for a size without pixels.
  static Picture Read(glm::ivec2 size);
};

}  // namespace platform
