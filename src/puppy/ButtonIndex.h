#pragma once
// A number that a scene gives a button so that its listeners can tell the buttons of a row apart.

#include "platform/engine/Component.h"

class ButtonIndex : public platform::Component {
 public:
  int index = 0;
};
