// The player's record against everything that can go wrong around it: broken
// player files with and without a backup and a cloud copy, a cloud that is
// down, a disk that cannot be written, quitting at awkward moments, another
// player's file, damaged values, and the two copies disagreeing. The hosted
// cloud is the loopback fake; nothing here needs a real network.

#include "FakeHostedDatabase.h"
#include "GameHarness.h"
#include "TestHttpServer.h"

#include "data/PlayerFile.h"
#include "data/PrefStrings.h"
#include "data/UserInfo.h"
#include "platform/cloud/NodePath.h"
#include "platform/device/Device.h"
#include "platform/json/JsonNode.h"
#include "platform/prefs/Prefs.h"
#include "puppy/PlayerController.h"
#include "startup/CloudUserDatabase.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::JsonNode;
using platform::Prefs;
using webtest::HttpRequest;
using webtest::TestHttpServer;

constexpr const char* kBase = "/db";
constexpr const char* kPlayer = "returning-player";

// The id is escaped as the game's own cloud path is, so a test and the game name the same node:
// "returning-player" becomes "/db/Users/returning-player.json".
std::string NodeTarget(const std::string& id) {
  return std::string(kBase) + "/Users/" + platform::NodePath::EscapeSegment(id) + ".json";
}

// A record as the game writes it, with the members these tests look at.
std::string Record(int coins, long long saves = 0, const std::string& id = kPlayer) {
  // The tests compare whole files and nodes with a second call of this function, so equal
  // arguments have to give equal text. Coins mark which copy was loaded, and saveCount marks which
  // copy is newer.
  platform::JsonWriter record = GameHarness::PackedRecord();
  record["UUID"] = id;
  record["email"] = "no_email";
  record["coins"] = coins;
  record["saveCount"] = saves;
  return platform::JsonText(record);
}

int CoinsIn(const std::string& text) { return JsonNode::Parse(text)["coins"].AsInt(); }

// Holds one game, its data folder and its loopback cloud for a single test. Files and nodes are
// put in place before the game starts; afterwards the tests compare the disk, the cloud node and
// the live UserInfo with each other.
class PlayerRecord : public ::testing::Test {
 protected:
  // Keeps HTTP clients that honour this variable, such as libcurl, from sending loopback requests
  // to a proxy set in the environment.
  static void SetUpTestSuite() { ::setenv("no_proxy", "127.0.0.1", 1); }

  PlayerRecord() {
    game.SetCloudLimits({});
    // The folder has to exist before the game starts, because the tests place player files and
    // backups in it first.
    fs::create_directories(Data());
  }
  // The body of a destructor runs before the members are destroyed, so the blocking folder is gone
  // by the time the harness goes down, even when a test stopped at a failed ASSERT.
  ~PlayerRecord() override { UnblockWrites(); }

  fs::path Data() const { return game.Dir() / "data"; }
  fs::path File() const { return Data() / PrefStrings::DB_FILENAME; }
  fs::path Backup() const { return Data() / (std::string(PrefStrings::DB_FILENAME) + ".bak"); }
  void WriteFile(const std::string& text) const { testsupport::WriteFile(File(), text); }
  void WriteBackup(const std::string& text) const { testsupport::WriteFile(Backup(), text); }
  // What is on the disk once the saves handed over so far have reached it.
  std::string FileText() const {
    PlayerFile::WaitForWrites();
    // A missing file reads as "(none)", which keeps it apart from a file that exists and is empty.
    return fs::exists(File()) ? testsupport::ReadFile(File()) : std::string("(none)");
  }
  std::string BackupText() const {
    PlayerFile::WaitForWrites();
    return testsupport::ReadFile(Backup());
  }

  std::optional<std::string> Node(const std::string& id = kPlayer) const { return database.Node(NodeTarget(id)); }
  void PutNode(const std::string& text, const std::string& id = kPlayer) { database.Put(NodeTarget(id), text); }
  // Counts uploads by method, whatever the answer was, so a refused PUT counts too. Zero means
  // that no write was attempted.
  std::size_t Puts() const {
    std::size_t puts = 0;
    for (const HttpRequest& request : server.Requests()) puts += request.method == "PUT" ? 1 : 0;
    return puts;
  }

