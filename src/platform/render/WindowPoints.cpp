#include "platform/render/Window.h"

#include <cstdlib>

// The window's arithmetic, shared by the desktop window and the browser's canvas.
namespace platform {
namespace {

bool NonEmptyEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// The same finger within this long and this far counts as the next tap of a run.
constexpr unsigned kTapRunMs = 300;
constexpr float kTapRunPixels = 60.0f;

}  // namespace

bool Window::DisplayNamed() { return NonEmptyEnvironment("DISPLAY") || NonEmptyEnvironment("WAYLAND_DISPLAY"); }

glm::vec2 Window::ToScreenPoint(glm::vec2 mouse, glm::ivec2 windowSize, glm::ivec2 drawableSize) {
  if (windowSize.x <= 0 || windowSize.y <= 0) return glm::vec2(0.0f);
  const glm::vec2 scale = glm::vec2(drawableSize) / glm::vec2(windowSize);
  // Pixel centres: the top row of the window is the top row of pixels, not one past it.
  const glm::vec2 point = (mouse + 0.5f) * scale;
  return {point.x, static_cast<float>(drawableSize.y) - point.y};
}

int Window::NextTapCount(TapRun& run, unsigned nowMs, glm::vec2 position) {
  const bool continues = run.count > 0 && nowMs - run.lastDownMs <= kTapRunMs &&
                         glm::distance(position, run.lastPosition) <= kTapRunPixels;
  run.count = continues ? run.count + 1 : 1;
  run.lastDownMs = nowMs;
  run.lastPosition = position;
  return run.count;
}

}  // namespace platform
