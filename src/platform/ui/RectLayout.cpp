/*
 * Turns a parent's placement into its children's in two steps: first a layout rectangle in the
 * parent's layout space, from its layout group or the child's anchors, then a frame that folds in
 * the child's Transform offset and scale. Children goes down one level, so a caller walks a tree
 * by passing each placement back in. Locate goes the other way: it climbs by recursion to a canvas
 * or a root, then places only the chain that leads back to the object. Both finish in Place, the
 * one spot where frames are combined.
 */
#include "platform/ui/RectLayout.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace platform {

Rect RectFrame::Apply(const Rect& rect) const {
  const glm::vec2 a = Apply(rect.min);
  const glm::vec2 b = Apply(rect.max);
  return Rect{glm::min(a, b), glm::max(a, b)};
}

// A plain multiplication is enough because canvas units and pixels share the lower-left origin: at
// 2 pixels per unit, 10..60 becomes 20..120.
Rect RectPlacement::screenRect() const {
  const Rect canvas = canvasRect();
  return Rect{canvas.min * pixelsPerUnit, canvas.max * pixelsPerUnit};
}

RectPlacement RectLayout::OfCanvas(const Canvas& canvas) {
  return RectPlacement{canvas.canvasRect(), RectFrame{}, canvas.scaleFactor()};
}

std::vector<std::pair<GameObject*, RectPlacement>> RectLayout::Children(GameObject& parent,
                                                                        const RectPlacement& placement) {
  const std::vector<GameObject*> children = ActiveChildren(parent);
  // The layouts match the children index by index, which the loop below relies on.
  const std::vector<Rect> layouts = Arrange(parent, placement.layout, children);
  std::vector<std::pair<GameObject*, RectPlacement>> placed;
  placed.reserve(children.size());
  for (std::size_t i = 0; i < children.size(); ++i) {
    // A canvas inside another still fills the screen, as Locate says.
    const Canvas* nested = children[i]->GetComponent<Canvas>();
    placed.emplace_back(children[i],
                        nested != nullptr ? OfCanvas(*nested) : Place(placement, *children[i], layouts[i]));
  }
  return placed;
}

// The recursion ends at an object with a Canvas or at one with no parent, so the cost grows with
// depth, plus the siblings at each level that has a layout group.
RectPlacement RectLayout::Locate(GameObject& object) {
  if (const Canvas* canvas = object.GetComponent<Canvas>()) return OfCanvas(*canvas);
  Transform* parentTransform = object.transform().parent();
  if (parentTransform == nullptr) {
    const Rect screen{glm::vec2(0.0f), Canvas::screenSize()};
    return Place(RectPlacement{screen, RectFrame{}, 1.0f}, object, RectIn(screen, object));
  }
  GameObject& parent = parentTransform->gameObject();
  const RectPlacement above = Locate(parent);
  // An inactive object is absent from the list LayoutOf searches, so its anchors place it even
  // when the parent has a layout group.
  if (!object.activeSelf()) return Place(above, object, RectIn(above.layout, object));
  return Place(above, object, LayoutOf(parent, above.layout, object));
}

// One child's rectangle alone: a card among hundreds in a strip is found
// without placing the other cards, and a child placed by its anchors without
// looking at its siblings.
Rect RectLayout::LayoutOf(GameObject& parent, const Rect& area, GameObject& child) {
  const LayoutGroup* group = parent.GetComponent<LayoutGroup>();
  if (group == nullptr || !group->enabled()) return RectIn(area, child);
  const std::vector<GameObject*> siblings = ActiveChildren(parent);
  const auto at = std::find(siblings.begin(), siblings.end(), &child);
  // The group takes the child's index among the active siblings; an inactive child would give
  // siblings.size(), one past the last.
  return group->ArrangeOne(area, siblings, static_cast<std::size_t>(at - siblings.begin()));
}

Canvas* RectLayout::CanvasOf(GameObject& object) {
  for (Transform* at = &object.transform(); at != nullptr; at = at->parent()) {
    if (Canvas* canvas = at->gameObject().GetComponent<Canvas>()) return canvas;
  }
  return nullptr;
}

Rect RectLayout::RectIn(const Rect& parent, GameObject& child) {
  const RectTransform* rect = child.GetComponent<RectTransform>();
  return rect != nullptr ? rect->RectIn(parent) : parent;
}

RectPlacement RectLayout::Place(const RectPlacement& parent, GameObject& child, const Rect& layout) {
  const RectTransform* rect = child.GetComponent<RectTransform>();
  // Without a RectTransform the child scales about its centre.
  const glm::vec2 pivot = rect != nullptr ? rect->pivot() : glm::vec2(0.5f);
  const Transform& transform = child.transform();
  const glm::vec2 offset(transform.localPosition());
  const glm::vec2 scale(transform.localScale());
  // The child's space maps into the parent's as: x -> pivot + offset + scale * (x - pivot).
  const glm::vec2 pivotAt = layout.min + pivot * layout.size();
  // With layout 0..100, pivot 0.5, offset 10 and scale 2, pivotAt is 50 and the local offset 50 +
  // 10 - 100 = -40. The edges land on -40 and 160, so the centre has moved by 10 and the width
  // doubled about it.
  const RectFrame frame{parent.frame.Apply(pivotAt + offset - scale * pivotAt), parent.frame.scale * scale};
  return RectPlacement{layout, frame, parent.pixelsPerUnit};
}

std::vector<GameObject*> RectLayout::ActiveChildren(GameObject& parent) {
  std::vector<GameObject*> children;
  const Transform& transform = parent.transform();
  for (int i = 0; i < transform.childCount(); ++i) {
    GameObject& child = transform.GetChild(i)->gameObject();
    if (child.activeSelf()) children.push_back(&child);
  }
  return children;
}

std::vector<Rect> RectLayout::Arrange(GameObject& parent, const Rect& area, const std::vector<GameObject*>& children) {
  const LayoutGroup* group = parent.GetComponent<LayoutGroup>();
  // A disabled group counts as none, here and in LayoutOf; the two must agree on that.
  if (group != nullptr && group->enabled()) return group->Arrange(area, children);
  std::vector<Rect> layouts;
  layouts.reserve(children.size());
  for (GameObject* child : children) layouts.push_back(RectIn(area, *child));
  return layouts;
}

}  // namespace platform
