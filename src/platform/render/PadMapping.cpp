/*
 * Turns controller buttons and axes into key events, remembering what is held so that a lost
 * controller can let go of its keys. Button records presses in buttonsDown_, while Axis feeds
 * Hold, which keeps one flag per stick direction or trigger. ReleaseAll reads both records and
 * clears them.
 */
#include "platform/render/PadMapping.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace platform {
namespace {

WindowEvent KeyEvent(KeyCode key, bool down) {
  WindowEvent event{WindowEvent::Kind::Key};
  event.key = key;
  event.down = down;
  return event;
}

// Buttons without a key give nullopt, and Button then returns no events for them.
std::optional<KeyCode> KeyOf(PadButton button) {
  switch (button) {
    case PadButton::A: return KeyCode::Return;
    case PadButton::X: return KeyCode::P;
    case PadButton::Y: return KeyCode::T;
    case PadButton::LeftShoulder:
    case PadButton::RightShoulder: return KeyCode::Space;
    case PadButton::DpadUp: return KeyCode::UpArrow;
    case PadButton::DpadDown: return KeyCode::DownArrow;
    case PadButton::DpadLeft: return KeyCode::LeftArrow;
    case PadButton::DpadRight: return KeyCode::RightArrow;
    default: return std::nullopt;
  }
}

}  // namespace

std::vector<WindowEvent> PadMapping::Button(PadButton button, bool down) {
  std::vector<WindowEvent> events;
  if (button == PadButton::B) {
    // The back key counts its press alone, as Escape does.
    if (down) events.push_back({WindowEvent::Kind::Back});
    return events;
  }
  const auto key = KeyOf(button);
  if (!key) return events;
  if (down) {
    // Keys are stored rather than buttons, so one key can be listed twice, as when both shoulders
    // are down; a release removes one entry.
    buttonsDown_.push_back(*key);
  } else if (const auto it = std::find(buttonsDown_.begin(), buttonsDown_.end(), *key); it != buttonsDown_.end()) {
    buttonsDown_.erase(it);
  }
  events.push_back(KeyEvent(*key, down));
  return events;
}

void PadMapping::Hold(std::vector<WindowEvent>& events, Held which, KeyCode key, float amount) {
  const auto index = static_cast<std::size_t>(which);
  // The threshold depends on the present state. At 0.4 a key that is up stays up and one that is
  // down stays down; it takes more than 0.5 to press and 0.3 or less to let go.
  const bool now = held_[index] ? amount > kReleaseAt : amount > kPressAt;
  if (now == held_[index]) return;
  held_[index] = now;
  events.push_back(KeyEvent(key, now));
}

std::vector<WindowEvent> PadMapping::Axis(PadAxis axis, float value) {
  std::vector<WindowEvent> events;
  switch (axis) {
    // Both directions are checked on each move, with the sign flipped for one. A jump from -1 to 1
    // thus releases LeftArrow and then presses RightArrow in the same call.
    case PadAxis::LeftX:
      Hold(events, Left, KeyCode::LeftArrow, -value);
      Hold(events, Right, KeyCode::RightArrow, value);
      break;
    case PadAxis::LeftY:
      Hold(events, Up, KeyCode::UpArrow, -value);
      Hold(events, Down, KeyCode::DownArrow, value);
      break;
    case PadAxis::RightTrigger:
      Hold(events, Throw, KeyCode::Space, value);
      break;
    default:
      break;
  }
  return events;
}

std::vector<WindowEvent> PadMapping::ReleaseAll() {
  std::vector<WindowEvent> events;
  // In the order of the Held enum, since the flag's index picks the key.
  static constexpr std::array<KeyCode, kHeld> keys = {KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::UpArrow,
                                                      KeyCode::DownArrow, KeyCode::Space};
  for (std::size_t k = 0; k < held_.size(); ++k)
    if (std::exchange(held_[k], false)) events.push_back(KeyEvent(keys[k], false));
  // The exchange empties the list as it is read, so a second call sends nothing.
  for (const KeyCode key : std::exchange(buttonsDown_, {})) events.push_back(KeyEvent(key, false));
  return events;
}

}  // namespace platform
