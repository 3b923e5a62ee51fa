#pragma once
// Children in one row or one column, each keeping the size its own
// RectTransform gives it inside the padded area, `spacing` apart. The row (or
// column) as a whole, and each child across it, follow the child alignment.

#include "platform/ui/LayoutGroup.h"

namespace platform {

class LinearLayoutGroup : public LayoutGroup {
 public:
  enum class Axis { Horizontal, Vertical };

  float spacing() const { return spacing_; }
  void SetSpacing(float spacing) { spacing_ = spacing; }

  std::vector<Rect> Arrange(const Rect& area, const std::vector<GameObject*>& children) const override;

 protected:
  explicit LinearLayoutGroup(Axis axis) : axis_(axis) {}

 private:
  Axis axis_;
  float spacing_ = 0.0f;
};

}  // namespace platform
