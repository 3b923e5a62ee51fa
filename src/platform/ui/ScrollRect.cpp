/*
 * Scrolls by moving the content's anchored position, with offset_ as the single record of how far.
 * Drags, the wheel, ScrollIntoView and the glide all end in SetOffset, which clamps to what the
 * content allows and lets Apply write the position. LateUpdate refits the content's size, carries
 * the glide on and clamps again.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/engine/Time.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectLayout.h"

#include <algorithm>
#include <cmath>

namespace platform {

// For a vertical list whose content has its top at 500 and its lowest child's bottom at 140, the
// length is 360 plus the bottom padding. No children gives 0, without padding.
float ScrollRect::ContentLength() const {
  RectTransform* held = content.get();
  if (held == nullptr) return 0.0f;
  GameObject& object = held->gameObject();
  const RectPlacement placement = RectLayout::Locate(object);
  const Rect area = placement.layout;
  const LayoutGroup* group = object.GetComponent<LayoutGroup>();
  const RectOffset padding = group != nullptr ? group->padding() : RectOffset{};
  // Children are laid out from the content's start edge on; the far edge of the last one is its length.
  float length = 0.0f;
  for (const auto& [child, childPlacement] : RectLayout::Children(object, placement)) {
    const Rect& at = childPlacement.layout;
    length = std::max(length, axis == Axis::Vertical ? area.max.y - at.min.y : at.max.x - area.min.x);
  }
  return length > 0.0f ? length + (axis == Axis::Vertical ? padding.bottom : padding.right) : 0.0f;
}

float ScrollRect::ViewLength() const {
  const Rect view = RectLayout::Locate(gameObject()).layout;
  return axis == Axis::Vertical ? view.height() : view.width();
}

float ScrollRect::maxOffset() const { return std::max(0.0f, ContentLength() - ViewLength()); }

void ScrollRect::FitContent() {
  RectTransform* held = content.get();
  if (held == nullptr) return;
  const glm::vec2 size = held->sizeDelta();
  // The content is at least as long as the viewport. The length can go straight into sizeDelta
  // only while the anchors coincide along this axis, since their span is added to it.
  const float length = std::max(ContentLength(), ViewLength());
  held->SetSizeDelta(axis == Axis::Vertical ? glm::vec2(size.x, length) : glm::vec2(length, size.y));
}

void ScrollRect::Apply() {
  RectTransform* held = content.get();
  if (held == nullptr) return;
  const glm::vec2 at = held->anchoredPosition();
  // With y up, a growing offset raises vertical content, but must push horizontal content towards
  // negative x.
  held->SetAnchoredPosition(axis == Axis::Vertical ? glm::vec2(at.x, offset_) : glm::vec2(-offset_, at.y));
}

void ScrollRect::SetOffset(float offset) {
  offset_ = std::clamp(offset, 0.0f, maxOffset());
  Apply();
}

void ScrollRect::ScrollIntoView(GameObject& child) {
  FitContent();
  const Rect view = RectLayout::Locate(gameObject()).canvasRect();
  const Rect shown = RectLayout::Locate(child).canvasRect();
  float move = 0.0f;
  if (axis == Axis::Vertical) {
    if (shown.min.y < view.min.y) move = view.min.y - shown.min.y;
    // Tested last so that it wins when the child is longer than the view: its top is shown, or its
    // left edge in a horizontal list.
    if (shown.max.y > view.max.y) move = view.max.y - shown.max.y;
  } else {
    if (shown.max.x > view.max.x) move = shown.max.x - view.max.x;
    if (shown.min.x < view.min.x) move = shown.min.x - view.min.x;
  }
  velocity_ = 0.0f;
  SetOffset(offset_ + move);
}

void ScrollRect::OnBeginDrag(const PointerEvent&) {
  dragging_ = true;
  velocity_ = 0.0f;
  onScrolling.Invoke(true);
}

void ScrollRect::OnDrag(const PointerEvent& event) {
  // The floor keeps the division below from dividing by zero.
  const float pixelsPerUnit = std::max(RectLayout::Locate(gameObject()).pixelsPerUnit, 1e-3f);
  // Vertical content follows the finger up; horizontal content follows it left as the offset grows.
  const float moved = Along(event.delta) / pixelsPerUnit * (axis == Axis::Vertical ? 1.0f : -1.0f);
  const float before = offset_;
  SetOffset(offset_ + moved);
  const double dt = Time::deltaTime();
  // Speed comes from the clamped movement, so pulling against an end builds none up. From rest, 10
  // units in 0.02 s is 500, averaged to 250.
  if (dt > 0.0) velocity_ = std::lerp(velocity_, static_cast<float>((offset_ - before) / dt), 0.5f);
}

void ScrollRect::OnEndDrag(const PointerEvent&) {
  dragging_ = false;
  onScrolling.Invoke(false);
}

void ScrollRect::OnScroll(const PointerEvent& event) {
  velocity_ = 0.0f;
  SetOffset(offset_ - event.delta.y * scrollSensitivity);
}

void ScrollRect::LateUpdate() {
  FitContent();
  const float dt = static_cast<float>(Time::unscaledDeltaTime());
  if (!dragging_ && std::abs(velocity_) > 1.0f && dt > 0.0f) {
    // The power makes the decay independent of frame rate: at 0.1, two half-second steps keep the
    // same share as one whole second.
    velocity_ *= std::pow(decelerationRate, dt);
    offset_ += velocity_ * dt;
    if (offset_ <= 0.0f || offset_ >= maxOffset()) velocity_ = 0.0f;
  }
  // Runs without a glide too, so a list whose content shrank is pulled back into range.
  SetOffset(offset_);
}

}  // namespace platform
