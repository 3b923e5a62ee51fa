#pragma once
// The game for one benchmark: a scratch data folder, fixed settings, the real
// scenes in an engine, and a way to reach a scene before measuring. The folder
// goes when the run ends. A returning player is made the way a player makes
// one: a first visit that picks a puppy and goes home, in an engine of its own
// that ends before the measured one starts.

#include "app/GameServices.h"
#include "app/GameSetup.h"
#include "data/PrefStrings.h"
#include "data/UserInfo.h"
#include "platform/cloud/Cloud.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/prefs/Prefs.h"
#include "platform/storage/FileWriter.h"
#include "platform/ui/EventSystem.h"
#include "scenes/GameScenes.h"
#include "shell/ExitApplication.h"
#include "shell/NotificationAlertController.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

class BenchGame {
 public:
  static constexpr double kDelta = 1.0 / 60.0;

  // Offline, the start-up stops at its alert in the loading scene; a returning
  // player goes on to the home, where the tutorial's first card is still up
  // until they skip it: one who skipped it on the first visit sees the home
  // as it is on every later day.
  enum class Start { OfflineNewcomer, ReturningPlayer, ReturningPlayerPastTutorial };

  explicit BenchGame(Start start) {
    ForgetTheLastGame();
    char pattern[] = "/tmp/woofden-bench-XXXXXX";
    folder_ = mkdtemp(pattern);
    Settings settings;
    settings.dataFolder = (folder_ / "data").string();
    settings.configFolder = (folder_ / "config").string();
    settings.offline = start == Start::OfflineNewcomer;
    settings.seed = 1;
    GameSetup::Apply(settings);
    if (start != Start::OfflineNewcomer) {
      firstVisitHome_ = PlayFirstVisit(start == Start::ReturningPlayerPastTutorial);
      ForgetTheLastGame();
      GameSetup::Apply(settings);
    }
    MakeEngine();
  }

  // The folder the game keeps its files in (data/ and config/).
  const std::filesystem::path& folder() const { return folder_; }
  // Whether the first visit of a returning player reached the home; always true for a newcomer.
  bool firstVisitHome() const { return firstVisitHome_; }

  // The writer thread finishes its saves before the folder goes.
  ~BenchGame() {
    engine_.reset();
    platform::Cloud::Shutdown();
    platform::FileWriter::Shutdown();
    std::filesystem::remove_all(folder_);
  }

  BenchGame(const BenchGame&) = delete;
  BenchGame& operator=(const BenchGame&) = delete;

  platform::Engine& engine() { return *engine_; }
  static platform::Scene& ActiveScene() { return platform::Engine::Current()->scenes().GetActiveScene(); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      engine_->Step(kDelta);
      platform::Cloud::FinishDependencyChecks();
    }
  }

  // Loads the first scene and steps until `name` is active (at most ten seconds of game time), then two more
  // seconds so that everything in it has started; whether it was reached.
  bool Reach(std::string_view name) {
    if (!firstVisitHome_) return false;
    engine_->scenes().LoadScene(0);
    if (!StepUntil(name)) return false;
    Step(120);
    return engine_->scenes().GetActiveScene().name() == name;
  }

 private:
  // The game keeps a little in the process (the live record, the player's
  // name, the alert queue), as one run plays one game; a benchmark plays many.
  static void ForgetTheLastGame() {
    UserInfo::instance = std::make_shared<UserInfo>();
    PrefStrings::UUID = "test";
    PrefStrings::Email.clear();
    NotificationAlertController::ClearPendingAlerts();
    ExitApplication::called = false;
  }

  void MakeEngine() {
    engine_ = std::make_unique<platform::Engine>();
    GameServices::Attach(*engine_);
    scenes::RegisterGameScenes(engine_->scenes());
  }

  bool StepUntil(std::string_view name) {
    for (int i = 0; i < 600 && engine_->scenes().GetActiveScene().name() != name; ++i) Step();
    return engine_->scenes().GetActiveScene().name() == name;
  }

  // A newcomer's first visit: the start-up, the puppy selection, Continue with
  // the puppy offered, and a little while at home (skipping the tutorial when
  // asked); ending the engine ends the visit.
  bool PlayFirstVisit(bool skipTutorial) {
    MakeEngine();
    engine_->scenes().LoadScene(0);
    bool home = StepUntil(PrefStrings::PuppySelectionScene);
    if (home) {
      Step(120);
      home = platform::EventSystem::ClickButton("Proceed") && StepUntil(PrefStrings::MainScene);
    }
    if (home) Step(120);
    if (home && skipTutorial) {
      // The tutorial's card comes up a little after the home.
      Step(120);
      home = platform::EventSystem::ClickButton("ButtonSkip");
      Step(60);
    }
    engine_.reset();
    platform::Cloud::Shutdown();
    platform::FileWriter::Shutdown();
    return home;
  }

  bool firstVisitHome_ = true;
  std::filesystem::path folder_;
  std::unique_ptr<platform::Engine> engine_;
};
