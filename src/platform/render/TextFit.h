#pragma once
// The size a text is drawn at, worked out from font metrics alone so that the
// renderer and a headless check of a layout agree on it. The interface scale
// grows every text; one that would then leave its box shrinks back towards
// its unscaled size until it fits, so a larger text never spills out of a
// button or panel that held it before. A text under a scaled-down parent (a
// card of a carousel set back, a layout shrunk to fit a wide screen) is drawn
// smaller with it, in steps, so that a dip of a pressed button makes few
// glyph sizes.

#include "platform/render/TextLayout.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectLayout.h"

#include <string>

namespace platform {

class Text;

class TextFit {
 public:
  // Pixels per unit of font size: the canvas's, times the text's own scale where that is below 1.
  static float PixelsPerUnit(const RectPlacement& placement);
  // The box the glyphs go in, in pixels: the text's rectangle less its margins.
  static Rect Box(const Text& text, const RectPlacement& placement);
  // The pixel size of a wrapped text (a label or block) in `box`, at the live interface scale.
  static float PixelSize(const Text& text, const std::u32string& glyphs, const FontMetrics& metrics, const Rect& box,
                         const RectPlacement& placement);
  // The pixel size of a text field's one line: scaled, but never taller than the field.
  static float FieldPixelSize(const Text& text, const FontMetrics& metrics, const Rect& box,
                              const RectPlacement& placement);
};

}  // namespace platform
