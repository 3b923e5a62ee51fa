#pragma once
// Game code's way to take a picture of the screen as it would be drawn right
// now. Whatever draws the game (the desktop window) provides the capture;
// without one (headless) there is nothing to take, and a capture says so.
// Main thread only.

#include "platform/web/Picture.h"

#include <functional>
#include <optional>

namespace platform {

class ScreenCapture {
 public:
  using Provider = std::function<std::optional<Picture>()>;

  // An empty provider takes it away again.
  static void SetProvider(Provider provider);
  static bool Available();
  // The screen drawn afresh from the scene as it stands; nothing, with a log line, when nothing draws.
  static std::optional<Picture> Capture();
};

}  // namespace platform
