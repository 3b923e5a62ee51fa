/*
 * Paints soft-edged shapes into a square RGBA picture. Each shape describes itself as a signed
 * distance, negative inside and positive outside, with a box around the part it can touch; Fill
 * turns the distance at each pixel centre in that box into a coverage, and Blend mixes the colour
 * in. Coordinates and sizes are fractions of the side, so a drawing does not depend on the pixel
 * count. Shapes cover each other in call order, and Take ends the painting by giving the picture
 * away.
 */
#include "scenes/art/Painter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace art {
namespace {

constexpr float kPi = 3.14159265f;

// Signed distance to a box centred on the origin. The first term counts outside, the second
// inside, and the other one is then 0. With halfSize (0.3, 0.2), the point (0.6, 0.6) is (0.3,
// 0.4) beyond it, so 0.5 away; the point (0.1, 0) gives -0.2.
float BoxDistance(glm::vec2 point, glm::vec2 halfSize) {
  const glm::vec2 outside = glm::abs(point) - halfSize;
  return glm::length(glm::max(outside, glm::vec2(0.0f))) + std::min(std::max(outside.x, outside.y), 0.0f);
}

// Positive outside, against the edge from `a` to `b` of an outline wound as `winding` says.
float EdgeDistance(glm::vec2 point, glm::vec2 a, glm::vec2 b, float winding) {
  // The edge turned by a quarter is its normal. For an edge from (0, 0) to (1, 0) that is (0, -1),
  // so the point (0.5, 0.2) is at -0.2 with winding 1 and at 0.2 with winding -1.
  const glm::vec2 edge = b - a;
  const glm::vec2 normal = glm::normalize(glm::vec2(edge.y, -edge.x)) * winding;
  return glm::dot(point - a, normal);
}

// +1 or -1, whichever makes the edge distances negative inside the outline.
float Winding(const std::vector<glm::vec2>& corners) {
  // The mean of the corners lies inside a convex outline, so the sign of its distance to the first
  // edge tells which way the corners run. Callers may therefore list them in either direction.
  glm::vec2 centroid{0.0f};
  for (const glm::vec2& corner : corners) centroid += corner;
  centroid /= static_cast<float>(corners.size());
  return EdgeDistance(centroid, corners[0], corners[1], 1.0f) < 0 ? 1.0f : -1.0f;
}

// The box around a convex outline grown by `soft`: where every edge's distance can still be below it. A corner
// grows along both of its edges' normals, further the sharper it is; one too sharp to work out gives the
// whole picture.
std::pair<glm::vec2, glm::vec2> OutlineReach(const std::vector<glm::vec2>& corners, float winding, float soft) {
  const auto outward = [winding](glm::vec2 a, glm::vec2 b) {
    const glm::vec2 edge = b - a;
    return glm::normalize(glm::vec2(edge.y, -edge.x)) * winding;
  };
  glm::vec2 min(std::numeric_limits<float>::infinity());
  glm::vec2 max(-std::numeric_limits<float>::infinity());
  const std::size_t count = corners.size();
  for (std::size_t i = 0; i < count; ++i) {
    const glm::vec2 before = corners[(i + count - 1) % count];
    const glm::vec2 at = corners[i];
    const glm::vec2 after = corners[(i + 1) % count];
    const glm::vec2 in = outward(before, at);
    const glm::vec2 out = outward(at, after);
    // One plus the cosine of the angle between the two normals. Dividing by it puts the grown
    // corner exactly `soft` outside both edges: at a right angle it is 1 and the corner moves by
    // `soft` along each normal, while at a sharp tip it nears 0 and the shift grows without limit.
    const float meet = 1.0f + glm::dot(in, out);
    // Written as a negated comparison so that NaN, which two equal neighbouring corners produce,
    // also ends up here.
    if (!(meet > 1e-3f) || !std::isfinite(in.x + in.y + out.x + out.y)) return {glm::vec2(0.0f), glm::vec2(1.0f)};
    const glm::vec2 grown = at + (in + out) * (soft / meet);
    min = glm::min(min, glm::min(grown, at));
    max = glm::max(max, glm::max(grown, at));
  }
  return {min, max};
}

}  // namespace

// A side below 1 becomes 1, which keeps the divisions by side_ valid. The picture starts out fully
// transparent.
Painter::Painter(int side) : side_(std::max(side, 1)) {
  picture_.width = side_;
  picture_.height = side_;
  picture_.rgba.assign(static_cast<std::size_t>(side_) * static_cast<std::size_t>(side_) * 4, 0);
}

