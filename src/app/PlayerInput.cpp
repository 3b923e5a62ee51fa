/*
 * Passes hand input on to two sides: platform::EventSystem for the interface and the queues of
 * platform::Input for the game. Pointer and wheel calls go to both, the interface first, while
 * keys, touches, the other mouse buttons and text edits are only queued. Deliver is the way in for
 * window events and picks one of the functions by the event's kind; the script driver calls the
 * functions directly.
 */
#include "app/PlayerInput.h"

#include "platform/core/Application.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "startup/CloudUserDatabase.h"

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

// The press and the release are queued together, so one call is a whole stroke and Escape is not
// left held.
void Back() {
  platform::Input::QueueKey(platform::KeyCode::Escape, true);
  platform::Input::QueueKey(platform::KeyCode::Escape, false);
}

void OtherButton(int button, bool down, glm::vec2 screenPoint) {
  platform::Input::QueueMouseButton(button, down, screenPoint);
}

void Key(platform::KeyCode key, bool down) { platform::Input::QueueKey(key, down); }

void Scroll(float notches, glm::vec2 screenPoint) {
  // The notches go into the vertical part and the sideways part is 0.
  platform::EventSystem::Scroll(screenPoint, {0.0f, notches});
  platform::Input::QueueScroll(notches);
}

void Touch(const platform::Touch& touch) { platform::Input::QueueTouch(touch); }

void Type(const std::string& text) {
  platform::Input::QueueTextEdit({.kind = platform::TextEdit::Kind::Type, .text = text});
}

void EditKey(platform::WindowEvent::Edit edit, bool shift, bool word) {
  using Kind = platform::TextEdit::Kind;
  using Edit = platform::WindowEvent::Edit;
  // An edit without a row here finds no match in the loop and is dropped silently, so a new Edit
  // value needs its own pair.
  static constexpr std::pair<Edit, Kind> kinds[] = {
      {Edit::Backspace, Kind::Backspace}, {Edit::Delete, Kind::Delete}, {Edit::Left, Kind::Left},
      {Edit::Right, Kind::Right},         {Edit::Home, Kind::Home},     {Edit::End, Kind::End},
      {Edit::SelectAll, Kind::SelectAll}, {Edit::Copy, Kind::Copy},     {Edit::Cut, Kind::Cut},
      {Edit::Paste, Kind::Paste},         {Edit::Submit, Kind::Submit}};
  for (const auto& [from, to] : kinds)
    if (from == edit) platform::Input::QueueTextEdit({.kind = to, .shift = shift, .word = word});
}

void Focus(bool gained) {
  platform::Application::SetFocused(gained);
  // Only the loss of focus asks for a save; SetFocused has run by then in either case.
  if (!gained) CloudUserDatabase::SaveIfChanged("the window lost focus");
}

namespace {

// Meant for the three touch kinds that Deliver sends here: a kind that is neither began nor moved
// becomes Ended.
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
      Scroll(event.scroll, event.position);
      break;
    case Kind::Typed:
      Type(event.text);
      break;
    case Kind::EditKey:
      EditKey(event.edit, event.shift, event.word);
      break;
    // These kinds have no effect here: whoever receives a focus event has to call Focus itself.
    case Kind::Quit:
    case Kind::FocusGained:
    case Kind::FocusLost:
      break;
  }
}

}  // namespace PlayerInput
