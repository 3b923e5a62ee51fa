/*
 * Follows the player's record through saving and loading. A save goes to the player's file and,
 * outside guest mode, to the player's node in the cloud database; when the file is missing, the
 * record comes from its backup or from the node, and failing both the player is asked. Enter
 * prepares the file and the stored player id and goes to the home scene, and its beforeHome
 * callback can upset that state first. Loaded then waits for the database, after which UserInfo
 * holds the record to check.
 */
#include "GameHarness.h"

#include "data/JSONSerializer.h"
#include "data/PrefStrings.h"
#include "data/UserInfo.h"
#include "platform/cloud/Cloud.h"
#include "platform/cloud/CloudAnalytics.h"
#include "platform/cloud/CloudDatabase.h"
#include "platform/json/JsonNode.h"
#include "platform/prefs/Prefs.h"
#include "platform/storage/AtomicFile.h"
#include "startup/CloudUserDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

using platform::Prefs;

constexpr const char* kPlayer = "returning-player";

// A returning player entering the home scene, where the cloud player database loads the record.
class CloudUserDatabaseTest : public ::testing::Test {
 protected:
  // The player's file holds a new player's record unless `beforeHome` puts another in place.
  void Enter(const std::function<void()>& beforeHome = {}) {
    platform::JsonWriter record = GameHarness::PackedRecord();
    // The record's UUID, the PlayerUUID preference and the key of the node read by CloudNode are
    // one and the same id; a test that changes one must change the others.
    record["UUID"] = kPlayer;
    game.WritePlayerFile(record);
    game.Start();
    Prefs::SetString(PrefStrings::PlayerUUID, kPlayer);
    // Runs after the game has started, so the cloud can already be used, and before the home scene
    // loads the record, so what it changes is what the load finds.
    if (beforeHome) beforeHome();
    ASSERT_TRUE(game.RunUntilScene(PrefStrings::MainScene));
  }

  bool Loaded() {
    return game.RunUntil([] { return CloudUserDatabase::instance && CloudUserDatabase::instance->userDBLoaded; }, 120);
  }

  // The game has to be stepped while the request is under way. A node that holds nothing comes
  // back as the text null.
  std::string CloudNode() {
    const auto task = platform::Cloud::Database().Root().Child("Users").Child(kPlayer).GetValueAsync();
    game.RunUntil([&] { return task.IsCompleted(); }, 60);
    return task.Result().RawJson();
  }

  void PutCloudNode(const std::string& json) {
    const auto task = platform::Cloud::Database().Root().Child("Users").Child(kPlayer).SetRawJsonValueAsync(json);
    ASSERT_TRUE(game.RunUntil([&] { return task.IsCompleted(); }, 60));
  }

  std::filesystem::path PlayerFile() const { return JSONSerializer::PathForFilename(PrefStrings::DB_FILENAME); }

  GameHarness game;
};

TEST_F(CloudUserDatabaseTest, ASaveSendsTheCloudNodeExactlyTheTextOfThePlayerFile) {
  Enter();
  ASSERT_TRUE(Loaded());
  UserInfo::Instance().coins = 777;
  UserInfo::Instance().foodInventoryDictionary["Beef Bone"] = {.id = "Beef Bone", .iconURL = "", .icon = nullptr,
                                                               .count = 2, .layoutIndex = 0, .xp = 20,
                                                               .progressFillAmount = 0.25f};
  CloudUserDatabase::instance->UploadUserStatToCloudDB();
  game.Step(3);
  const std::string file = game.PlayerFileText();
  // Shows that the file holds the new save. Without this, a file and a node that were both stale
  // could still agree below.
  EXPECT_EQ(platform::JsonNode::Parse(file)["coins"].AsInt(), 777);
  EXPECT_EQ(CloudNode(), file);
}

