/*
 * Runs the whole game headless inside a test, on folders under the harness's own directory and
 * with a fixed seed and clock. The constructor only prepares the settings; Start() builds the
 * engine and loads the first scene, and everything after that moves by Step(), which Click() and
 * RunUntil() use as well. Quit() and Restart() end and rebuild the game over the same folders, so
 * what it saved carries over. The game's global state is reset at each start and at the end, so
 * that one test does not see another's leftovers.
 */
#include "GameHarness.h"

#include "app/GameServices.h"
#include "app/GameSetup.h"
#include "app/ScriptDriver.h"
#include "controls/KeyboardFocus.h"
#include "data/PrefStrings.h"
#include "data/UserInfo.h"
#include "platform/cloud/Cloud.h"
#include "platform/core/WallClock.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"
#include "platform/prefs/Prefs.h"
#include "platform/storage/FileWriter.h"
#include "platform/storage/Storage.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Canvas.h"
#include "scenes/GameScenes.h"
#include "shell/ExitApplication.h"
#include "shell/NotificationAlertController.h"
#include "startup/LoadingScreen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

// The storage folders the test process had before, given back at the end.
platform::StoragePaths& SavedPaths() {
  // One slot for the whole process, filled by the constructor and read by the destructor, so two
  // harnesses must not be alive at once.
  static platform::StoragePaths paths;
  return paths;
}

void ForgetTheLastRun() {
  // A new object takes the place of the old one, so a reference from UserInfo::Instance() must not
  // be kept across a start.
  UserInfo::instance = std::make_shared<UserInfo>();
  PrefStrings::UUID = "test";
  PrefStrings::Email.clear();
  NotificationAlertController::ClearPendingAlerts();
  ExitApplication::called = false;
  KeyboardFocus::ForgetSteering();
}

}  // namespace

GameHarness::GameHarness(const std::function<void(Settings&)>& adjust) {
  // Has to come before Start(), which applies the harness's own folders.
  SavedPaths() = platform::Storage::Paths();
  settings_.headless = true;
  settings_.dataFolder = (dir_ / "data").string();
  settings_.configFolder = (dir_ / "config").string();
  settings_.deviceId = kDeviceId;
  settings_.seed = 7;
  // Runs after the defaults, so a test can override each of them.
  if (adjust) adjust(settings_);
  platform::WallClock::Freeze(*platform::DateTime::FromCivil(2026, 12, 22, 10, 0, 0));
}

GameHarness::~GameHarness() {
  // The engine goes first, while the writer and the cloud its objects may use are still up. The
  // prefs are reloaded only after the old paths are back, so that they come from there.
  engine_.reset();
  platform::FileWriter::Shutdown();
  platform::Cloud::Shutdown();
  platform::Storage::Configure(SavedPaths());
  platform::Prefs::Reload();
  platform::WallClock::UseSystemTime();
  ForgetTheLastRun();
}

void GameHarness::Start() {
  ForgetTheLastRun();
  GameSetup::Apply(settings_);
  ApplyCloudLimits();
  engine_ = std::make_unique<platform::Engine>();
  // Set before the scene loads, so that its first layout already has the size the test asked for.
  if (screen_) platform::Canvas::SetScreenSize(screen_->first, screen_->second);
  GameServices::Attach(*engine_);
  // The scenes must be registered before one can be loaded by index.
  scenes::RegisterGameScenes(engine_->scenes());
  engine_->scenes().LoadScene(0);
  Step();
}

// The cloud facility set up again as the game set it up, with only the limits changed.
void GameHarness::ApplyCloudLimits() {
  if (!cloudLimits_) return;
  // The signed-in user is handed back in, so that setting up again does not lose the sign-in. One
  // number serves both timeouts: 2 means two seconds to connect and two in total.
  platform::Cloud::Configure({.databaseUrl = settings_.cloudUrl,
                              .token = settings_.cloudToken,
                              .signedInUser = platform::Cloud::Auth().SignedInUser(),
                              .connectTimeoutSeconds = cloudLimits_->timeoutSeconds,
                              .totalTimeoutSeconds = cloudLimits_->timeoutSeconds,
                              .maxResponseBytes = cloudLimits_->maxResponseBytes});
}

void GameHarness::Restart() {
  Quit();
  Start();
}

// Leaves the storage paths and the frozen clock as they are, unlike the destructor, so that
// Restart() finds the same files and the same time.
void GameHarness::Quit() {
  engine_.reset();
  platform::FileWriter::Shutdown();
  platform::Cloud::Shutdown();
}

