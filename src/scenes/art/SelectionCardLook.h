#pragma once
// How a puppy card shows that its puppy is the chosen one: a green frame round
// the card, a tick on its corner and a green "Selected" button, against the
// plain card's orange "Select", so the two never look alike, focused or not.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"

namespace art {

class SelectionCardLook : public platform::Component {
 public:
  // The frame and the tick, shown together.
  platform::Ref<platform::GameObject> chosenMarks;
  platform::Ref<platform::Image> buttonFace;

  void Show(bool chosen);
  bool chosen() const { return chosen_; }

 private:
  bool chosen_ = false;
};

}  // namespace art