  // The files a load moved out of the way, by name.
  std::vector<fs::path> SetAside() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(Data())) {
      const std::string name = entry.path().filename().string();
      // The dot after the file name leaves out the player file itself, and the ".bak" test leaves
      // out the backup. The folder made by BlockWrites starts with a dot and so does not match
      // either.
      if (name.starts_with(std::string(PrefStrings::DB_FILENAME) + ".") && !name.ends_with(".bak")) {
        found.push_back(entry.path());
      }
    }
    return found;
  }

  // The id is stored after Start but before RunUntilScene steps the frames, so the loading scene
  // takes the way of a known player. Without it the start would go by the device id.
  void EnterHome() {
    game.Start();
    Prefs::SetString(PrefStrings::PlayerUUID, kPlayer);
    ASSERT_TRUE(game.RunUntilScene(PrefStrings::MainScene));
  }
  // The instance is tested first because it does not exist until the home scene has made it; until
  // then the condition is simply not met yet.
  bool Loaded() {
    return game.RunUntil([] { return CloudUserDatabase::instance && CloudUserDatabase::instance->userDBLoaded; });
  }
  bool AlertTitled(const std::string& title) {
    return game.RunUntil([&] { return game.ShownAlertTitle() == title; });
  }
  // The upload call hands the record over and one frame is stepped. The disk and the network may
  // still be busy afterwards, which is why checks go through FileText, which waits, or CloudHolds,
  // which polls.
  void Save() {
    CloudUserDatabase::instance->UploadUserStatToCloudDB();
    game.Step();
  }
  // The node is tested before it is read, since dereferencing an empty optional is undefined when
  // nothing has been stored yet.
  bool CloudHolds(int coins) {
    return game.RunUntil([&] { return Node() && CoinsIn(*Node()) == coins; });
  }

  // The disk as full: the save's temporary file cannot be made, while the
  // player file itself stays as it is.
  void BlockWrites() {
    // This has to match the name the save gives its temporary file, here with process id 123 a
    // leading dot, the file name, then ".123.tmp". If that naming changes, this must change with
    // it, or the disk is no longer blocked.
    blocker = Data() / ("." + std::string(PrefStrings::DB_FILENAME) + "." + std::to_string(::getpid()) + ".tmp");
    // A folder cannot be opened as a file for writing, and the inner "full" keeps it from being
    // removed as an empty one.
    fs::create_directories(blocker / "full");
  }
  void UnblockWrites() {
    // The path is cleared after removal, so a test may unblock early and the destructor's second
    // call does nothing.
    if (!blocker.empty()) fs::remove_all(blocker);
    blocker.clear();
  }

  // The order of these members matters: the server's handler uses the database, and the game's
  // settings ask the server for its address. Members are destroyed in reverse, so the game goes
  // first and the database outlives the server that calls it.
  FakeHostedDatabase database;
  TestHttpServer server{[this](const HttpRequest& request) { return database.Handle(request); }};
  GameHarness game{[this](Settings& s) { s.cloudUrl = server.Url(kBase); }};
  fs::path blocker;
};

// One damaged player file together with the other copies that exist beside it. The two flags
// decide what the load can fall back on.
struct BrokenFile {
  std::string name;
  std::string text;
  std::string problem;  // in the log line that sets the file aside
  bool backup;
  bool cloud;
};

// GoogleTest finds this by argument lookup and prints the short name instead of the bytes of the
// struct.
void PrintTo(const BrokenFile& c, std::ostream* out) { *out << c.name; }