// Lays the colour over the pixel, with the stored channels not multiplied by alpha; hence the
// division by outAlpha. An opaque red at coverage 0.5 over an empty pixel stays full red with
// alpha 128. The alpha passed in has to be within 0 to 1, as the result is not clamped.
void Painter::Blend(std::size_t pixel, glm::vec4 colour, float coverage) {
  std::uint8_t* at = &picture_.rgba[pixel * 4];
  const float sourceAlpha = colour.a * coverage;
  const float destAlpha = at[3] / 255.0f;
  const float outAlpha = sourceAlpha + destAlpha * (1 - sourceAlpha);
  // Nothing to show, and the division below would be by zero.
  if (outAlpha <= 0) return;
  for (int channel = 0; channel < 3; ++channel) {
    const float dest = at[channel] / 255.0f;
    const float mixed = (colour[channel] * sourceAlpha + dest * destAlpha * (1 - sourceAlpha)) / outAlpha;
    at[channel] = static_cast<std::uint8_t>(std::lround(std::clamp(mixed, 0.0f, 1.0f) * 255));
  }
  at[3] = static_cast<std::uint8_t>(std::lround(outAlpha * 255));
}

// Half a pixel in picture units, the distance outside the outline at which Fill's coverage reaches
// 0. The shapes widen their boxes by it so the soft edge is not cut.
float Painter::Soft() const { return 0.5f / static_cast<float>(side_); }

void Painter::Fill(const std::function<float(glm::vec2)>& distance, glm::vec4 colour, glm::vec2 min, glm::vec2 max) {
  const float side = static_cast<float>(side_);
  // A pixel more on each side than the bounds say, so rounding never clips a soft edge.
  const auto first = [side](float at) { return std::isfinite(at) ? static_cast<int>(std::floor(at * side)) - 1 : 0; };
  // An infinite or NaN bound cannot be converted to int, so it falls back to the picture's edge,
  // as in `first`.
  const auto last = [this, side](float at) {
    return std::isfinite(at) ? static_cast<int>(std::ceil(at * side)) + 1 : side_ - 1;
  };
  // Clamping to the picture lets shapes hang over its edge without a write outside the buffer. A
  // box wholly outside leaves an empty range and paints nothing.
  const int x0 = std::max(first(min.x), 0);
  const int y0 = std::max(first(min.y), 0);
  const int x1 = std::min(last(max.x), side_ - 1);
  const int y1 = std::min(last(max.y), side_ - 1);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const glm::vec2 point{(static_cast<float>(x) + 0.5f) / side, (static_cast<float>(y) + 0.5f) / side};
      // One pixel of soft edge keeps small icons from looking jagged.
      const float coverage = std::clamp(0.5f - distance(point) * side, 0.0f, 1.0f);
      // On the outline itself the coverage is 0.5; half a pixel further in it is 1, half a pixel
      // out 0.
      if (coverage > 0) Blend(static_cast<std::size_t>(y * side_ + x), colour, coverage);
    }
  }
}

Painter& Painter::Circle(glm::vec2 centre, float radius, glm::vec4 colour) {
  const glm::vec2 reach(radius + Soft());
  Fill([=](glm::vec2 p) { return glm::length(p - centre) - radius; }, colour, centre - reach, centre + reach);
  return *this;
}

Painter& Painter::Ellipse(glm::vec2 centre, glm::vec2 radii, glm::vec4 colour) {
  // Scaled circle distance: close enough at the edge for antialiasing.
  const float smaller = std::min(radii.x, radii.y);
  // Where the scaled distance falls below the soft edge: the ellipse grown by that share of each radius.
  const glm::vec2 reach = glm::abs(radii) * (1.0f + Soft() / std::abs(smaller));
  // Exact along the shorter radius and too small along the longer one, where the soft edge gets
  // wider. With radii 0.05 and 0.065 on a side of 128, the box grows by a factor of 1.078, to
  // 0.054 and 0.070.
  Fill([=](glm::vec2 p) { return (glm::length((p - centre) / radii) - 1.0f) * smaller; }, colour, centre - reach,
       centre + reach);
  return *this;
}

Painter& Painter::RoundRect(glm::vec2 min, glm::vec2 max, float cornerRadius, glm::vec4 colour) {
  // The box is first shrunk by the corner radius, and the distance is then lowered by it, which
  // grows the box back with round corners.
  const glm::vec2 centre = (min + max) * 0.5f;
  const glm::vec2 half = (max - min) * 0.5f - glm::vec2(cornerRadius);
  const glm::vec2 reach = glm::abs(half) + glm::vec2(std::abs(cornerRadius) + Soft());
  Fill([=](glm::vec2 p) { return BoxDistance(p - centre, half) - cornerRadius; }, colour, centre - reach,
       centre + reach);
  return *this;
}

