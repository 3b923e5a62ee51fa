#include "data/PlayerFile.h"

#include "platform/core/WallClock.h"
#include "platform/json/JsonNode.h"

#include "support/LogCapture.h"
#include "support/ScopedStorage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::WriteFile;

constexpr const char* kRecord = R"({"UUID":"pup-1","coins":10})";

class PlayerFileTest : public ::testing::Test {
 protected:
  PlayerFileTest() { platform::WallClock::Freeze(*platform::DateTime::FromCivil(2026, 12, 22, 10, 0, 0)); }
  ~PlayerFileTest() override { platform::WallClock::UseSystemTime(); }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(storage.DataFolder())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // A record that this run has loaded, as every save needs.
  static UserInfo Loaded(int coins) {
    UserInfo record("pup-1", "no_email");
    record.coins = coins;
    return record;
  }

  testsupport::ScopedStorage storage;
};

struct Shape {
  const char* name;
  std::string text;
  PlayerFile::Kind kind;
};

void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }

class PlayerFileShapes : public PlayerFileTest, public ::testing::WithParamInterface<Shape> {};

// Whatever is in the way is all that may be left of someone's record: it is
// moved aside byte for byte, never written over, and the backup is not touched.
TEST_P(PlayerFileShapes, AFileThatIsNotThisPlayersRecordIsSetAsideWhole) {
  fs::create_directories(storage.DataFolder());
  WriteFile(PlayerFile::BackupPath(), kRecord);
  WriteFile(PlayerFile::Path(), GetParam().text);
  const PlayerFile::Reading reading = PlayerFile::Read("pup-1");
  EXPECT_EQ(reading.kind, GetParam().kind);
  EXPECT_FALSE(fs::exists(PlayerFile::Path()));
  ASSERT_FALSE(reading.setAsideAs.empty());
  EXPECT_EQ(ReadFile(reading.setAsideAs), GetParam().text);
  EXPECT_EQ(reading.setAsideAs.parent_path(), storage.DataFolder());
  EXPECT_EQ(ReadFile(PlayerFile::BackupPath()), kRecord);
  EXPECT_EQ(PlayerFile::ReadBackup("pup-1").kind, PlayerFile::Kind::Record);
}

