/*
 * Tests saving and loading a record by file name, looking up packed resources, and what a save
 * leaves behind when the process dies in the middle of it. The last test forks children that save
 * without end, kills each after a short delay and lets the parent check the player file and its
 * backup. Scoped storage gives each test its own place for the files.
 */
#include "data/JSONSerializer.h"

#include "data/PrefStrings.h"
#include "data/UserInfo.h"
#include "platform/json/JsonNode.h"
#include "platform/storage/AtomicFile.h"

#include "support/LogCapture.h"
#include "support/ScopedStorage.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <random>

namespace {

namespace fs = std::filesystem;
using platform::JsonNode;
using testsupport::ReadFile;
using testsupport::WriteFile;

class JSONSerializerTest : public ::testing::Test {
 protected:
  fs::path PlayerFile() const { return JSONSerializer::PathForFilename(PrefStrings::DB_FILENAME); }
  fs::path Backup() const { return platform::AtomicFile::BackupPath(PlayerFile()); }

  testsupport::ScopedStorage storage;
};

TEST_F(JSONSerializerTest, SavesARecordInTheDataFolderAndLoadsItBack) {
  EXPECT_FALSE(JSONSerializer::PathExists(PrefStrings::DB_FILENAME));
  UserInfo record("p", "no_email");
  record.PrepareForWriting();
  ASSERT_TRUE(JSONSerializer::Save(PrefStrings::DB_FILENAME, record));
  EXPECT_EQ(PlayerFile(), storage.DataFolder() / "Woofden_UserDB.json");
  EXPECT_TRUE(JSONSerializer::PathExists(PrefStrings::DB_FILENAME));
  EXPECT_EQ(JsonNode::Parse(JSONSerializer::Load(PrefStrings::DB_FILENAME))["coins"].AsInt(), 1000);
}

TEST_F(JSONSerializerTest, ResourcesAreNamedDataSlashTheFileNameWithoutJson) {
  const auto levels = JSONSerializer::LoadJsonFromResources("Woofden_LevelDB.json");
  ASSERT_TRUE(levels.has_value());
  EXPECT_EQ(*levels, ReadFile(platform::Storage::ResourcesFolder() / "Data" / "Woofden_LevelDB.json"));
  EXPECT_EQ(JSONSerializer::LoadJsonFromResources("Woofden_LevelDB"), levels) << "the suffix is optional";
  // Removing both ".json" parts turns this name into Woofden_LevelDB, the same resource as above.
  EXPECT_EQ(JSONSerializer::LoadJsonFromResources("Woofden_Level.jsonDB.json"), levels) << "every .json goes";
  EXPECT_FALSE(JSONSerializer::LoadJsonFromResources("NoSuchCatalog.json").has_value());
}

// The player's record must survive the game being killed at any instant of a
// save: the file always holds one whole record, and nothing half-written stays.
TEST_F(JSONSerializerTest, KillingTheGameInTheMiddleOfSavesNeverTearsThePlayerFile) {
  UserInfo record("crash-test", "no_email");
  record.PrepareForWriting();
  // One whole record is on the disk before the first kill, so the parent can read a file even if
  // the child dies before it has saved anything.
  ASSERT_TRUE(JSONSerializer::Save(PrefStrings::DB_FILENAME, record));
  const std::string big(4000, 'b');  // a longer record makes a torn write likelier to be seen
  // The fixed seed gives the same series of delays on each run with the same standard library.
  std::mt19937 delays(7);
  constexpr int kKills = 300;
  int lastCoins = -1;
  for (int kill = 0; kill < kKills; ++kill) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child stays in this endless loop until it is killed, so it never returns into the test
    // framework or cleans up the shared folder.
    if (child == 0) {
      UserInfo saving("crash-test", "no_email");
      saving.lastHappinessRewardTime = big;
      for (int i = 0;; ++i) {
        // Coins rise within a child and from one child to the next, so a drop means that an older
        // record returned. Kill 2 at save 5 writes 200005, and the last child starts at 29900000,
        // well within an int.
        saving.coins = kill * 100000 + i;
        saving.PrepareForWriting();
        JSONSerializer::Save(PrefStrings::DB_FILENAME, saving);
      }
    }
    // Between 0 and 3 milliseconds, so the kill can land before the first save, inside one or
    // between two.
    usleep(std::uniform_int_distribution<int>(0, 3000)(delays));
    ::kill(child, SIGKILL);
    // Waiting for the child makes sure it has ended before its files are read, and leaves no
    // zombie behind.
    waitpid(child, nullptr, 0);
    for (const fs::path& path : {PlayerFile(), Backup()}) {
      // Only the backup may be absent, as when a child dies early. The player file has no such
      // excuse.
      if (path == Backup() && !fs::exists(path)) continue;
      const auto parsed = JsonNode::TryParse(ReadFile(path));
      ASSERT_TRUE(parsed && parsed->IsObject()) << path << " torn after kill " << kill;
      ASSERT_EQ((*parsed)["UUID"].AsString(), "crash-test") << path;
    }
    const int coins = JsonNode::Parse(ReadFile(PlayerFile()))["coins"].AsInt();
    // Equal coins are allowed, because a child killed before its first save finishes leaves the
    // previous value.
    EXPECT_GE(coins, lastCoins) << "an older record came back after kill " << kill;
    lastCoins = coins;
  }
  // One undisturbed save must be enough to leave just the record and its backup, whatever the
  // killed children left in the folder.
  ASSERT_TRUE(JSONSerializer::Save(PrefStrings::DB_FILENAME, record));
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(storage.DataFolder())) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Woofden_UserDB.json", "Woofden_UserDB.json.bak"})) << "test pid " << getpid();
}

}  // namespace
