#include "app/HeadlessRunner.h"
#include "app/QuitSignals.h"

#include "data/UserInfo.h"
#include "platform/cloud/Cloud.h"
#include "platform/cloud/CloudDatabase.h"
#include "platform/json/JsonNode.h"
#include "platform/prefs/Prefs.h"
#include "platform/storage/Storage.h"
#include "shell/NotificationAlertController.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sstream>

namespace {

// The whole headless game on a fresh data folder, as a newcomer starts it.
class HeadlessRun : public ::testing::Test {
 protected:
  HeadlessRun() {
    settings.dataFolder = (dir / "data").string();
    settings.configFolder = (dir / "config").string();
    settings.deviceId = "device-1";
    settings.seed = 5;
    settings.frames = 400;  // the start-up waits up to 4 s before its scene change
  }
  ~HeadlessRun() override {
    platform::Storage::Configure(saved);
    platform::Prefs::Reload();
    UserInfo::instance = std::make_shared<UserInfo>();
    NotificationAlertController::ClearPendingAlerts();
  }

  // What the player reads in the terminal: the runner's lines and the log.
  std::string Run(int exitCode = 0) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(HeadlessRunner(settings).Run(), exitCode);
    const std::string out = testing::internal::GetCapturedStdout();
    return out + testing::internal::GetCapturedStderr();
  }

  static std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
  }

  // What the embedded cloud store holds for the player.
  std::string CloudRecord() {
    platform::Cloud::Configure({});
    const auto task = platform::Cloud::Database().Root().Child("Users").Child("device-1").GetValueAsync();
    for (int i = 0; i < 100 && !task.IsCompleted(); ++i) platform::Cloud::Poll();
    std::string json = task.Result().RawJson();
    platform::Cloud::Shutdown();
    return json;
  }

  testsupport::TempDir dir;
  platform::StoragePaths saved = platform::Storage::Paths();
  Settings settings;
};

TEST_F(HeadlessRun, AFirstRunMakesANewPlayerAndASecondRunGoesHome) {
  const std::string first = Run();
  EXPECT_NE(first.find("Loaded scene \"PuppySelectionScene\""), std::string::npos) << first;
  const std::string file = testsupport::ReadFile(dir / "data" / "Woofden_UserDB.json");
  const auto record = platform::JsonNode::Parse(file);
  EXPECT_EQ(record["UUID"].AsString(), "device-1");
  EXPECT_EQ(record["email"].AsString(), "no_email");
  EXPECT_EQ(record["coins"].AsInt(), 1000);
  EXPECT_EQ(CloudRecord(), file) << "the cloud node holds exactly the player file's text";

  const std::string second = Run();
  EXPECT_NE(second.find("Loaded scene \"MainScene\""), std::string::npos) << second;
  EXPECT_EQ(second.find("PuppySelectionScene"), std::string::npos) << second;
}

// What a player sees in the terminal: each scene once, and the player's id
// only inside a sentence, never as a bare line of hexadecimal.
TEST_F(HeadlessRun, TheTerminalTellsEachSceneOnceAndNoBareId) {
  const std::string id(64, 'a');
  settings.deviceId = id;
  Run();
  const std::string second = Run();
  for (const char* scene : {"LoadingScene", "MainScene"})
    EXPECT_EQ(Count(second, std::string("Loaded scene \"") + scene + "\""), 1u) << scene << ": " << second;
  EXPECT_EQ(Count(second, "Scene loaded"), 0u) << second;
  EXPECT_EQ(Count(second, "Scene: "), 0u) << second;
  std::istringstream lines(second);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_NE(line, id);
    EXPECT_NE(line, "[woofden] " + id);
  }
  EXPECT_NE(second.find("Playing as player " + id), std::string::npos) << second;
}

// SIGTERM and SIGINT stop the game through its own way out, which saves.
TEST_F(HeadlessRun, ASignalStopsTheRunWithTheShellsExitCode) {
  for (const int signal : {SIGTERM, SIGINT}) {
    QuitSignals::Install();
    std::raise(signal);
    EXPECT_EQ(QuitSignals::Caught(), signal);
    const std::string output = Run(128 + signal);
    EXPECT_NE(output.find("Stopping on signal " + std::to_string(signal)), std::string::npos) << output;
    EXPECT_NE(output.find("Ran 0 frames"), std::string::npos) << output;
    QuitSignals::Reset();
  }
}

TEST_F(HeadlessRun, AFirstRunWithoutNetworkTellsThePlayerAndStaysOnTheLoadingScreen) {
  settings.offline = true;
  settings.frames = 120;
  const std::string output = Run();
  EXPECT_NE(output.find("Alert: No Internet Connection!"), std::string::npos) << output;
  EXPECT_NE(output.find("ending in LoadingScene"), std::string::npos) << output;
}

}  // namespace