// The thickness is centred on the radius, half of it inwards and half outwards.
Painter& Painter::Ring(glm::vec2 centre, float radius, float thickness, glm::vec4 colour) {
  const glm::vec2 reach(std::abs(radius) + std::abs(thickness) * 0.5f + Soft());
  Fill([=](glm::vec2 p) { return std::abs(glm::length(p - centre) - radius) - thickness * 0.5f; }, colour,
       centre - reach, centre + reach);
  return *this;
}

Painter& Painter::Arc(glm::vec2 centre, float radius, float thickness, float fromDegrees, float toDegrees,
                      glm::vec4 colour) {
  const float from = fromDegrees * kPi / 180;
  const float to = toDegrees * kPi / 180;
  const glm::vec2 start = centre + radius * glm::vec2(std::cos(from), std::sin(from));
  const glm::vec2 end = centre + radius * glm::vec2(std::cos(to), std::sin(to));
  Fill(
      [=](glm::vec2 p) {
        // atan2 gives -180 to 180 degrees, so the angle is raised by whole turns until it reaches
        // `from`. For an arc from 220 to 320, a point straight above the centre goes from -90 to
        // 270 and counts as on it. Turns are only added, so fromDegrees must not be below -180.
        float angle = std::atan2(p.y - centre.y, p.x - centre.x);
        while (angle < from) angle += 2 * kPi;
        if (angle <= to) return std::abs(glm::length(p - centre) - radius) - thickness * 0.5f;
        // Past either end the nearer end point counts, which gives the arc round caps.
        return std::min(glm::length(p - start), glm::length(p - end)) - thickness * 0.5f;
      },
      colour, centre - glm::vec2(std::abs(radius) + std::abs(thickness) * 0.5f + Soft()),
      centre + glm::vec2(std::abs(radius) + std::abs(thickness) * 0.5f + Soft()));
  return *this;
}

// For convex outlines: a point is inside when it is on the inner side of every edge, so the
// largest edge distance decides. Fewer than three corners paint nothing.
Painter& Painter::Polygon(const std::vector<glm::vec2>& corners, glm::vec4 colour) {
  if (corners.size() < 3) return *this;
  const float winding = Winding(corners);
  const auto [min, max] = OutlineReach(corners, winding, Soft());
  Fill(
      [&corners, winding](glm::vec2 p) {
        float distance = -1.0f;
        for (std::size_t i = 0; i < corners.size(); ++i)
          distance = std::max(distance, EdgeDistance(p, corners[i], corners[(i + 1) % corners.size()], winding));
        return distance;
      },
      colour, min, max);
  return *this;
}

Painter& Painter::Heart(glm::vec2 centre, float size, glm::vec4 colour) {
  // Two lobes and a point below: the lobes' circles and the square between them turned on its corner.
  const float lobe = size * 0.27f;
  // The lobes' centres lie 0.22 of the size to either side and 0.12 up. The side corners below are
  // almost exactly on the lobes' circles, as the length of (0.72, 0.70) is about 1, so the
  // straight sides start where the curves end.
  const glm::vec2 left = centre + glm::vec2(-size * 0.22f, -size * 0.12f);
  const glm::vec2 right = centre + glm::vec2(size * 0.22f, -size * 0.12f);
  const glm::vec2 tip = centre + glm::vec2(0, size * 0.48f);
  const glm::vec2 leftSide = left + glm::vec2(-lobe * 0.72f, lobe * 0.70f);
  const glm::vec2 rightSide = right + glm::vec2(lobe * 0.72f, lobe * 0.70f);
  const glm::vec2 top = centre + glm::vec2(0, -size * 0.02f);
  // Listed in order around the outline, which is convex, as Winding and OutlineReach need.
  const std::vector<glm::vec2> point = {leftSide, top, rightSide, tip};
  const float winding = Winding(point);
  const auto [wedgeMin, wedgeMax] = OutlineReach(point, winding, Soft());
  Fill(
      [=](glm::vec2 p) {
        // The smallest of the three distances joins lobes and wedge into one shape. Painted one by
        // one, a see-through colour would come out darker where they overlap.
        float wedge = -1.0f;
        for (std::size_t i = 0; i < point.size(); ++i)
          wedge = std::max(wedge, EdgeDistance(p, point[i], point[(i + 1) % point.size()], winding));
        return std::min({glm::length(p - left) - lobe, glm::length(p - right) - lobe, wedge});
      },
      colour, glm::min(glm::min(left, right) - glm::vec2(lobe + Soft()), wedgeMin),
      glm::max(glm::max(left, right) + glm::vec2(lobe + Soft()), wedgeMax));
  return *this;
}

// Has to be the last call: the pixels are moved out, while side_ stays as it was, so a later shape
// would write to a buffer that is gone.
std::shared_ptr<const platform::Picture> Painter::Take() {
  return std::make_shared<const platform::Picture>(std::move(picture_));
}

}  // namespace art
