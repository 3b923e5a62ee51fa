#pragma once
// The real game, headless, for scene tests: a temporary data folder, a frozen
// wall clock, a fixed seed and a fixed frame delta, the real scenes and the
// real facilities (the embedded cloud store unless told otherwise).

#include "app/Settings.h"
#include "platform/json/JsonWriter.h"
#include "platform/engine/Engine.h"
#include "shell/NotificationAlertPanelController.h"
#include "support/TempDir.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

class GameHarness {
 public:
  static constexpr double kDelta = 1.0 / 60.0;
  static constexpr const char* kDeviceId = "device-test-1";

  // `adjust` may change the settings before the game starts (network, cloud URL, AR answer, ...).
  explicit GameHarness(const std::function<void(Settings&)>& adjust = {});
  ~GameHarness();
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  // The hosted cloud database's time-outs and size cap for the runs to come.
  // The game's own would make a test of a silent server wait for many seconds.
  struct CloudLimits {
    double timeoutSeconds = 1;
    std::size_t maxResponseBytes = 4096;
  };
  void SetCloudLimits(CloudLimits limits) { cloudLimits_ = limits; }

  // The screen, in pixels, that every start from now on gives its engine; the default one unless set.
  void SetScreenSize(int width, int height) { screen_ = {width, height}; }
  // Builds the scenes and loads the loading scene (a "start of the app").
  void Start();
  // A fresh engine on the same folders: the app is closed and opened again.
  void Restart();
  // The app is closed, as a player closing its window at this frame: every scene ends.
  void Quit();

  void Step(int frames = 1);
  // Game time a frame steps from now on; kDelta unless a test plays at another frame rate.
  void SetFrameDelta(double seconds) { delta_ = seconds; }
  // Steps until `done` holds, at most `maxFrames`; whether it held.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 600);
  bool RunUntilScene(const std::string& name, int maxFrames = 600);
  // Starts the game for a player whose id is stored (with a new player's record
  // in the player file unless the test wrote one) and steps into the home
  // scene until its components have started; whether the home was reached.
  bool EnterHomeAsReturningPlayer(const std::string& id = "returning");
  // The same with the packed record under that id as the player file, until
  // the loading screen has let the player in; whether it did.
  bool EnterHomeWithThePackedRecord(const std::string& id = "returning");
  // No loading screen is up in the scene (or it has none).
  static bool LoadingScreenGone();
  // Whether EnterHomeAsReturningPlayer's player has finished the tutorial (the home then starts without it).
  bool returningPlayerFinishedTutorial = true;

  std::string ActiveScene();
  // What the script driver's `print state` shows now, as its one line of JSON.
  std::string PrintState();
  // The alert panel on screen, or nullptr.
  NotificationAlertPanelController* ShownAlert();
  std::string ShownAlertTitle();
  std::string ShownAlertText();
  // Clicks a button of the interface by its object's name, as a player would, and steps a frame.
  bool Click(const std::string& buttonName);

  // The record a new player starts with, to edit and write as a returning player's file.
  static platform::JsonWriter PackedRecord();
  void WritePlayerFile(const platform::JsonWriter& record) const;

  const testsupport::TempDir& Dir() const { return dir_; }
  std::string PlayerFileText() const;
  Settings& settings() { return settings_; }

 private:
  void ApplyCloudLimits();

  testsupport::TempDir dir_;
  Settings settings_;
  std::optional<std::pair<int, int>> screen_;
  std::optional<CloudLimits> cloudLimits_;
  std::unique_ptr<platform::Engine> engine_;
  double delta_ = kDelta;
};
