#include "app/HeadlessRunner.h"

#include "data/UserInfo.h"
#include "platform/json/JsonNode.h"
#include "platform/storage/Storage.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// The whole headless game on a fresh data folder: the first run puts the new
// player's record in place, the second finds and keeps it.
TEST(HeadlessRun, AFirstRunCopiesTheNewPlayersRecordAndASecondRunKeepsIt) {
  testsupport::TempDir dir;
  const auto saved = platform::Storage::Paths();
  Settings settings;
  settings.dataFolder = (dir / "data").string();
  settings.configFolder = (dir / "config").string();
  settings.seed = 5;
  settings.frames = 10;

  testing::internal::CaptureStdout();
  EXPECT_EQ(HeadlessRunner(settings).Run(), 0);
  const std::string first = testing::internal::GetCapturedStdout();
  EXPECT_NE(first.find("copying the new player's record"), std::string::npos) << first;
  EXPECT_NE(first.find("1000 coins, 25 gems"), std::string::npos) << first;
  EXPECT_NE(first.find("40 levels"), std::string::npos) << first;
  const auto record = platform::JsonNode::Parse(testsupport::ReadFile(dir / "data" / "Woofden_UserDB.json"));
  EXPECT_EQ(record["coins"].AsInt(), 1000);

  testing::internal::CaptureStdout();
  EXPECT_EQ(HeadlessRunner(settings).Run(), 0);
  const std::string second = testing::internal::GetCapturedStdout();
  EXPECT_EQ(second.find("copying"), std::string::npos) << second;
  EXPECT_NE(second.find("Player record:"), std::string::npos) << second;

  platform::Storage::Configure(saved);
  UserInfo::instance = std::make_shared<UserInfo>();
}

}  // namespace
