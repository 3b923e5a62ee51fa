#include "app/HeadlessRunner.h"

#include "data/UserInfo.h"
#include "platform/cloud/Cloud.h"
#include "platform/cloud/CloudDatabase.h"
#include "platform/json/JsonNode.h"
#include "platform/prefs/Prefs.h"
#include "platform/storage/Storage.h"
#include "shell/NotificationAlertController.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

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

  std::string Run() {
    testing::internal::CaptureStdout();
    EXPECT_EQ(HeadlessRunner(settings).Run(), 0);
    return testing::internal::GetCapturedStdout();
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
  EXPECT_NE(first.find("Scene: PuppySelectionScene"), std::string::npos) << first;
  const std::string file = testsupport::ReadFile(dir / "data" / "Woofden_UserDB.json");
  const auto record = platform::JsonNode::Parse(file);
  EXPECT_EQ(record["UUID"].AsString(), "device-1");
  EXPECT_EQ(record["email"].AsString(), "no_email");
  EXPECT_EQ(record["coins"].AsInt(), 1000);
  EXPECT_EQ(CloudRecord(), file) << "the cloud node holds exactly the player file's text";

  const std::string second = Run();
  EXPECT_NE(second.find("Scene: MainScene"), std::string::npos) << second;
  EXPECT_EQ(second.find("PuppySelectionScene"), std::string::npos) << second;
}

TEST_F(HeadlessRun, AFirstRunWithoutNetworkTellsThePlayerAndStaysOnTheLoadingScreen) {
  settings.offline = true;
  settings.frames = 120;
  const std::string output = Run();
  EXPECT_NE(output.find("Alert: No Internet Connection!"), std::string::npos) << output;
  EXPECT_NE(output.find("ending in LoadingScene"), std::string::npos) << output;
}

}  // namespace