void GameHarness::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    engine_->Step(delta_);
    // A dependency check started in this frame completes before the next one, on every run.
    platform::Cloud::FinishDependencyChecks();
  }
}

bool GameHarness::RunUntil(const std::function<bool()>& done, int maxFrames) {
  // The cloud's dependency check completes on a worker thread in real time, so
  // past maxFrames the frames go on, a millisecond apart, for a few seconds more
  // before the wait counts as failed: a busy machine must not fail a test.
  const auto start = std::chrono::steady_clock::now();
  // The condition is tested before each frame, so one that already holds costs no frame. The five
  // seconds count from the start of the wait, not from maxFrames: if the first 120 frames took six
  // seconds, the wait fails at frame 120.
  for (int frame = 0;; ++frame) {
    if (done()) return true;
    if (frame >= maxFrames) {
      if (std::chrono::steady_clock::now() - start > std::chrono::seconds(5)) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Step();
  }
}

bool GameHarness::RunUntilScene(const std::string& name, int maxFrames) {
  return RunUntil([&] { return ActiveScene() == name; }, maxFrames);
}

bool GameHarness::EnterHomeAsReturningPlayer(const std::string& id) {
  // A returning player has a record; one with none anywhere is asked what to do.
  if (!std::filesystem::exists(dir_ / "data" / "Woofden_UserDB.json")) {
    platform::JsonWriter record = PackedRecord();
    record["UUID"] = id;
    WritePlayerFile(record);
  }
  Start();
  // Set after Start(), which puts this harness's storage in place, so that the values do not land
  // in the folders used before.
  platform::Prefs::SetString(PrefStrings::PlayerUUID, id);
  // A returning player has been through the tutorial, unless the test says otherwise.
  if (returningPlayerFinishedTutorial) platform::Prefs::SetInt(PrefStrings::TutorialID, 1);
  if (!RunUntilScene(PrefStrings::MainScene)) return false;
  Step();
  return true;
}

// Replaces any player file already there; the call below then finds this one and leaves it alone.
// It also waits for the loading screen to go, which the other entry does not.
bool GameHarness::EnterHomeWithThePackedRecord(const std::string& id) {
  platform::JsonWriter record = PackedRecord();
  record["UUID"] = id;
  WritePlayerFile(record);
  return EnterHomeAsReturningPlayer(id) && RunUntil(LoadingScreenGone, 1200);
}

// Also true when no loading screen was ever made, so it says something only once the main scene
// has been reached.
bool GameHarness::LoadingScreenGone() {
  const LoadingScreen* screen = LoadingScreen::instance.get();
  return screen == nullptr || !screen->loadingScreen || !screen->loadingScreen->activeSelf();
}

std::string GameHarness::PrintState() {
  return engine_ ? ScriptDriver::Inspect(*engine_, "state").value_or("") : std::string();
}

std::string GameHarness::ActiveScene() { return engine_ ? engine_->scenes().GetActiveScene().name() : std::string(); }

NotificationAlertPanelController* GameHarness::ShownAlert() {
  return platform::Object::FindObjectOfType<NotificationAlertPanelController>();
}

// Empty both when no alert is shown and when the alert has no title text.
std::string GameHarness::ShownAlertTitle() {
  auto* panel = ShownAlert();
  return panel && panel->titleText ? panel->titleText->text() : std::string();
}

std::string GameHarness::ShownAlertText() {
  auto* panel = ShownAlert();
  return panel && panel->contentText ? panel->contentText->text() : std::string();
}

// The frame runs whether or not the click reached a button, so the caller sees its effect on
// return; the result itself is from before that frame.
bool GameHarness::Click(const std::string& buttonName) {
  const bool reaches = platform::EventSystem::ClickButton(buttonName);
  Step();
  return reaches;
}

platform::JsonWriter GameHarness::PackedRecord() {
  // Without the variable the path is relative to the working directory of the test run.
  const char* assets = std::getenv("WOOFDEN_ASSETS");
  const std::string text = testsupport::ReadFile(std::filesystem::path(assets != nullptr ? assets : "assets") / "StreamingAssets" /
                                                 "Woofden_UserDB.json");
  return platform::JsonWriter::parse(text);
}

void GameHarness::WritePlayerFile(const platform::JsonWriter& record) const {
  std::filesystem::create_directories(dir_ / "data");
  testsupport::WriteFile(dir_ / "data" / "Woofden_UserDB.json", platform::JsonText(record));
}

std::string GameHarness::PlayerFileText() const {
  // Saves go through the writer, so pending ones must reach the disk before the file is read.
  platform::FileWriter::Flush();
  return testsupport::ReadFile(dir_ / "data" / "Woofden_UserDB.json");
}
