#pragma once
// A list that scrolls: its object is the viewport (give it a RectMask so
// nothing shows outside it) and `content`, a child, holds what scrolls, laid
// out by its own layout group. Dragging moves the content with the finger and
// lets it glide on after a flick; the mouse wheel steps it. The content is
// kept as long as what it holds along the scrolling axis, and never scrolls
// past its ends. A vertical list's content is anchored to the viewport's top
// edge, a horizontal one's to its left edge.

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"

namespace platform {

class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class Axis { Horizontal, Vertical };

  Ref<RectTransform> content;
  Axis axis = Axis::Vertical;
  // The share of its speed a gliding list keeps after one second.
  float decelerationRate = 0.1f;
  // Canvas units one notch of the mouse wheel moves the list.
  float scrollSensitivity = 120.0f;
  // Raised with true when a drag begins and with false when it ends.
  Event<bool> onScrolling;

  // How far the list is scrolled from its start, in canvas units, and how far it can go.
  float offset() const { return offset_; }
  float maxOffset() const;
  void SetOffset(float offset);
  // Scrolls just enough that `child`, anywhere under the content, is wholly in view.
  void ScrollIntoView(GameObject& child);

  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void OnScroll(const PointerEvent& event) override;

 protected:
  void LateUpdate() override;

 private:
  // The content's length along the axis that holds every child; the viewport's length.
  float ContentLength() const;
  float ViewLength() const;
  void FitContent();
  void Apply();
  float Along(glm::vec2 v) const { return axis == Axis::Vertical ? v.y : v.x; }

  float offset_ = 0.0f;
  float velocity_ = 0.0f;
  bool dragging_ = false;
};

}  // namespace platform
