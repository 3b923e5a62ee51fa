#pragma once
// Runs the game in a window: the real scenes at the display's pace, the mouse
// as the pointer, Escape as the back key, and the window's close as quit.
// With a script, the script driver plays it at its fixed delta while every
// frame is drawn, and `screenshot` saves what the window shows.

#include "app/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/render/CanvasRenderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Window.h"

#include <functional>
#include <istream>
#include <utility>

class ScriptDriver;

class DesktopRunner {
 public:
  // A longer frame (a drag of the window, a debugger stop) counts as this long, so the game never leaps.
  static constexpr double kLongestFrame = 0.1;
  // Without vsync the game waits out the rest of a frame of this length itself.
  static constexpr double kPacedFrame = 1.0 / 60.0;

  explicit DesktopRunner(Settings settings) : settings_(std::move(settings)) {}
  // The process exit code: 1 when no window can be opened.
  int Run();

 private:
  int Play(platform::Engine& engine, const platform::Window& window);
  // Draws the game as it is now into the back buffer, without showing it.
  using Redraw = std::function<void()>;
  int PlayScript(platform::Engine& engine, platform::Window& window, const Redraw& redraw, std::istream& script);
  void Handle(const platform::WindowEvent& event);

  Settings settings_;
  bool quit_ = false;
  ScriptDriver* driver_ = nullptr;
};
