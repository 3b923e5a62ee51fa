#pragma once
// Plays a script against the running game: one command a line, input at
// points of the 1920x1080 reference canvas (origin at the bottom left), time
// and clock steps, and state dumps as one JSON object a line on `out`.
// Frames run as fast as they go at a fixed delta. The wall clock is frozen for
// the run and moves with game time and with `clock` commands only, so the
// same seed, delta and script print the same lines. A recorded desktop
// session is such a script: its head says how the session started, and raw
// input lines say what the player did on which frame.

#include "app/ScriptCommand.h"
#include "platform/cloud/CloudAnalytics.h"
#include "platform/engine/Engine.h"
#include "platform/json/JsonWriter.h"

#include <glm/vec2.hpp>

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

class ScriptDriver {
 public:
  static constexpr double kDefaultTimeout = 30.0;  // seconds of game time for until-scene and until-alert
  // Saves the screen as it is now to FILE; empty when it did, else the reason. Only a renderer has one.
  using ScreenshotHook = std::function<std::string(const std::string& file)>;
  // Gives the window that many points across and down; empty when it did, else the reason. Only a window has one.
  using WindowSizeHook = std::function<std::string(int width, int height)>;

  ScriptDriver(platform::Engine& engine, double frameDelta, std::ostream& out, ScreenshotHook screenshot = {},
               WindowSizeHook windowSize = {});
  ~ScriptDriver();
  ScriptDriver(const ScriptDriver&) = delete;
  ScriptDriver& operator=(const ScriptDriver&) = delete;

  // Runs the commands of `script` in order. 0 at its end or at `quit`; 2 at
  // the first failing command, told on `errors` as "script error: LINE: REASON".
  int Run(std::istream& script, std::ostream& errors);
  // The run's first frame, the one that opens the first scene, is the
  // driver's to run: after the script's head (seed, fixed-dt, start-clock,
  // device-id, screen), which sets up the game before anything has happened.
  void OpensTheFirstScene() { opening_ = true; }
  // Ends the run, with exit code 0, once the command in progress is done, as `quit` would.
  void Stop() { quit_ = true; }
  // What `print WHAT` shows for state, record, prefs or buttons, as one JSON
  // line, without a script or a frozen clock (the browser page's tests ask
  // the running game); nothing for any other WHAT.
  static std::optional<std::string> Inspect(platform::Engine& engine, const std::string& what);

 private:
  using Handler = std::string (ScriptDriver::*)(const ScriptCommand&);
  struct Verb {
    Handler handler;
    std::size_t minArguments;
    std::size_t maxArguments;
    const char* usage;
  };
  static const Verb* FindVerb(const std::string& name);

  // Empty when the command did its work, else the reason it failed.
  std::string Execute(const ScriptCommand& command);

  std::string Frames(const ScriptCommand& command);
  std::string Wait(const ScriptCommand& command);
  std::string UntilScene(const ScriptCommand& command);
  std::string UntilAlert(const ScriptCommand& command);
  std::string Clock(const ScriptCommand& command);
  std::string Tap(const ScriptCommand& command);
  std::string DoubleTap(const ScriptCommand& command);
  std::string Drag(const ScriptCommand& command);
  std::string Key(const ScriptCommand& command);
  std::string Type(const ScriptCommand& command);
  std::string Click(const ScriptCommand& command);
  std::string Answer(const ScriptCommand& command);
  std::string Print(const ScriptCommand& command);
  std::optional<platform::JsonWriter> Printed(const std::string& what) const;
  std::string PrintCloud(const std::string& path);
  std::string Screenshot(const ScriptCommand& command);
  std::string WindowSize(const ScriptCommand& command);
  std::string Quit(const ScriptCommand& command);
  // The lines a recorded session is made of: raw input, delivered with the next frame, and where it came.
  std::string Frame(const ScriptCommand& command);
  std::string Mouse(const ScriptCommand& command);
  std::string Wheel(const ScriptCommand& command);
  std::string KeyUpOrDown(const ScriptCommand& command);
  std::string Back(const ScriptCommand& command);
  std::string Text(const ScriptCommand& command);
  std::string ClipboardText(const ScriptCommand& command);
  std::string EditKey(const ScriptCommand& command);
  std::string Finger(const ScriptCommand& command);
  std::string Focus(const ScriptCommand& command);
  std::string Screen(const ScriptCommand& command);
  // The head: what a run starts from, before its first frame.
  std::string Seed(const ScriptCommand& command);
  std::string FixedDelta(const ScriptCommand& command);
  std::string StartClock(const ScriptCommand& command);
  std::string DeviceId(const ScriptCommand& command);
  // The files a recorded session began with, put in the run's fresh folders.
  std::string StartingFile(const ScriptCommand& command);
  // Runs the opening frame, if it is the driver's, once the head is done.
  void Begin();

  void Step(int frames = 1);
  // Steps until `done` holds, at most `seconds` of game time; whether it held.
  template <class Done>
  bool StepUntil(double seconds, Done done);
  int FramesFor(double seconds) const;
  void Say(const std::string& line);

  platform::Engine& engine_;
  double frameDelta_;
  std::ostream& out_;
  ScreenshotHook screenshot_;
  WindowSizeHook windowSize_;
  bool clockWasFrozen_;
  bool quit_ = false;
  bool gameQuit_ = false;
  bool opening_ = false;
  bool begun_ = false;
  // A headless screen takes a new size where a window's would: in the draw of the next frame.
  std::optional<glm::ivec2> pendingScreen_;
  platform::FrameHookToken screenHook_;
  std::vector<platform::AnalyticsEvent> events_;
};
