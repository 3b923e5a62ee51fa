#pragma once
// One frame of the game as the headless runner plays it without a script:
// the engine's step, then the line for an alert that came on screen. Kept
// apart from the runner so that a benchmark measures the very frame it runs.

#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"

#include <functional>
#include <string>

class NotificationAlertPanelController;

class HeadlessFrame {
 public:
  using Say = std::function<void(const std::string& line)>;

  HeadlessFrame(platform::Engine& engine, double delta, Say say)
      : engine_(engine), delta_(delta), say_(std::move(say)) {}

  void Run();

 private:
  // Tells each alert once, when its panel comes on screen.
  void ReportAlert();

  platform::Engine& engine_;
  double delta_;
  Say say_;
  platform::Ref<NotificationAlertPanelController> shown_;
};
