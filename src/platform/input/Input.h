#pragma once
// The game's mouse, touch and key paths, read during a frame the way game code
// reads them in a mainstream engine: what went down or up this frame, what is
// held, where the mouse is, the touches of this frame. The desktop runner and
// the script driver queue what happened; it takes effect in the next frame's
// Input phase, and the this-frame flags last exactly that frame. Main thread only.

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};  // screen pixels from the lower-left corner
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

// The keys the game listens to: the back key, the keys that move a
// simulated AR camera on a desktop, the keys that move the interface's focus
// and press it (Return is either Enter key), and the keys that stand in for
// the gestures. Both Shift keys are one Shift.
enum class KeyCode {
  Escape, W, A, S, D, Q, E, UpArrow, DownArrow, LeftArrow, RightArrow, Tab, Shift, Return, Space, P, T, F
};
inline constexpr int kKeyCodes = 18;

// What the keyboard does to a text being typed, in the order it happened:
// characters typed (already composed, as UTF-8) and the editing keys.
struct TextEdit {
  enum class Kind { Type, Backspace, Delete, Left, Right, Home, End, SelectAll, Copy, Cut, Paste, Submit };
  Kind kind = Kind::Type;
  std::string text{};  // Type: what was typed
  bool shift = false;  // the moves extend the selection
  bool word = false;   // the moves and deletes go a word at a time
};

class Input {
 public:
  static constexpr int kMouseButtons = 3;  // 0 left, 1 right, 2 middle

  static void QueueMouseButton(int button, bool down, glm::vec2 position);
  static void QueueMouseMove(glm::vec2 position);
  static void QueueTouch(const Touch& touch);
  static void QueueKey(KeyCode key, bool down);
  // Wheel notches: positive away from the player.
  static void QueueScroll(float notches);
  static void QueueTextEdit(TextEdit edit);

  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static bool GetMouseButton(int button);
  static glm::vec2 mousePosition();

  static int touchCount();
  // The touch at `index` of this frame; a default touch (with a log line) out of range.
  static Touch GetTouch(int index);

  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool GetKey(KeyCode key);
  // The wheel notches of this frame, summed.
  static float mouseScrollDelta();
  // This frame's typing and editing keys, oldest first.
  static const std::vector<TextEdit>& textEdits();
};

}  // namespace platform
