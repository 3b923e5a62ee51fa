#pragma once
// A clickable widget. It is hit through a graphic on its own object or under
// it; a button with nothing to hit can never be clicked. A button that is not
// interactable still takes the click, so it does not reach what lies under
// it, but calls nobody.

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/ui/PointerHandlers.h"

namespace platform {

class Button : public Component, public IPointerClickHandler {
 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }

  // Listeners run in the order they subscribed.
  Event<> onClick;

  void OnPointerClick(const PointerEvent& event) override;

 private:
  bool interactable_ = true;
};

}  // namespace platform
