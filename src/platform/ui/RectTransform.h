#pragma once
// The rectangle of a widget, laid out inside its parent's rectangle (the
// canvas fills the screen). The anchors are fractions of the parent's
// rectangle; anchoredPosition places the pivot relative to the anchors'
// reference point, and sizeDelta is what the size adds to the anchors' span.
// On top of that the object's Transform moves the widget by its local position
// (x, y, in canvas units) and scales it about its pivot by its local scale, so
// transform tweens and punches work on widgets too; rotation is not applied.
// A layout group on the parent places its children instead of their anchors.
// Objects under a canvas without a RectTransform fill their parent.

#include "platform/engine/Component.h"
#include "platform/ui/Rect.h"

#include <glm/glm.hpp>

namespace platform {

class RectTransform : public Component {
 public:
  glm::vec2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(glm::vec2 anchor) { anchorMin_ = anchor; }
  glm::vec2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(glm::vec2 anchor) { anchorMax_ = anchor; }
  glm::vec2 pivot() const { return pivot_; }
  void SetPivot(glm::vec2 pivot) { pivot_ = pivot; }
  glm::vec2 anchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(glm::vec2 position) { anchoredPosition_ = position; }
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(glm::vec2 size) { sizeDelta_ = size; }

  // The rectangle its anchors give inside `parent`, before the Transform's offset and scale.
  Rect RectIn(const Rect& parent) const;

  // Where it is now, after layout groups and every scale above it: in canvas units and in screen pixels.
  Rect canvasRect() const;
  Rect screenRect() const;

 private:
  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 anchoredPosition_{0.0f};
  glm::vec2 sizeDelta_{100.0f};
};

}  // namespace platform
