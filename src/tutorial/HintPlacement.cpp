/*
 * Every late update switches the hint on or off, finds its target in screen pixels and turns that
 * into an anchored position under the hint's parent. If bars must stay visible, the bubble is then
 * lowered by the largest overlap. The hint is moved first, because the bubble is measured where
 * that move has put it.
 */
#include "tutorial/HintPlacement.h"

#include "platform/render/Camera.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

std::optional<glm::vec2> HintPlacement::CentreOf(platform::GameObject* element, glm::vec2 fractionOfSize) {
  if (element == nullptr || !element->activeInHierarchy()) return std::nullopt;
  const platform::Rect rect = platform::RectLayout::Locate(*element).screenRect();
  return rect.min + fractionOfSize * rect.size();
}

std::optional<glm::vec2> HintPlacement::OnScreen(glm::vec3 world) {
  const platform::Camera* camera = platform::Camera::main();
  if (camera == nullptr) return std::nullopt;
  const glm::vec3 point = camera->WorldToScreenPoint(world);
  if (point.z <= 0) return std::nullopt;
  return glm::vec2(point);
}

void HintPlacement::LateUpdate() {
  if (shownWhile && transform().childCount() > 0) {
    platform::GameObject& hint = transform().GetChild(0)->gameObject();
    const bool shown = shownWhile();
    if (hint.activeSelf() != shown) hint.SetActive(shown);
  }
  if (!target) return;
  const std::optional<glm::vec2> at = target();
  auto* rect = gameObject().GetComponent<platform::RectTransform>();
  platform::Transform* parent = transform().parent();
  if (!at || rect == nullptr || parent == nullptr) return;
  const platform::RectPlacement above = platform::RectLayout::Locate(parent->gameObject());
  // Pixels become canvas units, then the parent's own units. With x at 300, 2 pixels per unit, an
  // offset of 50 and a scale of 1, that is 150, then 100; a parent starting at -400 makes the
  // anchored x 500.
  const glm::vec2 onCanvas = *at / above.pixelsPerUnit;
  const glm::vec2 inParent = (onCanvas - above.frame.offset) / above.frame.scale;
  // Anchored at the parent's lower-left corner, so the anchored position is the point itself.
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({0, 0});
  rect->SetAnchoredPosition(inParent - above.layout.min);
  if (keepClearOf) KeepBubbleClear();
}

void HintPlacement::KeepBubbleClear() {
  constexpr float kGapPixels = 8;
  platform::Transform* bubble = transform().Find("Bubble");
  auto* rect = bubble != nullptr ? bubble->gameObject().GetComponent<platform::RectTransform>() : nullptr;
  if (rect == nullptr) return;
  if (!designedBubble_) designedBubble_ = rect->anchoredPosition();
  // Back to the designed place before measuring, or each frame's drop would add to the last.
  rect->SetAnchoredPosition(*designedBubble_);
  const platform::RectPlacement placed = platform::RectLayout::Locate(bubble->gameObject());
  const platform::Rect on = placed.screenRect();
  float drop = 0;
  for (const platform::Rect& piece : keepClearOf()) {
    const bool across = on.min.x < piece.max.x && on.max.x > piece.min.x;
    const bool under = on.max.y <= piece.min.y - kGapPixels;
    const bool below = on.min.y >= piece.max.y;
    // With the bubble's top at 1000 and a piece's bottom at 980, the drop is 1000 - 972 = 28
    // pixels, or 14 units at 2 pixels per unit.
    if (across && !under && !below) drop = std::max(drop, on.max.y - (piece.min.y - kGapPixels));
  }
  const float pixelsPerUnit = placed.pixelsPerUnit * placed.frame.scale.y;
  if (drop <= 0 || pixelsPerUnit <= 0) return;
  rect->SetAnchoredPosition(*designedBubble_ - glm::vec2(0, drop / pixelsPerUnit));
}
