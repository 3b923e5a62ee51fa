#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 core context (GL through
// libepoxy), resizable, vsync on, F11 toggles full screen. It turns SDL's
// events into the game's own, with pointer positions already in screen
// pixels from the lower-left corner, so nothing above this module sees SDL.

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace platform {

struct WindowEvent {
  enum class Kind { Quit, PointerDown, PointerMove, PointerUp, Back };
  Kind kind = Kind::Quit;
  glm::vec2 position{0.0f};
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
  // A mouse position (window points, y down) as a screen pixel (drawable pixels, y up).
  static glm::vec2 ToScreenPoint(glm::vec2 mouse, glm::ivec2 windowSize, glm::ivec2 drawableSize);

  // The events since the last call; F11 is handled here.
  std::vector<WindowEvent> PollEvents();
  // The size of the framebuffer in pixels, which differs from the window's on high-density screens.
  glm::ivec2 drawableSize() const;
  // Whether presenting waits for the display; without it the caller paces its frames.
  bool vsync() const { return vsync_; }
  void Present();

 private:
  Window(SDL_Window* window, void* context, bool vsync) : window_(window), context_(context), vsync_(vsync) {}
  void ToggleFullScreen();
  glm::vec2 ScreenPoint(int x, int y) const;

  SDL_Window* window_;
  void* context_;
  bool vsync_;
};

}  // namespace platform
