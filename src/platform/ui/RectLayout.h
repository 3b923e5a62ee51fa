#pragma once
// Works out where widgets are, from a canvas down through its hierarchy. Each
// widget's layout rectangle lives in its parent's layout space; its frame maps
// that space to canvas units, carrying every offset and scale above it.
// Nothing is cached: the answer always follows the objects as they are now.

#include "platform/ui/Rect.h"

#include <glm/glm.hpp>

#include <utility>
#include <vector>

namespace platform {

class Canvas;
class GameObject;

// canvas point = offset + scale * local point.
struct RectFrame {
  glm::vec2 offset{0.0f};
  glm::vec2 scale{1.0f};

  glm::vec2 Apply(glm::vec2 point) const { return offset + scale * point; }
  // Corners re-sorted, so that a negative scale still gives min below max.
  Rect Apply(const Rect& rect) const;
};

struct RectPlacement {
  Rect layout;
  RectFrame frame;
  // Pixels per canvas unit of the canvas it is under (1 when there is none).
  float pixelsPerUnit = 1.0f;

  Rect canvasRect() const { return frame.Apply(layout); }
  Rect screenRect() const;
};

class RectLayout {
 public:
  // The canvas's own object: the whole screen.
  static RectPlacement OfCanvas(const Canvas& canvas);
  // The active children of `parent`, in sibling order, placed inside it.
  static std::vector<std::pair<GameObject*, RectPlacement>> Children(GameObject& parent,
                                                                     const RectPlacement& placement);
  // Where `object` is. Outside any canvas the screen is its parent, in pixels.
  static RectPlacement Locate(GameObject& object);
  // The nearest canvas at or above `object`, or nullptr.
  static Canvas* CanvasOf(GameObject& object);
  // The rectangle the child's anchors give inside `parent`; without a RectTransform it fills the parent.
  static Rect RectIn(const Rect& parent, GameObject& child);

 private:
  static RectPlacement Place(const RectPlacement& parent, GameObject& child, const Rect& layout);
  static std::vector<GameObject*> ActiveChildren(GameObject& parent);
  // The layout rectangles of the active children: the parent's layout group decides, or each child's anchors.
  static std::vector<Rect> Arrange(GameObject& parent, const Rect& area, const std::vector<GameObject*>& children);
  // The layout rectangle of one active child, as Arrange gives it.
  static Rect LayoutOf(GameObject& parent, const Rect& area, GameObject& child);
};

}  // namespace platform
