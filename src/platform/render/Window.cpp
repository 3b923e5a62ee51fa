/*
 * Owns the SDL window and its OpenGL context, and translates SDL's event queue into WindowEvents.
 * Open acquires video, window, context and gamepads in that order, and the destructor releases
 * them in reverse. PollEvents offers each event to the gamepads first, converts the rest with
 * positions in drawable pixels, and passes the whole list through the key pacing. The tap run
 * lives in the window, while the pacing is a static that outlives it. After CloseForExit the
 * window pointer is null, and only the destructor checks for that besides CloseForExit itself.
 */
#include "platform/render/Window.h"

#include "platform/core/Log.h"
#include "platform/render/KeyPacing.h"
#include "platform/render/SdlGamepads.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

namespace platform {
namespace {

// SDL applies these when the window and context are created, so they must be set after SDL_Init
// and before SDL_CreateWindow.
void SetContextAttributes() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  // Some drivers hand out a 16-bit depth buffer unless asked; the rooms need more to keep floors from flickering.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

// Reads SDL's latest error, so call it straight after the failing call, before any cleanup that
// may replace the message.
std::string SdlFailure(const std::string& what) { return what + " failed: " + SDL_GetError(); }

// The keys the game reads besides Escape, which is the back key.
std::optional<KeyCode> GameKey(int sdlKey) {
  // These are SDL's key symbols, which follow the keyboard layout: W is the key that types w,
  // wherever it sits.
  switch (sdlKey) {
    case SDLK_w: return KeyCode::W;
    case SDLK_a: return KeyCode::A;
    case SDLK_s: return KeyCode::S;
    case SDLK_d: return KeyCode::D;
    case SDLK_q: return KeyCode::Q;
    case SDLK_e: return KeyCode::E;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return KeyCode::Shift;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_p: return KeyCode::P;
    case SDLK_t: return KeyCode::T;
    case SDLK_f: return KeyCode::F;
    default: return std::nullopt;
  }
}

// SDL numbers the buttons from 1 (left); the game from 0.
std::optional<int> OtherMouseButton(int sdlButton) {
  // SDL has middle as 2 and right as 3, so subtracting one would swap them. The left button gives
  // nothing here because PollEvents sends it as a pointer event.
  if (sdlButton == SDL_BUTTON_RIGHT) return 1;
  if (sdlButton == SDL_BUTTON_MIDDLE) return 2;
  return std::nullopt;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const std::string& title, std::string& error) {
  if (!DisplayNamed()) {
    error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return nullptr;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = SdlFailure("opening the display");
    return nullptr;
  }
  SetContextAttributes();
  SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        kDefaultSize.x, kDefaultSize.y,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window == nullptr) {
    error = SdlFailure("creating a window with OpenGL 3.3");
    // No Window exists yet whose destructor could clean up, so each failure from here undoes the
    // earlier steps itself, after the error text has been taken.
    SDL_Quit();
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (context == nullptr) {
    error = SdlFailure("creating an OpenGL 3.3 core context");
    SDL_DestroyWindow(window);
    SDL_Quit();
    return nullptr;
  }
  // Needs a current context, which SDL_GL_CreateContext has just provided; the glGetString calls
  // below rely on it too. A refusal is not fatal: the caller learns of it through vsync().
  const bool vsync = SDL_GL_SetSwapInterval(1) == 0;
  if (!vsync) log::Warning("Window: vsync is not available; frames are paced by the game.");
  sdl_gamepads::Open();
  log::Info(std::string("Window: OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ".");
  // The constructor is private, so std::make_unique could not call it. The Window now owns both
  // handles.
  return std::unique_ptr<Window>(new Window(window, context, vsync));
}

Window::~Window() {
  // Null means CloseForExit already ran, and the context and SDL itself are deliberately left to
  // the end of the process.
  if (window_ == nullptr) return;
  sdl_gamepads::Close();
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

glm::ivec2 Window::drawableSize() const {
  glm::ivec2 size{0};
  SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
  return size;
}

void Window::Present() { SDL_GL_SwapWindow(window_); }

void Window::CloseForExit() {
  if (window_ == nullptr) return;
  sdl_gamepads::Close();
  // The context stays (deleting it waits for the software driver's threads, which the process's end stops at once);
  // the display server lets go of the rest (input method, grabs, the screensaver's hold) when the connection closes.
  SDL_DestroyWindow(window_);
  // Tells the destructor, and a second CloseForExit, that nothing is left to release.
  window_ = nullptr;
}

void Window::Fill(glm::vec4 colour) {
  // Framebuffer 0 is the window's own. The clear obeys the scissor box, so the test goes off to
  // reach every pixel. Both changes stay in force after the call.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(colour.r, colour.g, colour.b, colour.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

bool Window::SetSize(glm::ivec2 size) {
  if (size.x < 1 || size.y < 1) {
    log::Warning("Window::SetSize refused " + std::to_string(size.x) + "x" + std::to_string(size.y) +
                 "; a window is at least 1 point a side.");
    return false;
  }
  // SDL's desktop full-screen flag includes the bit of plain full screen, so this test catches
  // either mode.
  if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) SDL_SetWindowFullscreen(window_, 0);
  SDL_SetWindowSize(window_, size.x, size.y);
  // True means the size was asked for; the window system may still grant another, so read
  // drawableSize() for the real one.
  return true;
}

void Window::ToggleFullScreen() {
  // The mode is read from SDL each time rather than remembered here, so a failed switch cannot
  // leave a stale copy.
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    log::Warning(SdlFailure("Window: switching full screen"));
}

glm::vec2 Window::ScreenPoint(int x, int y) const {
  glm::ivec2 size{0};
  SDL_GetWindowSize(window_, &size.x, &size.y);
  // Both sizes are read afresh, so a resize needs no bookkeeping. With a window of 1280x720 points
  // and 2560x1440 pixels, mouse (0, 0) becomes (1, 1439).
  return ToScreenPoint(glm::vec2(static_cast<float>(x), static_cast<float>(y)), size, drawableSize());
}

glm::vec2 Window::TouchPoint(float x, float y) const {
  const glm::vec2 size = glm::vec2(drawableSize());
  // In a 1280x720 drawable, the touch (0.25, 0.25) becomes (320, 540).
  return {x * size.x, (1.0f - y) * size.y};
}

WindowEvent Window::TouchEvent(WindowEvent::Kind kind, long long finger, float x, float y) {
  WindowEvent event{kind, TouchPoint(x, y)};
  event.fingerId = static_cast<int>(finger);
  // Only a finger coming down advances the run; moves and lifts report the count it left. All
  // fingers share this one run. Two touches at the same spot at 1000 and 1250 ms count 1, then 2.
  if (kind == WindowEvent::Kind::TouchBegan) taps_.count = NextTapCount(taps_, SDL_GetTicks(), event.position);
  // The run's count is 0 until a first touch has begun, but an event reports at least 1.
  event.tapCount = std::max(1, taps_.count);
  return event;
}

void Window::AddKey(std::vector<WindowEvent>& events, int sdlKey, bool down) const {
  const auto key = GameKey(sdlKey);
  // Keys the game does not read are dropped here, so callers may pass any symbol.
  if (!key) return;
  WindowEvent event{WindowEvent::Kind::Key};
  event.key = *key;
  event.down = down;
  events.push_back(event);
}

namespace {

// The editing keys of a text field; Ctrl (or the Mac's Command) makes the
// moves and deletes go by words and gives the clipboard's keys.
std::optional<WindowEvent> EditKeyOf(const SDL_Keysym& key) {
  using Edit = WindowEvent::Edit;
  const bool control = (key.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
  const bool shift = (key.mod & KMOD_SHIFT) != 0;
  // Stays empty for a plain letter or a bare Insert, which then produce no editing event.
  std::optional<Edit> edit;
  switch (key.sym) {
    case SDLK_BACKSPACE: edit = Edit::Backspace; break;
    case SDLK_DELETE: edit = shift ? Edit::Cut : Edit::Delete; break;
    case SDLK_LEFT: edit = Edit::Left; break;
    case SDLK_RIGHT: edit = Edit::Right; break;
    case SDLK_HOME: edit = Edit::Home; break;
    case SDLK_END: edit = Edit::End; break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: edit = Edit::Submit; break;
    // Shift+Insert pastes and Ctrl+Insert copies; with both held, Shift wins. Shift+Delete above
    // likewise cuts.
    case SDLK_INSERT: if (shift || control) edit = shift ? Edit::Paste : Edit::Copy; break;
    case SDLK_a: if (control) edit = Edit::SelectAll; break;
    case SDLK_c: if (control) edit = Edit::Copy; break;
    case SDLK_x: if (control) edit = Edit::Cut; break;
    case SDLK_v: if (control) edit = Edit::Paste; break;
    default: break;
  }
  if (!edit) return std::nullopt;
  WindowEvent event{WindowEvent::Kind::EditKey};
  event.edit = *edit;
  event.shift = shift;
  event.word = control;
  return event;
}

}  // namespace

std::string Window::ClipboardText() const {
  char* text = SDL_GetClipboardText();
  // A null pointer must not reach std::string, so it becomes empty text. The buffer belongs to the
  // caller and is freed once copied.
  std::string copied = text != nullptr ? text : "";
  SDL_free(text);
  return copied;
}

void Window::SetClipboardText(const std::string& text) const { SDL_SetClipboardText(text.c_str()); }

namespace {

// The game's keys, a press a frame, as the browser's page gives them; one window a game, so one pacing.
KeyPacing& Keys() {
  // Built on the first call and kept until the process ends, so the pacing carries over from one
  // PollEvents call to the next.
  static KeyPacing pacing;
  return pacing;
}

}  // namespace

std::vector<WindowEvent> Window::PollEvents() {
  std::vector<WindowEvent> events;
  for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
    // The gamepads may append events of their own to the same list; an event they claim skips the
    // switch.
    if (sdl_gamepads::Handle(event, events)) continue;
    switch (event.type) {
      case SDL_QUIT:
        events.push_back({WindowEvent::Kind::Quit});
        break;
      case SDL_KEYDOWN:
        // Held editing keys repeat; the others count once.
        if (const auto editKey = EditKeyOf(event.key.keysym)) events.push_back(*editKey);
        if (event.key.repeat != 0) break;
        if (event.key.keysym.sym == SDLK_F11) ToggleFullScreen();
        // GameKey has no entry for Escape, so AddKey below adds nothing and Back is its only
        // event. It has no matching release.
        if (event.key.keysym.sym == SDLK_ESCAPE) events.push_back({WindowEvent::Kind::Back});
        AddKey(events, event.key.keysym.sym, true);
        break;
      case SDL_KEYUP:
        AddKey(events, event.key.keysym.sym, false);
        break;
      case SDL_TEXTINPUT: {
        WindowEvent typed{WindowEvent::Kind::Typed};
        // Text comes apart from the key presses, after the layout and input method have done their
        // work. SDL's buffer lives inside the event, so the characters are copied.
        typed.text = event.text.text;
        events.push_back(std::move(typed));
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        const glm::vec2 at = ScreenPoint(event.button.x, event.button.y);
        if (event.button.button == SDL_BUTTON_LEFT) {
          events.push_back({down ? WindowEvent::Kind::PointerDown : WindowEvent::Kind::PointerUp, at});
        } else if (const auto button = OtherMouseButton(event.button.button)) {
          WindowEvent pressed{WindowEvent::Kind::MouseButton, at};
          pressed.button = *button;
          pressed.down = down;
          events.push_back(pressed);
        }
        break;
      }
      case SDL_MOUSEWHEEL: {
        int x = 0;
        int y = 0;
        // The scroll position is the pointer's current one in window points, asked of SDL rather
        // than read from the event.
        SDL_GetMouseState(&x, &y);
        WindowEvent wheel{WindowEvent::Kind::Scroll, ScreenPoint(x, y)};
        // Smooth devices report fractions of a notch; a precise value of zero falls back to the
        // whole count.
        const float notches = event.wheel.preciseY != 0.0f ? event.wheel.preciseY : static_cast<float>(event.wheel.y);
        // A flipped direction means the system has reversed the sign, so it is turned back: -1
        // flipped becomes 1.
        wheel.scroll = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches;
        events.push_back(wheel);
        break;
      }
      case SDL_MOUSEMOTION:
        events.push_back({WindowEvent::Kind::PointerMove, ScreenPoint(event.motion.x, event.motion.y)});
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) events.push_back({WindowEvent::Kind::FocusGained});
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) events.push_back({WindowEvent::Kind::FocusLost});
        break;
      case SDL_FINGERDOWN:
        // SDL gives finger positions as fractions of the window, so they go through TouchPoint,
        // not ScreenPoint.
        events.push_back(TouchEvent(WindowEvent::Kind::TouchBegan, event.tfinger.fingerId, event.tfinger.x, event.tfinger.y));
        break;
      case SDL_FINGERMOTION:
        events.push_back(TouchEvent(WindowEvent::Kind::TouchMoved, event.tfinger.fingerId, event.tfinger.x, event.tfinger.y));
        break;
      case SDL_FINGERUP:
        events.push_back(TouchEvent(WindowEvent::Kind::TouchEnded, event.tfinger.fingerId, event.tfinger.x, event.tfinger.y));
        break;
      default:
        break;
    }
  }
  // Runs on every call, even with no new events, so poll once a frame to keep the pacing in step.
  return Keys().Frame(std::move(events));
}

}  // namespace platform
