#pragma once
// On the home's AR button: the button stays only on a device that the
// start-up check found able to run AR.

#include "platform/engine/Component.h"

class ShowARButton : public platform::Component {
 protected:
  void Awake() override;
};
