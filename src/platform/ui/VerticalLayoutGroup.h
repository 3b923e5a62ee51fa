#pragma once
// Children one under another, top to bottom in sibling order.

#include "platform/ui/LinearLayoutGroup.h"

namespace platform {

class VerticalLayoutGroup : public LinearLayoutGroup {
 public:
  VerticalLayoutGroup() : LinearLayoutGroup(Axis::Vertical) {}
};

}  // namespace platform
