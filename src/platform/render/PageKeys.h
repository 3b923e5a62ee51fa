#pragma once
// A browser page's keyboard as the window events the desktop's window gives:
// Escape as the back key, the game's keys (the AR camera's, the focus ring's
// and the gestures') pressed and released once each, the editing keys of a
// text field (repeating while held) and typed characters. The game's keys go
// by where they sit on the keyboard (KeyboardEvent.code), so that neither
// Shift, Caps Lock nor the layout's alphabet changes what they do. With Ctrl,
// Alt or Command held a key is the browser's (Ctrl+R reloads, Alt+Left goes
// back), except a text field's Ctrl moves.
//
// A page can send several presses and releases between two frames, so the
// game's keys are paced to the frames as the desktop's are (KeyPacing). A
// page that loses the keyboard hears no more releases, so everything held is
// let go.
// Kept apart from the page's event hooks so that it runs in the native tests.

#include "platform/render/KeyPacing.h"
#include "platform/render/Window.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace platform {

// One key event as the page tells it.
struct PageKey {
  std::string_view key;   // KeyboardEvent.key: "Tab", "a", "A", " "
  std::string_view code;  // KeyboardEvent.code: "Tab", "KeyA", "Space"
  bool repeat = false;
  bool shift = false;
  bool control = false;
  bool alt = false;
  bool meta = false;
};

class PageKeys {
 public:
  static constexpr std::size_t kKeys = 19;

  // Adds what the press means to `events`; whether the game took the key, when the browser must not act on it too
  // (Tab would move the page's focus, Space and the arrows would scroll it).
  bool Down(const PageKey& key, std::vector<WindowEvent>& events);
  bool Up(const PageKey& key, std::vector<WindowEvent>& events);
  void ReleaseAll(std::vector<WindowEvent>& events);
  // A frame took its events: `next` (empty), the next frame's, begins with what waited for it.
  void FrameTaken(std::vector<WindowEvent>& next);

 private:
  void Release(std::size_t key, std::vector<WindowEvent>& events);

  std::array<bool, kKeys> held_{};
  KeyPacing pacing_;
};

}  // namespace platform
