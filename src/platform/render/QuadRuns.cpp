#include "platform/render/QuadRuns.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

bool Unfilled(const Quad& quad) { return quad.fill == Quad::Fill::None || quad.fillAmount >= 1.0f; }

bool Overlap(const Rect& a, const Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

Rect Around(const Rect& a, const Rect& b) { return Rect{glm::min(a.min, b.min), glm::max(a.max, b.max)}; }

// What of `rect` the scissor lets show; empty (min at max) when nothing.
Rect Shown(const Rect& rect, const std::optional<QuadRuns::Scissor>& clip) {
  if (!clip) return rect;
  const glm::vec2 low{static_cast<float>(clip->x), static_cast<float>(clip->y)};
  const glm::vec2 high = low + glm::vec2(static_cast<float>(clip->width), static_cast<float>(clip->height));
  const glm::vec2 min = glm::max(rect.min, low);
  return Rect{min, glm::max(min, glm::min(rect.max, high))};
}

}  // namespace

QuadRuns::Scissor QuadRuns::ScissorOf(const Rect& clip) {
  const int x = static_cast<int>(std::floor(clip.min.x));
  const int y = static_cast<int>(std::floor(clip.min.y));
  return Scissor{x, y, std::max(0, static_cast<int>(std::ceil(clip.max.x)) - x),
                 std::max(0, static_cast<int>(std::ceil(clip.max.y)) - y)};
}

QuadShader QuadRuns::ShaderFor(const Quad& quad) {
  if (!Unfilled(quad) || quad.ringThickness > 0.0f) return QuadShader::Full;
  switch (quad.kind) {
    case Quad::Kind::Glyph:
      return QuadShader::Glyph;
    case Quad::Kind::Picture:
      return QuadShader::Picture;
    case Quad::Kind::Colour:
      // A colour quad with a texture of its own is shaded with it, as the full shader would.
      return quad.texture == 0 ? QuadShader::Plain : QuadShader::Picture;
  }
  return QuadShader::Full;
}

void QuadRuns::Add(const Quad& quad, unsigned whiteTexture) {
  // A fill of nothing shows no pixel (the shader discards every one), so it is not drawn at all.
  if (quad.fill != Quad::Fill::None && quad.fillAmount <= 0.0f) return;
  const Rect shown = Shown(quad.rect, clip_);
  if (shown.width() <= 0.0f || shown.height() <= 0.0f) return;
  const QuadShader shader = ShaderFor(quad);
  const unsigned texture = shader == QuadShader::Plain ? 0 : quad.texture != 0 ? quad.texture : whiteTexture;
  // Back through the runs, as far as nothing added since overlaps this quad.
  Run* joined = nullptr;
  for (auto run = runs_.rbegin(); run != runs_.rend(); ++run) {
    if (run->shader == shader && run->texture == texture && run->clip == clip_) {
      joined = &*run;
      break;
    }
    if (Overlap(run->bounds, shown)) break;
  }
  if (joined == nullptr) {
    runs_.push_back(Run{shader, texture, clip_, shown, {}});
    joined = &runs_.back();
  }
  joined->bounds = Around(joined->bounds, shown);
  const glm::vec2 size = quad.rect.size();
  joined->quads.insert(joined->quads.end(),
                       {quad.rect.min.x, quad.rect.min.y, size.x, size.y, quad.uvMin.x, quad.uvMin.y, quad.uvMax.x,
                        quad.uvMax.y, quad.colour.r, quad.colour.g, quad.colour.b, quad.colour.a, quad.cornerRadius,
                        static_cast<float>(quad.kind), static_cast<float>(quad.fill),
                        static_cast<float>(quad.fillOrigin), quad.fillClockwise ? 1.0f : 0.0f, quad.fillAmount,
                        quad.ringThickness});
}

}  // namespace platform
