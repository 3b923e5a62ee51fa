/*
 * Computes a widget's rectangle from its anchors alone, and leaves its final place on screen to
 * RectLayout::Locate.
 */
#include "platform/ui/RectTransform.h"

#include "platform/ui/RectLayout.h"

namespace platform {

Rect RectTransform::RectIn(const Rect& parent) const {
  const glm::vec2 lowAnchor = parent.min + anchorMin_ * parent.size();
  const glm::vec2 highAnchor = parent.min + anchorMax_ * parent.size();
  // With both anchors at 0.5 the span is 0, so sizeDelta 100 in a parent 0..400 gives 150..250.
  const glm::vec2 size = (highAnchor - lowAnchor) + sizeDelta_;
  const glm::vec2 pivotAt = glm::mix(lowAnchor, highAnchor, pivot_) + anchoredPosition_;
  const glm::vec2 min = pivotAt - pivot_ * size;
  return Rect{min, min + size};
}

Rect RectTransform::canvasRect() const { return RectLayout::Locate(gameObject()).canvasRect(); }

Rect RectTransform::screenRect() const { return RectLayout::Locate(gameObject()).screenRect(); }

}  // namespace platform
