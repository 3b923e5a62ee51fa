#pragma once
// Runs the game in a window: the real scenes at the display's pace, the mouse
// as the pointer, Escape as the back key, and the window's close as quit.
// With a script, the script driver plays it at its fixed delta while every
// frame is drawn, and `screenshot` saves what the window shows. Recording,
// the player plays as ever while the game steps at the fixed delta on a
// clock that moves with its frames, and the recorder writes down their input.

#include "app/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/render/CanvasRenderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Window.h"

#include <cstdint>
#include <functional>
#include <istream>
#include <ostream>
#include <utility>

class ScriptDriver;
class SessionRecorder;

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
  int Record(platform::Engine& engine, platform::Window& window, std::ostream& file);
  void Handle(const platform::WindowEvent& event);

  Settings settings_;
  std::uint64_t seed_ = 0;
  bool quit_ = false;
  // Whether the last frame was put on the screen; one that would show the same picture again is not.
  bool presented_ = true;
  ScriptDriver* driver_ = nullptr;
  SessionRecorder* recorder_ = nullptr;
};
