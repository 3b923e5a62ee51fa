#pragma once
// Runs the game without a window: the same engine and game code, stepped at a
// fixed frame delta. Without a script it tells on standard output what
// happens, paced like a player's screen unless told to go fast; with one, the
// script driver plays it unpaced and standard output holds its prints only.

#include "app/Settings.h"
#include "platform/engine/Engine.h"

#include <istream>
#include <utility>

class HeadlessRunner {
 public:
  static constexpr int kDefaultFrames = 600;

  explicit HeadlessRunner(Settings settings) : settings_(std::move(settings)) {}
  // The process exit code.
  int Run();

 private:
  int Play(platform::Engine& engine);
  int PlayScript(platform::Engine& engine, std::istream& script);

  Settings settings_;
};
