#pragma once
// Children side by side, left to right in sibling order.

#include "platform/ui/LinearLayoutGroup.h"

namespace platform {

class HorizontalLayoutGroup : public LinearLayoutGroup {
 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(Axis::Horizontal) {}
};

}  // namespace platform
