#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 core context (GL through
// libepoxy), resizable, vsync on, F11 toggles full screen. Fingers on a touch
// screen arrive as touch events (SDL also turns them into mouse events, which
// drive the widgets). It turns SDL's
// events into the game's own, with pointer positions already in screen
// pixels from the lower-left corner, so nothing above this module sees SDL.

#include "platform/input/Input.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace platform {

struct WindowEvent {
  // PointerDown and PointerUp are the left button; MouseButton the others.
  enum class Kind {
    Quit, PointerDown, PointerMove, PointerUp, Back, TouchBegan, TouchMoved, TouchEnded, FocusGained, FocusLost, MouseButton,
    Key, Scroll, Typed, EditKey
  };
  // What an editing key does to a text being typed.
  enum class Edit { Backspace, Delete, Left, Right, Home, End, SelectAll, Copy, Cut, Paste, Submit };
  Kind kind = Kind::Quit;
  // Scroll: where the pointer is as the wheel turns.
  glm::vec2 position{0.0f};
  // Touch events only: which finger, and how many quick taps in a row this one is.
  int fingerId = 0;
  int tapCount = 1;
  // MouseButton: 1 right, 2 middle. MouseButton and Key: pressed or released.
  int button = 0;
  bool down = false;
  KeyCode key = KeyCode::Escape;
  // Scroll: wheel notches, positive away from the player.
  float scroll = 0.0f;
  // Typed: the characters, as UTF-8. EditKey: which, and whether Shift (select) or Ctrl (by words) was held.
  std::string text{};
  Edit edit = Edit::Backspace;
  bool shift = false;
  bool word = false;
};

class Window {
 public:
  static constexpr glm::ivec2 kDefaultSize{1280, 720};

  // The open window, or nullptr with the reason in `error` (no display, no GL 3.3).
  static std::unique_ptr<Window> Open(const std::string& title, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Whether a display server is named in the environment at all.
  static bool DisplayNamed();
  // Taps in a row: a finger that comes down soon after and near the last one counts up.
  struct TapRun {
    unsigned lastDownMs = 0;
    glm::vec2 lastPosition{0.0f};
    int count = 0;
  };
  // The tap count of a finger coming down at `nowMs` and `position`, which the run then remembers.
  static int NextTapCount(TapRun& run, unsigned nowMs, glm::vec2 position);
  // A mouse position (window points, y down) as a screen pixel (drawable pixels, y up).
  static glm::vec2 ToScreenPoint(glm::vec2 mouse, glm::ivec2 windowSize, glm::ivec2 drawableSize);

  // The events since the last call; F11 is handled here.
  std::vector<WindowEvent> PollEvents();
  // The system clipboard's text, for text fields.
  std::string ClipboardText() const;
  void SetClipboardText(const std::string& text) const;
  // The size of the framebuffer in pixels, which differs from the window's on high-density screens.
  glm::ivec2 drawableSize() const;
  // Whether presenting waits for the display; without it the caller paces its frames.
  bool vsync() const { return vsync_; }
  void Present();
  // Takes the window off the screen for a process about to end: its GL context, a software driver's memory and
  // threads, is left to the system, which frees it at once. Only the destructor may follow.
  void CloseForExit();
  // Paints every pixel of the back buffer `colour`: a screen of one colour costs no shader of the renderers.
  void Fill(glm::vec4 colour);
  // Asks for a window of `size` points; a window in full screen leaves it first. False, with a log line, for a size
  // below 1 point a side.
  bool SetSize(glm::ivec2 size);

 private:
  Window(SDL_Window* window, void* context, bool vsync) : window_(window), context_(context), vsync_(vsync) {}
  void ToggleFullScreen();
  glm::vec2 ScreenPoint(int x, int y) const;
  void AddKey(std::vector<WindowEvent>& events, int sdlKey, bool down) const;
  // A touch position (0..1 of the window, y down) as a screen pixel.
  glm::vec2 TouchPoint(float x, float y) const;
  WindowEvent TouchEvent(WindowEvent::Kind kind, long long finger, float x, float y);


  SDL_Window* window_;
  void* context_;
  bool vsync_;
  TapRun taps_;
};

}  // namespace platform
