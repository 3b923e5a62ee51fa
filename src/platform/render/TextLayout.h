#pragma once
// Where the glyphs of a text go, worked out from font metrics alone so that it
// can be checked without a GPU: UTF-8 decoding, word wrapping inside a width,
// the lines' placement for an alignment, and the auto-size search. Sizes and
// positions are in pixels, y up, baselines measured from the box's bottom.

#include "platform/ui/Alignment.h"
#include "platform/ui/Rect.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A font's measures for a size of one pixel; every one scales linearly with the size.
class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  virtual float Advance(char32_t codepoint) const = 0;
  virtual float ascent() const = 0;      // above the baseline, positive
  virtual float lineHeight() const = 0;  // baseline to baseline
};

struct TextLine {
  std::u32string glyphs;
  float width = 0.0f;
  glm::vec2 origin{0.0f};  // the left end of its baseline
};

class TextLayout {
 public:
  // Bad bytes become U+FFFD, so a broken string still shows where it broke.
  static std::u32string DecodeUtf8(std::string_view text);
  // Breaks at spaces to stay within `maxWidth`; a word longer than a line gets a line of its own. '\n' always breaks.
  static std::vector<TextLine> Wrap(const std::u32string& text, const FontMetrics& metrics, float pixelSize,
                                    float maxWidth);
  // Sets each line's origin inside `box` for the alignment.
  static void Place(std::vector<TextLine>& lines, const FontMetrics& metrics, float pixelSize, const Rect& box,
                    Alignment alignment);
  // Whether the wrapped text fits the box at that size, height and width.
  static bool Fits(const std::u32string& text, const FontMetrics& metrics, float pixelSize, const Rect& box);
  // The largest whole size from `largest` down to `smallest` for which `fits` holds; `smallest` when none does.
  static float LargestFitting(float smallest, float largest, const std::function<bool(float)>& fits);
};

}  // namespace platform
