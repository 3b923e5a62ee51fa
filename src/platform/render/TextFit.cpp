#include "platform/render/TextFit.h"

#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Tenths: few enough sizes that a card easing back or a button dipping makes few glyph atlases.
constexpr float kScaleStep = 0.1f;

}  // namespace

float TextFit::PixelsPerUnit(const RectPlacement& placement) {
  const glm::vec2 scale = glm::abs(placement.frame.scale);
  const float own = std::min(1.0f, std::min(scale.x, scale.y));
  // Rounded down to a step, so the text never outgrows its shrunk box.
  const float stepped = std::max(kScaleStep, std::floor(own / kScaleStep + 1e-3f) * kScaleStep);
  return placement.pixelsPerUnit * stepped;
}

Rect TextFit::Box(const Text& text, const RectPlacement& placement) {
  const Rect rect = placement.screenRect();
  const glm::vec4 margins = text.margins();
  const glm::vec2 scale = placement.pixelsPerUnit * glm::abs(placement.frame.scale);
  return Rect{rect.min + glm::vec2(margins.x, margins.w) * scale, rect.max - glm::vec2(margins.z, margins.y) * scale};
}

float TextFit::PixelSize(const Text& text, const std::u32string& glyphs, const FontMetrics& metrics, const Rect& box,
                         const RectPlacement& placement) {
  const float pixelsPerUnit = PixelsPerUnit(placement);
  const auto pixels = [pixelsPerUnit](float size) { return std::max(1.0f, std::round(size * pixelsPerUnit)); };
  const auto fits = [&](float size) { return TextLayout::Fits(glyphs, metrics, pixels(size), box); };
  const float scale = Text::interfaceScale();
  // The unscaled size is the floor: what fitted at scale 1 still fits, and what did not is no worse.
  if (text.autoSize()) {
    const float size = TextLayout::LargestFitting(text.fontSizeMin() * scale, text.fontSizeMax() * scale, fits);
    if (scale <= 1.0f || fits(size)) return pixels(size);
    return pixels(TextLayout::LargestFitting(text.fontSizeMin(), text.fontSizeMin() * scale, fits));
  }
  const float wanted = text.fontSize() * scale;
  if (scale <= 1.0f || fits(wanted)) return pixels(wanted);
  return pixels(TextLayout::LargestFitting(text.fontSize(), wanted, fits));
}

float TextFit::FieldPixelSize(const Text& text, const FontMetrics& metrics, const Rect& box,
                              const RectPlacement& placement) {
  const float pixelsPerUnit = PixelsPerUnit(placement);
  const float scale = Text::interfaceScale();
  float size = text.fontSize() * scale;
  if (scale > 1.0f && metrics.lineHeight() > 0.0f) {
    size = std::max(text.fontSize(), std::min(size, box.height() / (metrics.lineHeight() * pixelsPerUnit)));
  }
  return std::max(1.0f, std::round(size * pixelsPerUnit));
}

}  // namespace platform
