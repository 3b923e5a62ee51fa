#include "scenes/art/Painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kSide = 64;
constexpr glm::vec4 kWhite{1, 1, 1, 1};

// Every pixel asked, as a painter that asked only near the shape must still agree with.
std::vector<float> Coverage(const std::function<float(glm::vec2)>& distance) {
  std::vector<float> coverage;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const glm::vec2 point{(x + 0.5f) / kSide, (y + 0.5f) / kSide};
      coverage.push_back(std::clamp(0.5f - distance(point) * kSide, 0.0f, 1.0f));
    }
  }
  return coverage;
}

float EdgesDistance(glm::vec2 p, const std::vector<glm::vec2>& corners) {
  float distance = -1.0f;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const glm::vec2 a = corners[i];
    const glm::vec2 b = corners[(i + 1) % corners.size()];
    const glm::vec2 normal = glm::normalize(glm::vec2(b.y - a.y, a.x - b.x));
    distance = std::max(distance, glm::dot(p - a, normal));
  }
  return distance;
}

// Shapes whose soft edge reaches furthest past their outline: sharp corners, whose soft edge runs on for
// several pixels past the tip, and flat ellipses.
TEST(Painter, ASharpOrFlatShapeKeepsEveryPixelOfItsSoftEdge) {
  // Clockwise on the picture (y down), so the edge normals above point outwards.
  // The tips on a row or column of pixel centres, where the soft edge runs on furthest.
  const std::vector<glm::vec2> sliver = {{0.05f, 0.4578125f}, {0.6f, 0.5078125f}, {0.05f, 0.5578125f}};
  const std::vector<glm::vec2> spike = {{0.5078125f, 0.35f}, {0.5578125f, 0.95f}, {0.4578125f, 0.95f}};
  const struct {
    std::string what;
    std::function<void(art::Painter&)> paint;
    std::function<float(glm::vec2)> distance;
  } cases[] = {
      {"a sliver lying down", [&](art::Painter& p) { p.Polygon(sliver, kWhite); },
       [&](glm::vec2 q) { return EdgesDistance(q, sliver); }},
      {"a spike standing up, wound the other way",
       [&](art::Painter& p) { p.Polygon({spike.rbegin(), spike.rend()}, kWhite); },
       [&](glm::vec2 q) { return EdgesDistance(q, spike); }},
      {"a flat ellipse", [](art::Painter& p) { p.Ellipse({0.5f, 0.5f}, {0.45f, 0.01f}, kWhite); },
       [](glm::vec2 q) { return (glm::length((q - glm::vec2(0.5f)) / glm::vec2(0.45f, 0.01f)) - 1.0f) * 0.01f; }},
      {"a circle past the picture's edge", [](art::Painter& p) { p.Circle({0.9f, 0.1f}, 0.3f, kWhite); },
       [](glm::vec2 q) { return glm::length(q - glm::vec2(0.9f, 0.1f)) - 0.3f; }},
  };
  for (const auto& c : cases) {
    art::Painter painter(kSide);
    c.paint(painter);
    const auto picture = painter.Take();
    const std::vector<float> expected = Coverage(c.distance);
    int painted = 0;
    for (std::size_t pixel = 0; pixel < expected.size(); ++pixel) {
      const int alpha = picture->rgba[pixel * 4 + 3];
      painted += alpha > 0;
      EXPECT_EQ(alpha, std::lround(expected[pixel] * 255)) << c.what << ", pixel " << pixel % kSide << ", "
                                                            << pixel / kSide;
    }
    EXPECT_GT(painted, 0) << c.what;
  }
}

}  // namespace
