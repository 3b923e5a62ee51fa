#include "app/PlayerInput.h"

#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

namespace PlayerInput {

void PointerDown(glm::vec2 screenPoint) {
  platform::EventSystem::PointerDown(screenPoint);
  platform::Input::QueueMouseButton(0, true, screenPoint);
}

void PointerMove(glm::vec2 screenPoint) {
  platform::EventSystem::PointerMove(screenPoint);
  platform::Input::QueueMouseMove(screenPoint);
}

void PointerUp(glm::vec2 screenPoint) {
  platform::EventSystem::PointerUp(screenPoint);
  platform::Input::QueueMouseButton(0, false, screenPoint);
}

void Back() {
  platform::Input::QueueKey(platform::KeyCode::Escape, true);
  platform::Input::QueueKey(platform::KeyCode::Escape, false);
}

void Touch(const platform::Touch& touch) { platform::Input::QueueTouch(touch); }

}  // namespace PlayerInput
