#include "scenes/templates/FocusRing.h"

#include "scenes/Palette.h"
#include "scenes/Widgets.h"
#include "scenes/art/Painter.h"

#include <array>
#include <memory>
#include <utility>

namespace templates {
namespace {

using widgets::Placement;

constexpr glm::vec4 kGold{1.0f, 0.80f, 0.22f, 1.0f};
// Canvas units: the corners' radius, the band with its edge, and the gold inside it.
constexpr float kCorner = 30;
constexpr float kBand = 12;
constexpr float kGoldBand = 7;

struct Corner {
  const char* name;
  glm::vec2 anchor;  // which corner of the ring
  int fillOrigin;    // where its quarter of the round picture starts, turning clockwise
};

constexpr std::array<Corner, 4> kCorners = {{
    {"TopLeft", {0, 1}, 3},
    {"TopRight", {1, 1}, 2},
    {"BottomRight", {1, 0}, 1},
    {"BottomLeft", {0, 0}, 0},
}};

// The whole round band; each corner shows a quarter of it. The picture is
// twice the corner's size so that the canvas's rounding of a picture's own
// corners never reaches the band.
std::shared_ptr<const platform::Picture> RoundBand() {
  const float middle = 0.5f - kBand / 2 / (2 * kCorner);
  return art::Painter(128)
      .Ring({0.5f, 0.5f}, middle, kBand / (2 * kCorner), palette::kInk)
      .Ring({0.5f, 0.5f}, middle, kGoldBand / (2 * kCorner), kGold)
      .Take();
}

platform::Image& Piece(platform::Scene& scene, platform::Transform& parent, std::string name, const Placement& at,
                       glm::vec4 colour) {
  platform::Image& image = widgets::Panel(scene, &parent, std::move(name), at, colour);
  image.SetRaycastTarget(false);
  return image;
}

// One straight side between two corners: the brown band, and the gold down its middle. It reaches a little
// under the corners, which are drawn over it, so the rounded ends every panel has leave no notch.
void Side(platform::Scene& scene, platform::Transform& ring, const char* name, bool horizontal, float edge) {
  const glm::vec2 anchorMin = horizontal ? glm::vec2(0, edge) : glm::vec2(edge, 0);
  const glm::vec2 anchorMax = horizontal ? glm::vec2(1, edge) : glm::vec2(edge, 1);
  const float length = -2 * (kCorner - kBand);
  const glm::vec2 size = horizontal ? glm::vec2(length, kBand) : glm::vec2(kBand, length);
  const glm::vec2 pivot = horizontal ? glm::vec2(0.5f, edge) : glm::vec2(edge, 0.5f);
  platform::Image& band =
      Piece(scene, ring, name, {.anchorMin = anchorMin, .anchorMax = anchorMax, .size = size, .pivot = pivot}, palette::kInk);
  const float inset = kBand - kGoldBand;
  Piece(scene, band.transform(), "Gold",
        {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = horizontal ? glm::vec2(0, -inset) : glm::vec2(-inset, 0)},
        kGold);
}

}  // namespace

KeyboardFocus& FocusRing(platform::Scene& scene, std::vector<platform::KeyCode> keptKeys) {
  platform::GameObject& canvas = widgets::Canvas(scene, "FocusRingCanvas");
  platform::GameObject& ring =
      widgets::Rect(scene, &canvas.transform(), "FocusRing", {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}});
  Side(scene, ring.transform(), "Top", true, 1);
  Side(scene, ring.transform(), "Bottom", true, 0);
  Side(scene, ring.transform(), "Left", false, 0);
  Side(scene, ring.transform(), "Right", false, 1);
  const auto band = RoundBand();
  for (const Corner& corner : kCorners) {
    // Centred on the corner's inner point, a corner's radius in from both edges.
    const glm::vec2 inward = (glm::vec2(1.0f) - 2.0f * corner.anchor) * kCorner;
    platform::Image& piece = Piece(scene, ring.transform(), corner.name,
                                   {.anchorMin = corner.anchor, .anchorMax = corner.anchor, .position = inward,
                                    .size = {2 * kCorner, 2 * kCorner}},
                                   glm::vec4(1.0f));
    piece.SetSprite(band);
    piece.SetType(platform::Image::Type::Filled);
    piece.SetFillMethod(platform::Image::FillMethod::Radial360);
    piece.SetFillOrigin(corner.fillOrigin);
    piece.SetFillAmount(0.25f);
  }
  ring.SetActive(false);
  auto& focus = canvas.AddComponent<KeyboardFocus>();
  focus.ring = *ring.GetComponent<platform::RectTransform>();
  focus.keptKeys = std::move(keptKeys);
  return focus;
}

}  // namespace templates
