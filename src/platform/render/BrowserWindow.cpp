// The window in a browser: the page's #canvas with a WebGL 2 context.
// Supports: the canvas's CSS size times the device pixel ratio as the drawable
// size (followed every frame, so a resize or a zoom keeps pixels sharp), the
// mouse's left button and movement, touch fingers with their tap runs (the
// first finger also drives the pointer, as SDL does on the desktop, since the
// page stops the browser's own mouse emulation so that a drag never scrolls
// or zooms), Escape as the back key, typing and the editing keys for text
// fields (the page's clipboard is not reached), the keys the desktop's window
// gives the game (the AR camera's, the focus ring's and the gestures'), and the
// tab's visibility and focus.
// Presenting is the browser's: the frame shows when the callback returns.

#include "platform/render/BrowserPage.h"
#include "platform/render/PageKeys.h"
#include "platform/render/Window.h"

#include "platform/core/Log.h"

#include <GLES3/gl3.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform {
namespace {

constexpr const char* kCanvas = "#canvas";

struct Page {
  std::vector<WindowEvent> events;
  Window::TapRun taps;
  glm::ivec2 drawable{0};
  glm::vec2 cssSize{glm::vec2(Window::kDefaultSize)};
  // The finger that stands in for the mouse, or -1.
  long pointerFinger = -1;
  bool visible = true;
  bool focused = true;
};

Page& ThePage() {
  static Page page;
  return page;
}

// The canvas's backing store follows its CSS box at the screen's density.
void FollowCanvasSize() {
  Page& page = ThePage();
  double width = 0, height = 0;
  if (emscripten_get_element_css_size(kCanvas, &width, &height) != EMSCRIPTEN_RESULT_SUCCESS) return;
  if (width < 1 || height < 1) return;
  const double ratio = std::max(1.0, emscripten_get_device_pixel_ratio());
  const glm::ivec2 wanted{static_cast<int>(std::lround(width * ratio)), static_cast<int>(std::lround(height * ratio))};
  page.cssSize = {static_cast<float>(width), static_cast<float>(height)};
  if (wanted == page.drawable) return;
  emscripten_set_canvas_element_size(kCanvas, wanted.x, wanted.y);
  page.drawable = wanted;
}

glm::vec2 CanvasPoint(long x, long y) {
  const Page& page = ThePage();
  return Window::ToScreenPoint({static_cast<float>(x), static_cast<float>(y)},
                               glm::ivec2(glm::round(page.cssSize)), page.drawable);
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void*) {
  const glm::vec2 point = CanvasPoint(event->targetX, event->targetY);
  auto& events = ThePage().events;
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
    events.push_back({WindowEvent::Kind::PointerMove, point});
    return EM_FALSE;
  }
  if (event->button != 0) return EM_FALSE;
  events.push_back({type == EMSCRIPTEN_EVENT_MOUSEDOWN ? WindowEvent::Kind::PointerDown : WindowEvent::Kind::PointerUp,
                    point});
  return EM_TRUE;
}

WindowEvent::Kind TouchKind(int type) {
  if (type == EMSCRIPTEN_EVENT_TOUCHSTART) return WindowEvent::Kind::TouchBegan;
  if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) return WindowEvent::Kind::TouchMoved;
  return WindowEvent::Kind::TouchEnded;
}

