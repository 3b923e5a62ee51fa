#pragma once
// A ring that empties in three seconds, refills in three, and so on.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"

class LoadingIcon : public platform::Component {
 public:
  platform::Ref<platform::Image> circle;

 protected:
  void Update() override;
};
