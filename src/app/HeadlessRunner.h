#pragma once
// Runs the game without a window: the same engine and game code, stepped at a
// fixed frame delta, telling on standard output what happens.

#include "app/Settings.h"

class HeadlessRunner {
 public:
  static constexpr double kFrameDelta = 1.0 / 60.0;
  static constexpr int kDefaultFrames = 600;

  explicit HeadlessRunner(Settings settings) : settings_(std::move(settings)) {}
  // The process exit code.
  int Run();

 private:
  Settings settings_;
};
