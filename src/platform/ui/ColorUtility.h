#pragma once
// Colours written as HTML hex text, the way designers hand them over.

#include <glm/glm.hpp>

#include <optional>
#include <string_view>

namespace platform {

class ColorUtility {
 public:
  // "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (the '#' may be left out), as
  // RGBA in 0..1 with alpha 1 when not given; nothing for any other text.
  static std::optional<glm::vec4> ParseHtml(std::string_view text);
};

}  // namespace platform
