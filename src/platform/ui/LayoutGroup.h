#pragma once
// A component that places the active children of its object, in sibling
// order, inside the object's rectangle less the padding; the children's own
// anchors and anchored positions are then not used, but their Transform
// offset and scale still are. A disabled group leaves the children to their anchors.

#include "platform/engine/Component.h"
#include "platform/ui/Alignment.h"
#include "platform/ui/Rect.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <vector>

namespace platform {

class GameObject;

struct RectOffset {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
};

class LayoutGroup : public Component {
 public:
  RectOffset padding() const { return padding_; }
  void SetPadding(RectOffset padding) { padding_ = padding; }
  Alignment childAlignment() const { return childAlignment_; }
  void SetChildAlignment(Alignment alignment) { childAlignment_ = alignment; }

  // The layout rectangles of `children` inside `area`, this object's own layout rectangle.
  virtual std::vector<Rect> Arrange(const Rect& area, const std::vector<GameObject*>& children) const = 0;
  // The layout rectangle of children[index] alone, the same as Arrange's: a
  // group whose cells do not depend on each other finds it without placing the rest.
  virtual Rect ArrangeOne(const Rect& area, const std::vector<GameObject*>& children, std::size_t index) const {
    return Arrange(area, children)[index];
  }

 protected:
  Rect PaddedArea(const Rect& area) const;
  // Where a block of `size` starts (its lower-left corner) when aligned inside `area`.
  glm::vec2 AlignedCorner(const Rect& area, glm::vec2 size) const;

 private:
  RectOffset padding_;
  Alignment childAlignment_ = Alignment::UpperLeft;
};

}  // namespace platform
