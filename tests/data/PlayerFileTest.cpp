/*
 * Tests how the player's record is read, set aside, backed up and saved. Read sorts the file into
 * kinds and moves away what is not this player's record. Write replaces the file at once and keeps
 * the old one as the backup only if this run knows it to be good. SaveRecord hands its text to a
 * background writer, so a test waits for the writes before it looks at the disk or asks for the
 * outcome. The last tests compare the text from ToJsonText with the document writer's.
 */
#include "data/PlayerFile.h"

#include "platform/core/WallClock.h"
#include "platform/json/JsonNode.h"

#include "support/LogCapture.h"
#include "support/ScopedStorage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <ostream>

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::WriteFile;

constexpr const char* kRecord = R"({"UUID":"pup-1","coins":10})";

class PlayerFileTest : public ::testing::Test {
 protected:
  // The clock stands still so that the stamp in a set-aside name is known, and so that two files
  // can be set aside within the same second.
  PlayerFileTest() { platform::WallClock::Freeze(*platform::DateTime::FromCivil(2026, 12, 22, 10, 0, 0)); }
  ~PlayerFileTest() override { platform::WallClock::UseSystemTime(); }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(storage.DataFolder())) names.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    return names;
  }

  // A record that this run has loaded, as every save needs.
  static UserInfo Loaded(int coins) {
    // Building the record with an id is what makes it one that SaveRecord accepts. A
    // default-constructed UserInfo is refused, as a test below shows.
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

// The parameter comes in beside the fixture, so the same fixture also serves the plain tests that
// have none.
class PlayerFileShapes : public PlayerFileTest, public ::testing::WithParamInterface<Shape> {};

// Whatever is in the way is all that may be left of someone's record: it is
// moved aside byte for byte, never written over, and the backup is not touched.
TEST_P(PlayerFileShapes, AFileThatIsNotThisPlayersRecordIsSetAsideWhole) {
  fs::create_directories(storage.DataFolder());
  // A good backup is laid down first, so the test can show that reading a bad file neither changes
  // it nor makes it unusable.
  WriteFile(PlayerFile::BackupPath(), kRecord);
  WriteFile(PlayerFile::Path(), GetParam().text);
  const PlayerFile::Reading reading = PlayerFile::Read("pup-1");
  EXPECT_EQ(reading.kind, GetParam().kind);
  EXPECT_FALSE(fs::exists(PlayerFile::Path()));
  // The test stops here if nothing was set aside, because the next line opens that path.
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
  // The second text has no UUID at all, and must be accepted as the player's own and left in
  // place.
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
  // This makes a folder at the very path where the record file belongs.
  fs::create_directories(PlayerFile::Path());
  const PlayerFile::Reading reading = PlayerFile::Read("pup-1");
  EXPECT_EQ(reading.kind, PlayerFile::Kind::Missing);
  // The kind alone is Missing, so the description is what tells this case from a file that is
  // absent.
  EXPECT_EQ(PlayerFile::Describe(reading), "is not a file");
  EXPECT_TRUE(fs::is_directory(PlayerFile::Path()));
}

TEST_F(PlayerFileTest, TwoBrokenFilesInOneSecondAreBothKept) {
  fs::create_directories(storage.DataFolder());
  WriteFile(PlayerFile::Path(), "first");
  const fs::path first = PlayerFile::Read("pup-1").setAsideAs;
  WriteFile(PlayerFile::Path(), "second");
  // The clock has not moved since the first file, so both would get the same stamped name. The
  // second must find another one, or it would replace the first.
  const fs::path second = PlayerFile::Read("pup-1").setAsideAs;
  EXPECT_NE(first, second);
  EXPECT_EQ(ReadFile(first), "first");
  EXPECT_EQ(ReadFile(second), "second");
  EXPECT_EQ(first.filename().string(), "Woofden_UserDB.json.broken-20261222-100000");
}

TEST_F(PlayerFileTest, ABackupOfAnotherPlayerOrABrokenOneIsNoBackup) {
  fs::create_directories(storage.DataFolder());
  // These are a whole record with another id, a text cut short, and valid JSON that is not an
  // object.
  for (const std::string& text : {std::string(R"({"UUID":"someone-else"})"), std::string("{"), std::string("[]")}) {
    WriteFile(PlayerFile::BackupPath(), text);
    // Unlike Read on the main file, ReadBackup turns a file down without moving it aside.
    EXPECT_NE(PlayerFile::ReadBackup("pup-1").kind, PlayerFile::Kind::Record) << text;
    EXPECT_EQ(ReadFile(PlayerFile::BackupPath()), text) << "a backup is never moved";
  }
}

// The save path never reads the old file: it keeps it as the backup only when
// this run read it whole or wrote it itself.
TEST_F(PlayerFileTest, OnlyAFileThisRunKnowsToBeGoodBecomesTheBackup) {
  fs::create_directories(storage.DataFolder());
  WriteFile(PlayerFile::Path(), kRecord);
  // The file on the disk was put there by the test and not read through PlayerFile, so it is
  // replaced without becoming the backup.
  ASSERT_TRUE(PlayerFile::Write(R"({"coins":1})"));
  EXPECT_FALSE(fs::exists(PlayerFile::BackupPath())) << "a file never read this run is not known to be good";

  ASSERT_TRUE(PlayerFile::Write(R"({"coins":2})"));
  EXPECT_EQ(ReadFile(PlayerFile::BackupPath()), R"({"coins":1})") << "what this run wrote is good";

  // The text now on the disk is not what this run last wrote. The next write must notice that and
  // leave the earlier backup, coins 1, in place.
  WriteFile(PlayerFile::Path(), "torn by something else");
  ASSERT_TRUE(PlayerFile::Write(R"({"coins":3})"));
  EXPECT_EQ(ReadFile(PlayerFile::BackupPath()), R"({"coins":1})") << "a file changed behind our back is not";

  WriteFile(PlayerFile::Path(), kRecord);
  // Reading the file whole is what makes it known to be good, so the write after it may push coins
  // 1 out of the backup.
  ASSERT_EQ(PlayerFile::Read("pup-1").kind, PlayerFile::Kind::Record);
  ASSERT_TRUE(PlayerFile::Write(R"({"coins":4})"));
  EXPECT_EQ(ReadFile(PlayerFile::BackupPath()), kRecord) << "a file read whole is good";

  // The check must not make this run forget its own last write: coins 4 still becomes the backup
  // when coins 5 is written.
  PlayerFile::CheckBeforeFirstWrite();
  ASSERT_TRUE(PlayerFile::Write(R"({"coins":5})"));
  EXPECT_EQ(ReadFile(PlayerFile::BackupPath()), R"({"coins":4})");
  // Just the record and its backup remain, with no temporary or set-aside files from the writes
  // above.
  EXPECT_EQ(Names(), (std::vector<std::string>{"Woofden_UserDB.json", "Woofden_UserDB.json.bak"}));
}

TEST_F(PlayerFileTest, ARecordWithRepairedValuesNeverPushesTheLastGoodOneOutOfTheBackup) {
  UserInfo good = Loaded(10);
  // The first save puts the record on the disk and the second moves it into the backup. The wait
  // inside the loop keeps the two from being folded into one write.
  for (int save = 0; save < 2; ++save) {
    ASSERT_TRUE(PlayerFile::SaveRecord(good));
    PlayerFile::WaitForWrites();
  }
  UserInfo repaired = Loaded(0);
  // A name in this list marks the record as repaired, which is what keeps its files out of the
  // backup.
  repaired.repairedOnLoad = {"coins"};
  // The first of these saves may still back up the good file, since that is what it replaces. The
  // second and third replace files with repaired values, and those must not become the backup.
  for (int save = 0; save < 3; ++save) {
    ASSERT_TRUE(PlayerFile::SaveRecord(repaired));
    PlayerFile::WaitForWrites();
  }
  EXPECT_NE(ReadFile(PlayerFile::BackupPath()).find("\"coins\":10"), std::string::npos);
  EXPECT_EQ(platform::JsonNode::Parse(ReadFile(PlayerFile::Path()))["coins"].AsInt(), 0);
}

TEST_F(PlayerFileTest, ARecordThisRunNeverLoadedOrMadeIsNeverSaved) {
  fs::create_directories(storage.DataFolder());
  WriteFile(PlayerFile::Path(), kRecord);
  // This record was neither loaded nor built with an id, so saving it would put blank values over
  // a real player's file.
  UserInfo empty;
  testsupport::LogCapture log;
  // A null result means that no text was made, so a caller has nothing to pass on either.
  EXPECT_EQ(PlayerFile::SaveRecord(empty), nullptr);
  PlayerFile::WaitForWrites();
  EXPECT_TRUE(log.Contains("Not saving the player record"));
  EXPECT_EQ(ReadFile(PlayerFile::Path()), kRecord);
}

TEST_F(PlayerFileTest, EverySaveCountsAndChangesAreSeenAgainstTheLastSave) {
  UserInfo record = Loaded(10);
  // With no save made yet there is nothing to compare with, so the record counts as changed.
  EXPECT_TRUE(PlayerFile::HasUnsavedChanges(record));
  const auto first = PlayerFile::SaveRecord(record);
  ASSERT_NE(first, nullptr);
  // SaveRecord returns before the file is written, so the disk can be compared with the returned
  // text only after this wait.
  PlayerFile::WaitForWrites();
  EXPECT_EQ(*first, ReadFile(PlayerFile::Path())) << "the text returned is the text written";
  EXPECT_EQ(platform::JsonNode::Parse(*first)["saveCount"].AsInt(), 1);
  EXPECT_FALSE(PlayerFile::HasUnsavedChanges(record));
  // One changed value is enough to differ from the last saved state, and saving it raises the
  // count from 1 to 2.
  record.coins = 11;
  EXPECT_TRUE(PlayerFile::HasUnsavedChanges(record));
  PlayerFile::SaveRecord(record);
  PlayerFile::WaitForWrites();
  EXPECT_EQ(platform::JsonNode::Parse(ReadFile(PlayerFile::Path()))["saveCount"].AsInt(), 2);
}

TEST_F(PlayerFileTest, AWriteThatFailsSaysWhyAndLeavesTheRecordUnsaved) {
  UserInfo record = Loaded(10);
  // A folder in the place of the file makes the write fail on the disk, while making the text
  // still works.
  fs::create_directories(PlayerFile::Path());
  ASSERT_NE(PlayerFile::SaveRecord(record), nullptr) << "the text still goes to the cloud";
  PlayerFile::WaitForWrites();
  // The failure happens in the background, so SaveRecord cannot report it. It is picked up here
  // after the wait, and taking it also clears it.
  const auto failed = PlayerFile::TakeSaveOutcome();
  ASSERT_TRUE(failed.has_value());
  EXPECT_FALSE(failed->ok);
  EXPECT_FALSE(failed->reason.empty());
  EXPECT_FALSE(PlayerFile::TakeSaveOutcome().has_value()) << "told once";
  // A failed write must not be remembered as the last save, or the change would be taken for
  // stored and lost.
  EXPECT_TRUE(PlayerFile::HasUnsavedChanges(record)) << "so the next save tries again";
  // The folder is empty, so a plain remove clears it and the next save can succeed.
  fs::remove(PlayerFile::Path());
  PlayerFile::SaveRecord(record);
  PlayerFile::WaitForWrites();
  const auto saved = PlayerFile::TakeSaveOutcome();
  ASSERT_TRUE(saved.has_value());
  EXPECT_TRUE(saved->ok);
  EXPECT_FALSE(PlayerFile::HasUnsavedChanges(record));
}

// The main thread only hands the text over: many saves in a burst reach the
// disk in order, the newest last, and a read waits for them.
TEST_F(PlayerFileTest, ABurstOfSavesEndsWithTheNewestOnTheDisk) {
  UserInfo record = Loaded(0);
  // A record already on the disk: however many saves of the burst the writer
  // folds into the newest, the write it makes keeps that one as the backup.
  PlayerFile::SaveRecord(record);
  PlayerFile::WaitForWrites();
  // There is no wait in this loop, so saves pile up faster than they may reach the disk and the
  // writer is free to skip to the newest.
  for (int coins = 1; coins <= 200; ++coins) {
    record.coins = coins;
    PlayerFile::SaveRecord(record);
  }
  // Read is called without WaitForWrites on purpose: it has to wait for the pending saves by
  // itself, or it could return an older record.
  const PlayerFile::Reading reading = PlayerFile::Read("pup-1");
  ASSERT_EQ(reading.kind, PlayerFile::Kind::Record);
  EXPECT_EQ(reading.json["coins"].AsInt(), 200);
  // One save before the burst and 200 in it make 201. The count rises with each SaveRecord, even
  // when several share one write.
  EXPECT_EQ(reading.json["saveCount"].AsInt(), 201);
  EXPECT_NE(ReadFile(PlayerFile::BackupPath()), "") << "each write kept the one before as the backup";
}

// A text written by the fast writer is byte for byte what the document writer
// gives, whatever the record holds: stored files and the cloud rely on it.
TEST(PlayerRecordText, IsTheDocumentsTextByteForByte) {
  // The fields hold what a JSON writer can get wrong: quotes, a backslash, tabs and newlines, a
  // control character, UTF-8 beyond ASCII, a byte that is not valid UTF-8, and the ends of the int
  // range.
  UserInfo record("pup \"1\"", "caf\xc3\xa9@example.org");
  record.lastSelectedRoom = "tab\tnew\nline\\";
  record.lastHappinessRewardTime = "broken \xff utf-8";
  record.coins = std::numeric_limits<int>::min();
  record.bucks = std::numeric_limits<int>::max();
  // This is 2 to the power of 53, the point up to which a double holds every whole number exactly.
  record.saveCount = 9007199254740992LL;
  record.selectedPets = {"Pug", "\x01control"};
  record.unlockedAssetIDs = {};
  record.isAtIdleActivity = true;
  // The values range from zero to very small and very large, so that both writers must agree on
  // rounding and on when to use an exponent.
  for (const float fill : {0.0f, 0.1f, 0.0001f, 1e-5f, 1.0f, 0.333333f, 1e30f}) {
    // to_string prints six decimals, which keeps the keys apart: 0.0001 gives "0.000100" and 1e-5
    // gives "0.000010".
    const std::string id = "Food " + std::to_string(fill);
    record.foodInventoryDictionary[id] = {.id = id, .iconURL = "", .icon = nullptr, .count = -3, .layoutIndex = 2,
                                          .xp = 7, .progressFillAmount = fill};
  }
  record.activityProgressDictionary["Sleep"] = ActivityProgress("Sleep");
  record.activityProgressDictionary["Sleep"].lastProgressFillAmount = 0.98f;
  // The fast text is taken before PrepareForWriting, so it has to come straight from the
  // dictionaries. The document is built after it and needs the lists filled.
  const std::string fast = record.ToJsonText();
  EXPECT_EQ(record.foodInventoryList->size(), 0u) << "the fast text needs no lists";
  record.PrepareForWriting();
  EXPECT_EQ(fast, platform::JsonText(record.ToJson()));
  // A default-constructed record covers the empty lists and texts. SaveRecord would refuse it, but
  // both writers can still turn it into text.
  UserInfo empty;
  empty.PrepareForWriting();
  EXPECT_EQ(empty.ToJsonText(), platform::JsonText(empty.ToJson()));
}

// Food served on the table is still the player's: the fast text counts it back into its stacks too.
TEST(PlayerRecordText, CountsTheFoodOutOfItsStacksAsTheDocumentDoes) {
  UserInfo record("pup-1", "no_email");
  record.foodInventoryDictionary["Bone"] = {.id = "Bone", .iconURL = "", .icon = nullptr, .count = 2, .layoutIndex = 0,
                                            .xp = 5, .progressFillAmount = 0.1f};
  // The hook reports food that is out of its stacks. Bone has a stack to go back to, while Kibble
  // has none and needs a new one.
  UserInfo::foodOutOfStacks = [] {
    return std::vector<UserInfo::FoodInventory>{
        {.id = "Bone", .iconURL = "", .icon = nullptr, .count = 1, .layoutIndex = 0, .xp = 5, .progressFillAmount = 0.1f},
        {.id = "Kibble", .iconURL = "", .icon = nullptr, .count = 1, .layoutIndex = 0, .xp = 3, .progressFillAmount = 0.2f}};
  };
  const std::string fast = record.ToJsonText();
  record.PrepareForWriting();
  EXPECT_EQ(fast, platform::JsonText(record.ToJson()));
  // The hook is static and would otherwise stay set for the tests that follow. It is cleared only
  // after both texts have been made, since both must count the same food.
  UserInfo::foodOutOfStacks = nullptr;
  const auto stacks = platform::JsonNode::Parse(fast)["foodInventoryList"].Elements();
  ASSERT_EQ(stacks.size(), 2u);
  // Two in the stack and one on the table make 3. Kibble is the second stack.
  EXPECT_EQ(stacks[0]["count"].AsInt(), 3);
  EXPECT_EQ(record.foodInventoryDictionary.at("Bone").count, 2) << "the live stacks stay as they are";
}

}  // namespace
