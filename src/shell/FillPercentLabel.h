#pragma once
// A bar's fill as a number ("72%") next to it, while the player has asked for
// the bars' percentages. It sits on an object that stays active, and shows or
// hides the label's object itself. A neighbouring text that shares the row
// gives up room on its right while the number is there.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class FillPercentLabel : public platform::Component {
 public:
  platform::Ref<platform::Image> bar;
  platform::Ref<platform::Text> label;
  // What is shown and hidden: the label's object, or a backing it sits on.
  platform::Ref<platform::GameObject> shown;
  platform::Ref<platform::Text> neighbour;
  float neighbourRoom = 0;

 protected:
  void LateUpdate() override;

 private:
  int lastPercent_ = -1;
};
