#pragma once
// What the game makes of a game controller, as the keyboard's keys: the d-pad
// and the left stick are the arrow keys, A is Return (it presses the focused
// button), B is the back key, X pats (P), Y taps (T), and the shoulder buttons
// and the right trigger hold Space, the throw. A stick or a trigger counts as
// pressed past kPressAt and as let go under kReleaseAt, so a resting thumb or
// a worn stick does not flicker a key. One mapping per controller; it knows
// nothing of where the events come from, so it is the same for every backend.

#include "platform/render/Window.h"

#include <array>
#include <vector>

namespace platform {

enum class PadButton {
  A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, DpadUp, DpadDown, DpadLeft, DpadRight, Other
};
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Other };

class PadMapping {
 public:
  static constexpr float kPressAt = 0.5f;
  static constexpr float kReleaseAt = 0.3f;

  // The game's events for a button going down or up.
  std::vector<WindowEvent> Button(PadButton button, bool down);
  // The game's events for an axis moving to `value`: sticks -1..1 with y down, triggers 0..1.
  std::vector<WindowEvent> Axis(PadAxis axis, float value);
  // The controller went away: every key it holds is let go.
  std::vector<WindowEvent> ReleaseAll();

 private:
  // The keys a stick or trigger holds down now, by the key they press.
  enum Held { Left, Right, Up, Down, Throw, kHeld };
  void Hold(std::vector<WindowEvent>& events, Held which, KeyCode key, float amount);

  std::array<bool, kHeld> held_{};
  std::vector<KeyCode> buttonsDown_;
};

}  // namespace platform
