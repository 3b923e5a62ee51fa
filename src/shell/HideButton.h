#pragma once
// Shows its object or not, once, when it is made, by whether the player came
// to this scene from the home ("ShowNextButton" is there): with hideIfHasKey
// it is shown only while the key is missing, without only while it is there.

#include "platform/engine/Component.h"

class HideButton : public platform::Component {
 public:
  bool hideIfHasKey = false;

 protected:
  void Awake() override;
};
