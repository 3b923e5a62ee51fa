/*
 * Passes a click on to the onClick listeners while the button is interactable.
 */
#include "platform/ui/Button.h"

namespace platform {

void Button::OnPointerClick(const PointerEvent&) {
  if (interactable_) onClick.Invoke();
}

}  // namespace platform