INSTANTIATE_TEST_SUITE_P(
    PlayerFile, PlayerFileShapes,
    ::testing::Values(Shape{"Truncated", R"({"UUID":"pup-1","coi)", PlayerFile::Kind::Broken},
                      Shape{"Empty", "", PlayerFile::Kind::Broken},
                      Shape{"NotJson", "Woof!", PlayerFile::Kind::Broken},
                      Shape{"AnArray", "[1,2,3]", PlayerFile::Kind::Broken},
                      Shape{"AString", "\"pup-1\"", PlayerFile::Kind::Broken},
                      Shape{"AnotherPlayers", R"({"UUID":"someone-else","coins":99})", PlayerFile::Kind::Foreign}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerFileTest, ThePlayersOwnRecordStaysWhereItIs) {
  fs::create_directories(storage.DataFolder());
  for (const std::string& text : {std::string(kRecord), std::string(R"({"coins":3})")}) {
    WriteFile(PlayerFile::Path(), text);
    const PlayerFile::Reading reading = PlayerFile::Read("pup-1");
    EXPECT_EQ(reading.kind, PlayerFile::Kind::Record) << text << ": a record without an id is nobody else's";
    EXPECT_EQ(reading.text, text);
    EXPECT_EQ(ReadFile(PlayerFile::Path()), text);
  }
  EXPECT_EQ(PlayerFile::Read("").kind, PlayerFile::Kind::Record) << "an unknown player takes any record";
}

TEST_F(PlayerFileTest, AFolderWhereTheFileBelongsIsLeftAloneAndReadsAsMissing) {
  fs::create_directories(PlayerFile::Path());
  const PlayerFile::Reading reading = PlayerFile::Read("pup-1");
  EXPECT_EQ(reading.kind, PlayerFile::Kind::Missing);
  EXPECT_EQ(PlayerFile::Describe(reading), "is not a file");
  EXPECT_TRUE(fs::is_directory(PlayerFile::Path()));
}

TEST_F(PlayerFileTest, TwoBrokenFilesInOneSecondAreBothKept) {
  fs::create_directories(storage.DataFolder());
  WriteFile(PlayerFile::Path(), "first");
  const fs::path first = PlayerFile::Read("pup-1").setAsideAs;
  WriteFile(PlayerFile::Path(), "second");
  const fs::path second = PlayerFile::Read("pup-1").setAsideAs;
  EXPECT_NE(first, second);
  EXPECT_EQ(ReadFile(first), "first");
  EXPECT_EQ(ReadFile(second), "second");
  EXPECT_EQ(first.filename().string(), "Woofden_UserDB.json.broken-20261222-100000");
}

TEST_F(PlayerFileTest, ABackupOfAnotherPlayerOrABrokenOneIsNoBackup) {
  fs::create_directories(storage.DataFolder());
  for (const std::string& text : {std::string(R"({"UUID":"someone-else"})"), std::string("{"), std::string("[]")}) {
    WriteFile(PlayerFile::BackupPath(), text);
    EXPECT_NE(PlayerFile::ReadBackup("pup-1").kind, PlayerFile::Kind::Record) << text;
    EXPECT_EQ(ReadFile(PlayerFile::BackupPath()), text) << "a backup is never moved";
  }
}

// The save path never reads the old file: it keeps it as the backup only when
// this run read it whole or wrote it itself.
TEST_F(PlayerFileTest, OnlyAFileThisRunKnowsToBeGoodBecomesTheBackup) {
  fs::create_directories(storage.DataFolder());
  WriteFile(PlayerFile::Path(), kRecord);
  ASSERT_TRUE(PlayerFile::Write(R"({"coins":1})"));
  EXPECT_FALSE(fs::exists(PlayerFile::BackupPath())) << "a file never read this run is not known to be good";

  ASSERT_TRUE(PlayerFile::Write(R"({"coins":2})"));
  EXPECT_EQ(ReadFile(PlayerFile::BackupPath()), R"({"coins":1})") << "what this run wrote is good";

  WriteFile(PlayerFile::Path(), "torn by something else");
  ASSERT_TRUE(PlayerFile::Write(R"({"coins":3})"));
  EXPECT_EQ(ReadFile(PlayerFile::BackupPath()), R"({"coins":1})") << "a file changed behind our back is not";

  WriteFile(PlayerFile::Path(), kRecord);
  ASSERT_EQ(PlayerFile::Read("pup-1").kind, PlayerFile::Kind::Record);
  ASSERT_TRUE(PlayerFile::Write(R"({"coins":4})"));
  EXPECT_EQ(ReadFile(PlayerFile::BackupPath()), kRecord) << "a file read whole is good";

  PlayerFile::CheckBeforeFirstWrite();
  ASSERT_TRUE(PlayerFile::Write(R"({"coins":5})"));
  EXPECT_EQ(ReadFile(PlayerFile::BackupPath()), R"({"coins":4})");
  EXPECT_EQ(Names(), (std::vector<std::string>{"Woofden_UserDB.json", "Woofden_UserDB.json.bak"}));
}

TEST_F(PlayerFileTest, ARecordWithRepairedValuesNeverPushesTheLastGoodOneOutOfTheBackup) {
  UserInfo good = Loaded(10);
  ASSERT_TRUE(PlayerFile::SaveRecord(good));
  ASSERT_TRUE(PlayerFile::SaveRecord(good));
  const std::string lastGood = ReadFile(PlayerFile::Path());
  UserInfo repaired = Loaded(0);
  repaired.repairedOnLoad = {"coins"};
  for (int save = 0; save < 3; ++save) ASSERT_TRUE(PlayerFile::SaveRecord(repaired));
  EXPECT_NE(ReadFile(PlayerFile::BackupPath()).find("\"coins\":10"), std::string::npos);
  EXPECT_EQ(platform::JsonNode::Parse(ReadFile(PlayerFile::Path()))["coins"].AsInt(), 0);
}

TEST_F(PlayerFileTest, ARecordThisRunNeverLoadedOrMadeIsNeverSaved) {
  fs::create_directories(storage.DataFolder());
  WriteFile(PlayerFile::Path(), kRecord);
  UserInfo empty;
  testsupport::LogCapture log;
  EXPECT_FALSE(PlayerFile::SaveRecord(empty).has_value());
  EXPECT_TRUE(log.Contains("Not saving the player record"));
  EXPECT_EQ(ReadFile(PlayerFile::Path()), kRecord);
}

TEST_F(PlayerFileTest, EverySaveCountsAndChangesAreSeenAgainstTheLastWrite) {
  UserInfo record = Loaded(10);
  EXPECT_TRUE(PlayerFile::HasUnsavedChanges(record));
  const auto first = PlayerFile::SaveRecord(record);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(*first, ReadFile(PlayerFile::Path())) << "the text returned is the text written";
  EXPECT_EQ(platform::JsonNode::Parse(*first)["saveCount"].AsInt(), 1);
  EXPECT_FALSE(PlayerFile::HasUnsavedChanges(record));
  record.coins = 11;
  EXPECT_TRUE(PlayerFile::HasUnsavedChanges(record));
  PlayerFile::SaveRecord(record);
  EXPECT_EQ(platform::JsonNode::Parse(ReadFile(PlayerFile::Path()))["saveCount"].AsInt(), 2);
}

TEST_F(PlayerFileTest, AWriteThatFailsSaysWhyAndLeavesTheRecordUnsaved) {
  UserInfo record = Loaded(10);
  fs::create_directories(PlayerFile::Path());
  platform::AtomicFile::WriteResult written;
  ASSERT_TRUE(PlayerFile::SaveRecord(record, &written).has_value()) << "the text still goes to the cloud";
  EXPECT_FALSE(written);
  EXPECT_FALSE(written.reason.empty());
  EXPECT_TRUE(PlayerFile::HasUnsavedChanges(record)) << "so the next save tries again";
  fs::remove(PlayerFile::Path());
  PlayerFile::SaveRecord(record, &written);
  EXPECT_TRUE(written);
  EXPECT_FALSE(PlayerFile::HasUnsavedChanges(record));
}

}  // namespace
