#include "app/HeadlessRunner.h"

#include "app/GameServices.h"
#include "app/GameSetup.h"
#include "app/HeadlessFrame.h"
#include "app/QuitSignals.h"
#include "app/ScriptDriver.h"
#include "app/ScriptSource.h"
#include "platform/core/Log.h"
#include "platform/core/WallClock.h"
#include "platform/cloud/Cloud.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/storage/FileWriter.h"
#include "platform/engine/Time.h"
#include "scenes/GameScenes.h"
#include "startup/CloudUserDatabase.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>

namespace {

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

}  // namespace

int HeadlessRunner::Run() {
  ScriptSource script;
  if (!script.Open(settings_.scriptFile)) return 2;
  GameSetup::Apply(settings_);
  QuitSignals::Install();
  // A script's wall clock stands still but for its frames and `clock`, up to the last save of the run.
  const bool clockWasFrozen = platform::WallClock::IsFrozen();
  if (script.stream() != nullptr) platform::WallClock::Freeze(platform::WallClock::Now());
  int exitCode = 0;
  {
    platform::Engine engine;
    GameServices::Attach(engine);
    scenes::RegisterGameScenes(engine.scenes());
    exitCode = script.stream() != nullptr ? PlayScript(engine, *script.stream()) : Play(engine);
    if (QuitSignals::Caught() != 0) {
      platform::log::Info("Stopping on signal " + std::to_string(QuitSignals::Caught()) + ".");
      exitCode = QuitSignals::ExitCode();
    }
    CloudUserDatabase::SaveIfChanged("the game is stopping");
  }
  // The scenes have ended, and saved as they did: the game ends once that is on the disk.
  platform::FileWriter::Shutdown();
  platform::Cloud::Shutdown();
  if (script.stream() != nullptr && !clockWasFrozen) platform::WallClock::UseSystemTime();
  return exitCode;
}

int HeadlessRunner::Play(platform::Engine& engine) {
  const double delta = settings_.frameDelta;
  // The engine logs each scene as it opens; that line is the one the player reads.
  engine.scenes().LoadScene(0);
  Say("Woofden is running headless at " + std::to_string(static_cast<int>(1.0 / delta + 0.5)) +
      " frames a second.");
  HeadlessFrame step(engine, delta, Say);
  const int frames = settings_.frames > 0 ? settings_.frames : kDefaultFrames;
  const auto start = std::chrono::steady_clock::now();
  int ran = 0;
  for (; ran < frames && QuitSignals::Caught() == 0; ++ran) {
    step.Run();
    // Paced like a player's screen, so what takes real time (the cloud's
    // worker, a download) keeps its place among the frames.
    if (!settings_.fast) std::this_thread::sleep_until(start + std::chrono::duration<double>(delta * (ran + 1)));
  }
  Say("Ran " + std::to_string(ran) + " frames, " + std::to_string(platform::Time::time()).substr(0, 5) +
      " seconds of game time, ending in " + engine.scenes().GetActiveScene().name() + ".");
  return 0;
}

int HeadlessRunner::PlayScript(platform::Engine& engine, std::istream& script) {
  engine.scenes().LoadScene(0);
  ScriptDriver driver(engine, settings_.frameDelta, std::cout);
  // The first scene opens at the end of the first frame, after the script's head; the script goes on in it.
  driver.OpensTheFirstScene();
  return driver.Run(script, std::cerr);
}
