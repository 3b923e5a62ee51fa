/*
 * Pairs each pointer press with one release; being disabled while held also releases, so no hold
 * stays open.
 */
#include "controls/PressAndHold.h"

void PressAndHold::OnPointerDown(const platform::PointerEvent&) {
  held_ = true;
  if (onPress) onPress();
}

void PressAndHold::OnPointerUp(const platform::PointerEvent&) {
  if (!held_) return;
  held_ = false;
  if (onRelease) onRelease();
}

void PressAndHold::OnDisable() {
  if (!held_) return;
  held_ = false;
  if (onRelease) onRelease();
}