TEST_F(CloudUserDatabaseTest, AGuestsSavesStayOnThisDevice) {
  Enter();
  ASSERT_TRUE(Loaded());
  Prefs::SetInt(PrefStrings::GuestModeEnabled, 1);
  UserInfo::Instance().coins = 555;
  CloudUserDatabase::instance->UploadUserStatToCloudDB();
  game.Step(3);
  EXPECT_EQ(platform::JsonNode::Parse(game.PlayerFileText())["coins"].AsInt(), 555);
  // Also shows that loading the record, which happened before guest mode was switched on, left
  // nothing in the node.
  EXPECT_EQ(CloudNode(), "null");
}

TEST_F(CloudUserDatabaseTest, AMissingPlayerFileComesBackFromItsBackupFirst) {
  Enter([&] {
    // Saved twice on purpose: the second save moves the first to the backup. With the main file
    // then removed, 11 coins are left to restore and the 22 are gone.
    JSONSerializer::SaveFromString(PrefStrings::DB_FILENAME, R"({"UUID":"returning-player","coins":11})");
    JSONSerializer::SaveFromString(PrefStrings::DB_FILENAME, R"({"UUID":"returning-player","coins":22})");
    std::filesystem::remove(PlayerFile());
  });
  ASSERT_TRUE(Loaded());
  EXPECT_EQ(UserInfo::Instance().coins, 11);
}

TEST_F(CloudUserDatabaseTest, AMissingPlayerFileComesBackFromThePlayersCloudNode) {
  Enter([&] {
    std::filesystem::remove(PlayerFile());
    PutCloudNode(R"({"UUID":"returning-player","coins":4242})");
  });
  ASSERT_TRUE(Loaded());
  // The file is removed and 4242 is written to the node alone, so this amount can only have come
  // from there.
  EXPECT_EQ(UserInfo::Instance().coins, 4242);
}

TEST_F(CloudUserDatabaseTest, WithNothingToRestoreThePlayerIsAskedAndNoGivesANewRecordOfTheirOwn) {
  Enter([&] { std::filesystem::remove(PlayerFile()); });
  ASSERT_TRUE(game.RunUntil([&] { return game.ShownAlertTitle() == "No Saved Game Found"; }));
  // The load is held open while the question is on screen; the flag turns true after the answer.
  EXPECT_FALSE(CloudUserDatabase::instance->userDBLoaded);
  ASSERT_TRUE(game.Click("NoButton"));
  ASSERT_TRUE(Loaded());
  EXPECT_EQ(UserInfo::Instance().UUID, kPlayer) << "not the packed record's empty id";
  EXPECT_EQ(UserInfo::Instance().email, "no_email");
  EXPECT_EQ(UserInfo::Instance().coins, 1000);
}

TEST_F(CloudUserDatabaseTest, ActivityEventsAreNamedInLowerCaseAndEmptyNamesAreDropped) {
  Enter();
  ASSERT_TRUE(Loaded());
  std::vector<std::string> events;
  platform::Cloud::Analytics().SetSink([&](const platform::AnalyticsEvent& event) { events.push_back(event.name); });
  CloudUserDatabase& database = *CloudUserDatabase::instance;
  database.LogEvent("Sleep", ActivityEventType::ActivityClick);
  database.LogEvent("Bath", ActivityEventType::ActivityAction);
  database.LogEvent("Food", ActivityEventType::TutorialStep);
  database.LogEvent("");
  database.LogEvent("Play", static_cast<ActivityEventType>(9));
  // Events may still be waiting, so they are flushed before the sink is removed. The sink refers
  // to the local list and must not stay set after the test ends. Five calls leave three events:
  // the empty name and the type cast from 9 give none.
  platform::Cloud::Analytics().Flush();
  platform::Cloud::Analytics().SetSink(nullptr);
  EXPECT_EQ(events, (std::vector<std::string>{"activity_sleep_click", "activity_bath_action", "tutorial_step_food"}));
}

}  // namespace
