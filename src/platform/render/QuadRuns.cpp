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
Rect ShownIn(const Rect& rect, const std::optional<QuadRuns::Scissor>& clip) {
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

std::optional<QuadShader> QuadRuns::InsideShaderFor(const Quad& quad) {
  if (!Unfilled(quad) || quad.ringThickness > 0.0f || quad.kind == Quad::Kind::Glyph) return std::nullopt;
  if (quad.kind == Quad::Kind::Picture || quad.texture != 0) return QuadShader::PictureInside;
  return quad.colour.a >= 1.0f ? QuadShader::Opaque : QuadShader::Solid;
}

std::optional<Rect> QuadRuns::SolidInside(const Quad& quad) {
  const glm::vec2 size = quad.rect.size();
  if (!(size.x > 0.0f && size.y > 0.0f)) return std::nullopt;
  // The shape's coverage is 1 at a pixel whose centre lies half a pixel inside a straight edge, and, along
  // the longer side, past the corners' radius; kept to that, the inside needs no look at the corners.
  const float radius = std::clamp(quad.cornerRadius, 0.0f, 0.5f * std::min(size.x, size.y));
  const bool wide = size.x >= size.y;
  const glm::vec2 inset = wide ? glm::vec2(std::max(radius, 0.5f), 0.5f) : glm::vec2(0.5f, std::max(radius, 0.5f));
  // Pixel i's centre is at i + 0.5; the first and last pixels whose centres keep that far from the edges.
  const glm::vec2 first = glm::ceil(quad.rect.min + inset - 0.5f);
  const glm::vec2 last = glm::floor(quad.rect.max - inset - 0.5f);
  if (last.x < first.x || last.y < first.y) return std::nullopt;
  return Rect{first, last + 1.0f};
}

Rect QuadRuns::Shown(const Rect& rect) const {
  const Rect clipped = ShownIn(rect, clip_);
  if (!screen_) return clipped;
  const glm::vec2 min = glm::max(clipped.min, screen_->min);
  return Rect{min, glm::max(min, glm::min(clipped.max, screen_->max))};
}

void QuadRuns::Add(const Quad& quad, unsigned whiteTexture) {
  // A fill of nothing shows no pixel (the shader discards every one), so it is not drawn at all.
  if (quad.fill != Quad::Fill::None && quad.fillAmount <= 0.0f) return;
  const Rect shown = Shown(quad.rect);
  if (shown.width() <= 0.0f || shown.height() <= 0.0f) return;
  // A plain colour reads no texture, and its runs take whichever the next quad brings.
  const bool plain = quad.kind == Quad::Kind::Colour && quad.texture == 0;
  const unsigned texture = plain ? 0 : quad.texture != 0 ? quad.texture : whiteTexture;
  const std::optional<QuadShader> solid = InsideShaderFor(quad);
  if (const std::optional<Rect> inside = solid ? SolidInside(quad) : std::nullopt;
      inside && inside->width() * inside->height() >= kSplitArea) {
    // The pieces meet on whole pixels, so each of the quad's pixels is drawn once, by one of them.
    const Rect& r = quad.rect;
    const Rect& in = *inside;
    AddPiece(*solid, texture, quad, in);
    const QuadShader edge = QuadShader::Full;
    if (r.width() >= r.height()) {
      AddPiece(edge, texture, quad, Rect{r.min, {in.min.x, r.max.y}});
      AddPiece(edge, texture, quad, Rect{{in.max.x, r.min.y}, r.max});
      AddPiece(edge, texture, quad, Rect{{in.min.x, r.min.y}, {in.max.x, in.min.y}});
      AddPiece(edge, texture, quad, Rect{{in.min.x, in.max.y}, {in.max.x, r.max.y}});
    } else {
      AddPiece(edge, texture, quad, Rect{r.min, {r.max.x, in.min.y}});
      AddPiece(edge, texture, quad, Rect{{r.min.x, in.max.y}, r.max});
      AddPiece(edge, texture, quad, Rect{{r.min.x, in.min.y}, {in.min.x, in.max.y}});
      AddPiece(edge, texture, quad, Rect{{in.max.x, in.min.y}, {r.max.x, in.max.y}});
    }
    return;
  }
  AddPiece(QuadShader::Full, texture, quad, quad.rect);
}

void QuadRuns::AddPiece(QuadShader shader, unsigned texture, const Quad& quad, const Rect& piece) {
  const Rect shown = Shown(piece);
  if (shown.width() <= 0.0f || shown.height() <= 0.0f) return;
  // Back through the runs, as far as nothing added since overlaps this piece.
  Run* joined = nullptr;
  for (auto run = runs_.rbegin(); run != runs_.rend(); ++run) {
    if (run->shader == shader && run->clip == clip_ && (run->texture == texture || run->texture == 0 || texture == 0)) {
      joined = &*run;
      if (texture != 0) joined->texture = texture;
      break;
    }
    if (Overlap(run->bounds, shown)) break;
  }
  if (joined == nullptr) {
    runs_.push_back(Run{shader, texture, clip_, shown, {}});
    joined = &runs_.back();
  }
  joined->bounds = Around(joined->bounds, shown);
  const glm::vec2 whole = quad.rect.size();
  const glm::vec2 size = piece.size();
  const glm::vec2 offset = piece.min - quad.rect.min;
  // The texture's points at the piece's corners, where the whole quad's would fall there.
  const glm::vec2 uvPerPixel = (quad.uvMax - quad.uvMin) / whole;
  const glm::vec2 uvMin = offset == glm::vec2(0.0f) ? quad.uvMin : quad.uvMin + offset * uvPerPixel;
  const glm::vec2 uvMax = piece.max == quad.rect.max ? quad.uvMax : quad.uvMin + (offset + size) * uvPerPixel;
  joined->quads.insert(joined->quads.end(),
                       {piece.min.x, piece.min.y, size.x, size.y, uvMin.x, uvMin.y, uvMax.x, uvMax.y, quad.colour.r,
                        quad.colour.g, quad.colour.b, quad.colour.a, quad.cornerRadius, static_cast<float>(quad.kind == Quad::Kind::Colour && quad.texture != 0 ? Quad::Kind::Picture : quad.kind),
                        static_cast<float>(quad.fill), static_cast<float>(quad.fillOrigin),
                        quad.fillClockwise ? 1.0f : 0.0f, quad.fillAmount, quad.ringThickness, offset.x, offset.y,
                        whole.x, whole.y});
}

}  // namespace platform
