#pragma once
// Runs the game in a browser page: the real scenes on the page's canvas, one
// frame per animation frame of the browser (emscripten_set_main_loop; nothing
// on the main thread ever waits), the mouse and touch fingers as on the
// desktop, Escape as the back key. The player's files live in IndexedDB: the
// page loads them before the game starts, and this runner syncs them after
// every frame that changed one, and at once when the tab is hidden or closed,
// after saving a loaded record. A hidden tab pauses the game.

#include "app/Settings.h"

#include <string>

class BrowserRunner {
 public:
  // A longer frame (a tab in the background, a debugger stop) counts as this long, so the game never leaps.
  static constexpr double kLongestFrame = 0.1;

  explicit BrowserRunner(Settings settings) : settings_(std::move(settings)) {}
  // Starts the game's frames and returns; 1 when the page cannot draw the game.
  int Run();
  // Puts `text` over the canvas, for a game that cannot start (a bad setting in the address).
  static void Cover(const std::string& text);

 private:
  Settings settings_;
};
