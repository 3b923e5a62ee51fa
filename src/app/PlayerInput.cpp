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

void OtherButton(int button, bool down, glm::vec2 screenPoint) {
  platform::Input::QueueMouseButton(button, down, screenPoint);
}

void Key(platform::KeyCode key, bool down) { platform::Input::QueueKey(key, down); }

void Scroll(float notches) { platform::Input::QueueScroll(notches); }

void Touch(const platform::Touch& touch) { platform::Input::QueueTouch(touch); }

namespace {

platform::Touch ToTouch(const platform::WindowEvent& event) {
  using Kind = platform::WindowEvent::Kind;
  const platform::TouchPhase phase = event.kind == Kind::TouchBegan   ? platform::TouchPhase::Began
                                     : event.kind == Kind::TouchMoved ? platform::TouchPhase::Moved
                                                                      : platform::TouchPhase::Ended;
  return {.fingerId = event.fingerId, .position = event.position, .phase = phase, .tapCount = event.tapCount};
}

}  // namespace

void Deliver(const platform::WindowEvent& event) {
  using Kind = platform::WindowEvent::Kind;
  switch (event.kind) {
    case Kind::PointerDown:
      PointerDown(event.position);
      break;
    case Kind::PointerMove:
      PointerMove(event.position);
      break;
    case Kind::PointerUp:
      PointerUp(event.position);
      break;
    case Kind::Back:
      Back();
      break;
    case Kind::TouchBegan:
    case Kind::TouchMoved:
    case Kind::TouchEnded:
      Touch(ToTouch(event));
      break;
    case Kind::MouseButton:
      OtherButton(event.button, event.down, event.position);
      break;
    case Kind::Key:
      Key(event.key, event.down);
      break;
    case Kind::Scroll:
      Scroll(event.scroll);
      break;
    case Kind::Quit:
    case Kind::FocusGained:
    case Kind::FocusLost:
      break;
  }
}

}  // namespace PlayerInput