// Crosses five shapes with both flags, 5 x 2 x 2 = 20 cases. The flags in the table are
// overwritten in the loops, and the name gets a suffix such as "Truncated_Backup_NoCloud", because
// test names within a suite must differ.
std::vector<BrokenFile> BrokenFiles() {
  const std::vector<BrokenFile> shapes = {
      {"Truncated", R"({"UUID":"returning-player","coins":12)", "is not JSON", false, false},
      {"Empty", "", "is empty", false, false},
      {"NotJson", "Woof woof", "is not JSON", false, false},
      {"AnArray", "[1,2,3]", "not a player record", false, false},
      {"AString", "\"returning-player\"", "not a player record", false, false},
  };
  std::vector<BrokenFile> cases;
  for (const BrokenFile& shape : shapes) {
    for (const bool backup : {false, true}) {
      for (const bool cloud : {false, true}) {
        BrokenFile c = shape;
        c.backup = backup;
        c.cloud = cloud;
        c.name += std::string(backup ? "_Backup" : "_NoBackup") + (cloud ? "_Cloud" : "_NoCloud");
        cases.push_back(c);
      }
    }
  }
  return cases;
}

class BrokenPlayerFile : public PlayerRecord, public ::testing::WithParamInterface<BrokenFile> {};

// The broken file is kept aside whole; the backup, then the cloud copy, take
// its place; with neither the player is asked, and nothing is written.
TEST_P(BrokenPlayerFile, IsSetAsideAndTheRecordComesBackOrThePlayerIsAsked) {
  const BrokenFile& c = GetParam();
  WriteFile(c.text);
  // The backup holds 11 coins and the cloud 4242, so the loaded balance shows which copy was
  // taken.
  if (c.backup) WriteBackup(Record(11));
  if (c.cloud) PutNode(Record(4242));
  testsupport::LogCapture log;
  EnterHome();
  const bool restorable = c.backup || c.cloud;
  ASSERT_TRUE(restorable ? Loaded() : AlertTitled("No Saved Game Found"));

  const auto aside = SetAside();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(testsupport::ReadFile(aside[0]), c.text) << "set aside byte for byte";
  EXPECT_TRUE(log.Contains(c.problem)) << "the log says what was wrong";
  if (restorable) {
    // With both copies present 11 is expected: the backup goes before the cloud.
    const int expected = c.backup ? 11 : 4242;
    EXPECT_EQ(UserInfo::Instance().coins, expected);
    EXPECT_EQ(FileText(), c.backup ? Record(11) : Record(4242)) << "the restore is on disk";
  } else {
    EXPECT_NE(game.ShownAlertText().find("Your player file is damaged"), std::string::npos) << game.ShownAlertText();
    // The alert has to name the file that was set aside, so the player can find it.
    EXPECT_NE(game.ShownAlertText().find(aside[0].filename().string()), std::string::npos) << game.ShownAlertText();
    EXPECT_FALSE(CloudUserDatabase::instance->userDBLoaded);
    EXPECT_FALSE(fs::exists(File())) << "no empty record is written";
  }
  EXPECT_EQ(Puts(), 0u) << "nothing is sent before the player plays";
  // The node must be as the test left it: the same text if there was one, and still absent if
  // there was none.
  EXPECT_EQ(Node(), c.cloud ? std::optional(Record(4242)) : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(PlayerRecord, BrokenPlayerFile, ::testing::ValuesIn(BrokenFiles()),
                         [](const auto& info) { return info.param.name; });

TEST_F(PlayerRecord, WithNothingAnywhereYesLooksAgainNoStartsAfreshAndClosingAsksAgain) {
  EnterHome();
  ASSERT_TRUE(AlertTitled("No Saved Game Found"));
  EXPECT_NE(game.ShownAlertText().find("is missing"), std::string::npos) << game.ShownAlertText();
  ASSERT_TRUE(game.Click("CloseButton"));
  ASSERT_TRUE(AlertTitled("No Saved Game Found")) << "closing is no answer";
  EXPECT_FALSE(fs::exists(File()));

  PutNode(Record(77));  // the record turns up, say the network drive came back
  ASSERT_TRUE(game.Click("YesButton"));
  ASSERT_TRUE(Loaded());
  EXPECT_EQ(UserInfo::Instance().coins, 77);
}

TEST_F(PlayerRecord, WithNothingAnywhereNoStartsANewGameUnderThePlayersOwnId) {
  EnterHome();
  ASSERT_TRUE(AlertTitled("No Saved Game Found"));
  ASSERT_TRUE(game.Click("NoButton"));
  ASSERT_TRUE(Loaded());
  EXPECT_EQ(UserInfo::Instance().UUID, kPlayer);
  // 1000 coins is the balance of a new game, so nothing was carried over from elsewhere.
  EXPECT_EQ(UserInfo::Instance().coins, 1000);
  EXPECT_EQ(JsonNode::Parse(FileText())["UUID"].AsString(), kPlayer);
  EXPECT_TRUE(game.RunUntil([] { return PlayerController::instance.get() != nullptr; })) << "the home goes on";
}

TEST_F(PlayerRecord, ACloudThatIsDownWithNoFileTellsItsCauseAndEveryOkOrCloseTriesAgain) {
  PutNode(Record(4242));
  database.FailReads({.status = 503, .body = "later"});
  EnterHome();
  for (const char* button : {"OkButton", "CloseButton"}) {
    ASSERT_TRUE(AlertTitled("Could Not Load Your Game")) << button;
    EXPECT_NE(game.ShownAlertText().find("HTTP 503"), std::string::npos) << game.ShownAlertText();
    EXPECT_FALSE(fs::exists(File()));
    // The count is taken before the click, so a higher one proves a new request; the alert alone
    // could still be the one from the attempt before.
    const std::size_t asked = database.Handled();
    ASSERT_TRUE(game.Click(button));
    ASSERT_TRUE(game.RunUntil([&] { return database.Handled() > asked; })) << button << " asks again";
  }
  database.Heal();
  // The last retry was already answered with 503 before the database healed, so one more alert is
  // due, and the OK on that one gets through.
  ASSERT_TRUE(AlertTitled("Could Not Load Your Game"));
  ASSERT_TRUE(game.Click("OkButton"));
  ASSERT_TRUE(Loaded());
  EXPECT_EQ(UserInfo::Instance().coins, 4242);
  EXPECT_EQ(FileText(), Record(4242));
}

TEST_F(PlayerRecord, AReturningPlayerWhoQuitsOnTheLoadingScreenChangesNothing) {
  // File and cloud agree here, so any change found after quitting comes from the quit itself.
  WriteFile(Record(500, 4));
  PutNode(Record(500, 4));
  game.Start();
  Prefs::SetString(PrefStrings::PlayerUUID, kPlayer);
  game.Step();
  ASSERT_EQ(game.ActiveScene(), "LoadingScene");
  game.Quit();
  EXPECT_EQ(FileText(), Record(500, 4));
  EXPECT_FALSE(fs::exists(Backup()));
  EXPECT_EQ(Puts(), 0u);
}

TEST_F(PlayerRecord, ANewPlayerWhoQuitsOnTheLoadingScreenLeavesNoRecord) {
  game.settings().offline = true;
  game.Start();
  ASSERT_TRUE(AlertTitled("No Internet Connection!"));
  game.Quit();
  EXPECT_FALSE(fs::exists(File()));
  EXPECT_TRUE(server.Requests().empty());
}

// The home's first frame, before its load has run: the live record is still
// the empty one of the start-up, and closing the home must not write it.
TEST_F(PlayerRecord, QuittingInTheHomesFirstFrameAfterYesKeepsThePreviousDataWhole) {
  // The record carries the device id because no player id is stored yet, and the start then looks
  // under the device's own node.
  const std::string previous = Record(4321, 9, GameHarness::kDeviceId);
  PutNode(previous, GameHarness::kDeviceId);
  game.Start();
  ASSERT_TRUE(AlertTitled("Alert!"));
  ASSERT_TRUE(game.Click("YesButton"));
  ASSERT_TRUE(game.RunUntilScene(PrefStrings::MainScene));
  game.Quit();
  EXPECT_EQ(FileText(), previous);
  EXPECT_EQ(Node(GameHarness::kDeviceId), previous);
  EXPECT_EQ(Puts(), 0u);
  game.Start();
  // No question is answered on this second start; it goes to the home by itself, with the record
  // that Yes left behind.
  ASSERT_TRUE(game.RunUntilScene(PrefStrings::MainScene));
  ASSERT_TRUE(Loaded());
  EXPECT_EQ(UserInfo::Instance().coins, 4321);
}

TEST_F(PlayerRecord, QuittingWhileTheHomeWaitsForTheCloudWritesNothing) {
  database.FailReads({.status = 503});
  EnterHome();
  ASSERT_TRUE(AlertTitled("Could Not Load Your Game"));
  game.Quit();
  EXPECT_FALSE(fs::exists(File()));
  EXPECT_EQ(Puts(), 0u);
}

// Another player's record in the file is kept aside, never loaded, never sent
// over the signed-in player's node.
TEST_F(PlayerRecord, ASignedInPlayerGetsTheirOwnCloudRecordAndTheOtherFileStaysAside) {
  // The other player's file was saved 30 times and the cloud record 2 times. The owner is what
  // decides, so the higher count does not help the file.
  const std::string others = Record(99, 30, "someone-else");
  WriteFile(others);
  PutNode(Record(4242, 2, "cloud-user"), "cloud-user");
  // The part before the colon becomes the player id and the part after it the email.
  game.settings().signedInUser = "cloud-user:pup@example.org";
  game.Start();
  ASSERT_TRUE(game.RunUntilScene(PrefStrings::MainScene));
  ASSERT_TRUE(Loaded());
  EXPECT_EQ(UserInfo::Instance().UUID, "cloud-user");
  EXPECT_EQ(UserInfo::Instance().coins, 4242);
  const auto aside = SetAside();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(testsupport::ReadFile(aside[0]), others);
  Save();
  ASSERT_TRUE(game.RunUntil([&] { return Puts() == 1; }));
  EXPECT_EQ(server.Requests().back().target, NodeTarget("cloud-user"));
  EXPECT_EQ(CoinsIn(*Node("cloud-user")), 4242);
  EXPECT_FALSE(Node("someone-else").has_value());
}

TEST_F(PlayerRecord, ASignedInPlayerWithoutACloudRecordGetsANewOneOfTheirOwn) {
  WriteFile(Record(99, 30, "someone-else"));
  game.settings().signedInUser = "cloud-user:pup@example.org";
  game.Start();
  ASSERT_TRUE(game.RunUntilScene(PrefStrings::MainScene));
  ASSERT_TRUE(Loaded()) << "a new player on this device is not asked about a record they never had";
  EXPECT_EQ(UserInfo::Instance().UUID, "cloud-user");
  EXPECT_EQ(UserInfo::Instance().email, "pup@example.org");
  EXPECT_EQ(UserInfo::Instance().coins, 1000);
  EXPECT_EQ(SetAside().size(), 1u);
}

// Save counts for the two copies and the balance that must win; the file holds 100 coins and the
// cloud 200.
struct Copies {
  const char* name;
  long long fileSaves;
  long long cloudSaves;
  int expected;
};

void PrintTo(const Copies& c, std::ostream* out) { *out << c.name; }

class NewerCopy : public PlayerRecord, public ::testing::WithParamInterface<Copies> {};

TEST_P(NewerCopy, WinsWhereverItIs) {
  const Copies& c = GetParam();
  // With counts 3 and 5 the cloud's 200 is loaded, with 5 and 3 the file's 100. At 4 and 4 the
  // file is kept, so the cloud needs a strictly higher count.
  WriteFile(Record(100, c.fileSaves));
  PutNode(Record(200, c.cloudSaves));
  EnterHome();
  ASSERT_TRUE(Loaded());
  EXPECT_EQ(UserInfo::Instance().coins, c.expected);
  EXPECT_EQ(CoinsIn(FileText()), c.expected);
  if (c.expected == 200) {
    EXPECT_EQ(BackupText(), Record(100, c.fileSaves)) << "the older file is the backup";
  }
  EXPECT_EQ(Puts(), 0u);
}

INSTANTIATE_TEST_SUITE_P(PlayerRecord, NewerCopy,
                         ::testing::Values(Copies{"CloudSavedMore", 3, 5, 200}, Copies{"FileSavedMore", 5, 3, 100},
                                           Copies{"SavedAsOften", 4, 4, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

// While the disk is full the cloud still takes every save; once there is room
// again, the start must load the cloud's copy, not the older file.
TEST_F(PlayerRecord, WhatWasEarnedWhileTheDiskWasFullComesBackFromTheCloud) {
  WriteFile(Record(100, 1));
  PutNode(Record(100, 1));
  EnterHome();
  ASSERT_TRUE(Loaded());
  BlockWrites();
  UserInfo::Instance().coins = 777;
  Save();
  ASSERT_TRUE(AlertTitled("Cannot Save Your Game"));
  // The full disk is imitated by a folder in the way, so the reason the alert passes on is that
  // one and not a lack of space.
  EXPECT_NE(game.ShownAlertText().find("is a directory"), std::string::npos) << game.ShownAlertText();
  ASSERT_TRUE(CloudHolds(777));
  EXPECT_EQ(CoinsIn(FileText()), 100);
  // Quitting comes before unblocking, so a save made on the way out cannot reach the disk. The
  // file still holds 100, and the 777 found after the next start can have come only from the
  // cloud.
  game.Quit();
  UnblockWrites();

  game.Start();
  ASSERT_TRUE(game.RunUntilScene(PrefStrings::MainScene));
  ASSERT_TRUE(Loaded());
  EXPECT_EQ(UserInfo::Instance().coins, 777);
  EXPECT_EQ(CoinsIn(FileText()), 777);
}

// A restore that cannot be written is played from memory, said so, and saved as soon as the disk takes it.
TEST_F(PlayerRecord, ARestoreThatCannotBeWrittenIsPlayedFromMemoryAndSavedOnceItCanBe) {
  WriteBackup(Record(11));
  // With a folder at its path the player file can neither be read nor be replaced by a new file,
  // so the load falls back on the backup while the write of the restored record fails.
  fs::create_directories(File());  // the player file's path is a folder
  testsupport::LogCapture log;
  EnterHome();
  ASSERT_TRUE(Loaded());
  EXPECT_EQ(UserInfo::Instance().coins, 11);
  ASSERT_TRUE(AlertTitled("Cannot Save Your Game"));
  EXPECT_FALSE(log.Contains("was restored")) << "not on disk, so not restored";
  EXPECT_TRUE(game.RunUntil([] { return PlayerController::instance.get() != nullptr; })) << "the home goes on";
  ASSERT_TRUE(game.Click("OkButton"));

  fs::remove_all(File());
  UserInfo::Instance().coins = 12;
  Save();
  EXPECT_EQ(CoinsIn(FileText()), 12);
}

TEST_F(PlayerRecord, AFirstSaveThatFailsIsToldAndTriedAgainInsteadOfGoingOn) {
  BlockWrites();
  game.Start();
  ASSERT_TRUE(AlertTitled("Cannot Save Your Game"));
  EXPECT_FALSE(fs::exists(File()));
  EXPECT_EQ(Puts(), 0u) << "nothing goes to the cloud that the device does not hold";
  // No player id is stored after the failure, so the retry takes the way of a new player again.
  EXPECT_EQ(Prefs::GetString(PrefStrings::PlayerUUID, "None"), "None");
  ASSERT_TRUE(game.Click("OkButton"));
  ASSERT_TRUE(AlertTitled("Cannot Save Your Game")) << "still full";
  UnblockWrites();
  ASSERT_TRUE(game.Click("CloseButton"));
  ASSERT_TRUE(game.RunUntilScene(PrefStrings::PuppySelectionScene));
  // Once the write succeeds, the cloud gets the same text as the file.
  EXPECT_EQ(Node(GameHarness::kDeviceId), FileText());
}

// The value is raw JSON put in place of the number, and loadsAs is the balance the game makes of
// it.
struct Damage {
  const char* name;
  std::string value;
  int loadsAs;
};

void PrintTo(const Damage& c, std::ostream* out) { *out << c.name; }

class DamagedBalance : public PlayerRecord, public ::testing::WithParamInterface<Damage> {};

// A value of the wrong type loads as the forgiving reader makes it, is told in
// the log, and the saves of that run keep the last good backup and the cloud copy.
TEST_P(DamagedBalance, IsLoggedAndNeitherTheBackupNorTheCloudTakeIt) {
  std::string damaged = Record(1000, 6);
  // The 12 is the length of the replaced text: 7 for the quoted name, 1 for the colon and 4 for
  // 1000. It relies on the record being written without a space after the colon.
  damaged.replace(damaged.find("\"coins\":1000"), 12, "\"coins\":" + GetParam().value);
  WriteFile(damaged);
  // The file and the cloud are both at 6 saves, and a tie keeps the file, so the damaged copy is
  // the one loaded. The backup at 5 is told apart from both by its count.
  WriteBackup(Record(1000, 5));
  PutNode(Record(1000, 6));
  testsupport::LogCapture log;
  EnterHome();
  ASSERT_TRUE(Loaded());
  EXPECT_EQ(UserInfo::Instance().coins, GetParam().loadsAs);
  EXPECT_TRUE(log.Contains("\"coins\" holds")) << "each repaired member is logged";
  // The second save meets a file that the first has already rewritten, so the backup has to be
  // held for the whole run and not just for one write.
  for (int save = 0; save < 2; ++save) Save();
  // Thirty more frames give an unwanted upload time to show itself before its absence is checked.
  game.Step(30);
  EXPECT_EQ(BackupText(), Record(1000, 5)) << "the last good record stays the backup";
  EXPECT_EQ(Node(), Record(1000, 6)) << "the cloud copy is not overwritten";
  EXPECT_EQ(Puts(), 0u);
  EXPECT_EQ(CoinsIn(FileText()), GetParam().loadsAs);
}

INSTANTIATE_TEST_SUITE_P(PlayerRecord, DamagedBalance,
                         ::testing::Values(Damage{"TextWithAComma", "\"1,000\"", 0}, Damage{"AList", "[]", 0},
                                           Damage{"Null", "null", 0}, Damage{"True", "true", 0},
                                           Damage{"Huge", "1e300", INT_MAX}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerRecord, AChangedRecordIsSavedWithinThirtySecondsOfPlay) {
  WriteFile(Record(100, 1));
  PutNode(Record(100, 1));
  EnterHome();
  ASSERT_TRUE(Loaded());
  game.Step(60);
  const std::string before = FileText();
  UserInfo::Instance().coins = 4321;  // a change nothing else saves
  // With a period of 30 seconds at 60 frames each, this steps 1800 - 120 = 1680 frames, ending
  // before the save is due. The 180 frames below then pass that point, and early must differ from
  // the final text.
  game.Step(static_cast<int>(CloudUserDatabase::kPeriodicSaveSeconds * 60) - 120);
  const std::string early = FileText();
  game.Step(180);
  EXPECT_EQ(CoinsIn(FileText()), 4321);
  EXPECT_TRUE(CloudHolds(4321));
  EXPECT_NE(early, FileText());

  const std::string saved = FileText();
  // Two whole periods pass without a change. The save count would rise with a write, so an equal
  // count shows that none was made.
  game.Step(static_cast<int>(CloudUserDatabase::kPeriodicSaveSeconds * 60) * 2);
  EXPECT_EQ(JsonNode::Parse(FileText())["saveCount"].AsInt(), JsonNode::Parse(saved)["saveCount"].AsInt())
      << "an unchanged record is not written again";
  EXPECT_NE(before, saved);
}

TEST_F(PlayerRecord, SavingBeforeTheGameEndsWritesOnlyAChangedLoadedRecord) {
  WriteFile(Record(100, 1));
  PutNode(Record(100, 1));
  EnterHome();
  ASSERT_TRUE(Loaded());
  const std::string loaded = FileText();
  CloudUserDatabase::SaveIfChanged("the window lost focus");
  EXPECT_EQ(FileText(), loaded) << "nothing changed";
  UserInfo::Instance().coins = 4321;
  // No frame is stepped before the file is read, so the call itself has to hand the save over;
  // FileText then waits until it is on disk.
  CloudUserDatabase::SaveIfChanged("the window lost focus");
  EXPECT_EQ(CoinsIn(FileText()), 4321);
  EXPECT_TRUE(CloudHolds(4321));
}

}  // namespace
