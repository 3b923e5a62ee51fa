#pragma once
// The running program as the game sees it: whether the player is looking at
// it (the window has the focus), whether it runs in a desktop window that can
// change shape under it, and the game's own request to quit, which the runner
// honours after the frame that made it. Main thread only.

namespace platform {

class Application {
 public:
  static bool isFocused();
  static void SetFocused(bool focused);

  // A desktop window the player can resize; headless runs and tests are fixed.
  static bool isResizableWindow();
  static void SetResizableWindow(bool resizable);

  static void Quit();
  static bool quitRequested();
  // A new run (or test) starts with no quit pending, focused and fixed in size.
  static void Reset();
};

}  // namespace platform