WindowEvent::Kind PointerKind(WindowEvent::Kind touch) {
  if (touch == WindowEvent::Kind::TouchBegan) return WindowEvent::Kind::PointerDown;
  if (touch == WindowEvent::Kind::TouchMoved) return WindowEvent::Kind::PointerMove;
  return WindowEvent::Kind::PointerUp;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void*) {
  Page& page = ThePage();
  const WindowEvent::Kind kind = TouchKind(type);
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& touch = event->touches[i];
    if (!touch.isChanged) continue;
    WindowEvent moved{kind, CanvasPoint(touch.targetX, touch.targetY)};
    moved.fingerId = static_cast<int>(touch.identifier);
    if (kind == WindowEvent::Kind::TouchBegan) {
      page.taps.count = Window::NextTapCount(page.taps, static_cast<unsigned>(emscripten_get_now()), moved.position);
    }
    moved.tapCount = std::max(1, page.taps.count);
    if (kind == WindowEvent::Kind::TouchBegan && page.pointerFinger < 0) page.pointerFinger = touch.identifier;
    if (touch.identifier == page.pointerFinger) {
      page.events.push_back({PointerKind(kind), moved.position});
      if (kind == WindowEvent::Kind::TouchEnded) page.pointerFinger = -1;
    }
    page.events.push_back(moved);
  }
  // Taken here, so the browser neither scrolls nor sends its own mouse events for the finger.
  return EM_TRUE;
}

PageKeys& Keys() {
  static PageKeys keys;
  return keys;
}

PageKey KeyOf(const EmscriptenKeyboardEvent& event) {
  return {.key = event.key, .code = event.code, .repeat = event.repeat != 0, .shift = event.shiftKey != 0,
          .control = event.ctrlKey != 0, .alt = event.altKey != 0, .meta = event.metaKey != 0};
}

// Taken keys are kept from the browser: Tab would move the page's focus, Space and the arrows scroll it.
EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* event, void*) {
  return Keys().Down(KeyOf(*event), ThePage().events) ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnKeyUp(int, const EmscriptenKeyboardEvent* event, void*) {
  return Keys().Up(KeyOf(*event), ThePage().events) ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  ThePage().visible = !event->hidden;
  if (event->hidden) Keys().ReleaseAll(ThePage().events);
  return EM_FALSE;
}

// Only the window's own focus counts: the canvas losing it to the page around it leaves the keys with the game.
EM_BOOL OnFocus(int type, const EmscriptenFocusEvent* event, void*) {
  if (std::strcmp(event->nodeName, "#window") != 0) return EM_FALSE;
  ThePage().focused = type == EMSCRIPTEN_EVENT_FOCUS;
  if (!ThePage().focused) Keys().ReleaseAll(ThePage().events);
  return EM_FALSE;
}

void Listen() {
  emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
  // Up and moves on the whole page, so a drag that leaves the canvas still ends.
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnMouse);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnMouse);
  emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  // On the window: the canvas never takes the page's focus, since its presses are taken before the browser's.
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKeyDown);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKeyUp);
  emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, OnVisibility);
  emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnFocus);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnFocus);
  EmscriptenVisibilityChangeEvent visibility{};
  if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS) ThePage().visible = !visibility.hidden;
}

}  // namespace

bool BrowserPage::Visible() { return ThePage().visible; }
bool BrowserPage::Focused() { return ThePage().focused; }

std::unique_ptr<Window> Window::Open(const std::string&, std::string& error) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  // As the desktop's window: no multisampling, and the browser may drop the frame once shown.
  attributes.antialias = EM_FALSE;
  attributes.preserveDrawingBuffer = EM_FALSE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
  if (context <= 0) {
    error = "this browser gives no WebGL 2 context";
    return nullptr;
  }
  emscripten_webgl_make_context_current(context);
  FollowCanvasSize();
  Listen();
  log::Info(std::string("Window: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ".");
  return std::unique_ptr<Window>(
      new Window(nullptr, reinterpret_cast<void*>(static_cast<std::intptr_t>(context)), true));
}

Window::~Window() {
  emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(reinterpret_cast<std::intptr_t>(context_)));
}

glm::ivec2 Window::drawableSize() const { return ThePage().drawable; }

void Window::Present() {}

// The page outlives the game.
void Window::CloseForExit() {}

void Window::Fill(glm::vec4 colour) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(colour.r, colour.g, colour.b, colour.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Window::ToggleFullScreen() {}

std::vector<WindowEvent> Window::PollEvents() {
  FollowCanvasSize();
  std::vector<WindowEvent> events;
  events.swap(ThePage().events);
  Keys().FrameTaken(ThePage().events);
  return events;
}

}  // namespace platform
