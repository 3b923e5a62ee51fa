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
  glm::vec2 anchor;       // which corner of the ring
  glm::vec2 arcCentre;    // the quarter ring's centre in its picture (y down): the corner's inner point
};

constexpr std::array<Corner, 4> kCorners = {{
    {"TopLeft", {0, 1}, {1, 1}},
    {"TopRight", {1, 1}, {0, 1}},
    {"BottomLeft", {0, 0}, {1, 0}},
    {"BottomRight", {1, 0}, {0, 0}},
}};

std::shared_ptr<const platform::Picture> CornerPicture(glm::vec2 centre) {
  const float middle = 1.0f - kBand / 2 / kCorner;
  return art::Painter(64)
      .Ring(centre, middle, kBand / kCorner, palette::kInk)
      .Ring(centre, middle, kGoldBand / kCorner, kGold)
      .Take();
}

platform::Image& Piece(platform::Scene& scene, platform::Transform& parent, std::string name, const Placement& at,
                       glm::vec4 colour) {
  platform::Image& image = widgets::Panel(scene, &parent, std::move(name), at, colour);
  image.SetRaycastTarget(false);
  return image;
}

// One straight side between two corners: the brown band, and the gold down its middle.
void Side(platform::Scene& scene, platform::Transform& ring, const char* name, bool horizontal, float edge) {
  const glm::vec2 anchorMin = horizontal ? glm::vec2(0, edge) : glm::vec2(edge, 0);
  const glm::vec2 anchorMax = horizontal ? glm::vec2(1, edge) : glm::vec2(edge, 1);
  const glm::vec2 size = horizontal ? glm::vec2(-2 * kCorner, kBand) : glm::vec2(kBand, -2 * kCorner);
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
  for (const Corner& corner : kCorners) {
    platform::Image& piece = Piece(scene, ring.transform(), corner.name,
                                   {.anchorMin = corner.anchor, .anchorMax = corner.anchor, .size = {kCorner, kCorner},
                                    .pivot = corner.anchor},
                                   glm::vec4(1.0f));
    piece.SetSprite(CornerPicture(corner.arcCentre));
  }
  Side(scene, ring.transform(), "Top", true, 1);
  Side(scene, ring.transform(), "Bottom", true, 0);
  Side(scene, ring.transform(), "Left", false, 0);
  Side(scene, ring.transform(), "Right", false, 1);
  ring.SetActive(false);
  auto& focus = canvas.AddComponent<KeyboardFocus>();
  focus.ring = *ring.GetComponent<platform::RectTransform>();
  focus.keptKeys = std::move(keptKeys);
  return focus;
}

}  // namespace templates
