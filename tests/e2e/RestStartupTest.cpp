// Start-up against a hosted cloud database on a loopback server: every road of
// the loading scene's decision, every way the hosted database can let the
// player down, ids that try to leave their node, and a returning player whose
// player file is gone.

#include "FakeHostedDatabase.h"
#include "GameHarness.h"
#include "TestHttpServer.h"

#include "data/PrefStrings.h"
#include "data/UserInfo.h"
#include "platform/cloud/NodePath.h"
#include "platform/device/Device.h"
#include "platform/json/JsonNode.h"
#include "platform/prefs/Prefs.h"
#include "startup/CloudUserDatabase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace {

using platform::Prefs;
using webtest::Delivery;
using webtest::HttpReply;
using webtest::HttpRequest;
using webtest::TestHttpServer;

constexpr const char* kBase = "/db";
// The uneven spacing is deliberate material for the tests: parsing this text and writing it out
// again would change it, so an exact match shows that the text itself was kept.
constexpr const char* kPrevious = R"({"UUID":"device-test-1","coins":4321, "bucks" : 7})";
// A player file from an earlier install whose preferences were wiped.
constexpr const char* kLeftover = R"({"UUID":"someone-before","coins":12})";
// Room on top of the time-out for the frames between the failed call and the alert.
constexpr auto kTimeoutSlack = std::chrono::seconds(1);
// A fault is met twice, to see that OK asks again, then mended, to see that the retry goes through.
constexpr std::size_t kFailedAttempts = 2;

std::string NodeTarget(std::string_view id) {
  return std::string(kBase) + "/Users/" + platform::NodePath::EscapeSegment(id) + ".json";
}

// Runs the game's start against a loopback cloud that can be made to fail, stall or vanish. Tests
// set up nodes, files and faults first, then start the game and judge the requests received, the
// alert shown, the player file and the stored player id.
class RestStartup : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ::setenv("no_proxy", "127.0.0.1", 1); }

  // The limits given to the game are the ones AwaitFailureAlert measures against, so both have to
  // come from this one member.
  RestStartup() { game.SetCloudLimits(limits); }

  std::filesystem::path PlayerFile() const { return game.Dir() / "data" / PrefStrings::DB_FILENAME; }
  // Reads through the optional server, so it may not be called once a test has reset it.
  std::vector<HttpRequest> Requests() const { return server->Requests(); }
  // The count covers all requests since the database was made, not those since the last call.
  bool RunUntilHandled(std::size_t count) {
    return game.RunUntil([&] { return database.Handled() >= count; });
  }
  // The fallback is the same word as the comparison, so a key that was not written counts as no
  // player.
  bool StoredNoPlayer() const { return Prefs::GetString(PrefStrings::PlayerUUID, "None") == "None"; }

  // The alert a failed cloud call brings up: its title must be `title`, and it
  // must come no later than a second past the time-out after `sent`.
  std::string AwaitFailureAlert(const std::string& title, std::chrono::steady_clock::time_point sent) {
    if (!game.RunUntil([&] { return game.ShownAlert() != nullptr; })) {
      // ADD_FAILURE is used because ASSERT macros return without a value and do not compile in a
      // function that returns a string. The empty text then fails the caller's keyword check as
      // well.
      ADD_FAILURE() << "no alert came";
      return {};
    }
    const auto waited = std::chrono::steady_clock::now() - sent;
    // The wait is real time on the steady clock and not game frames, because the time-out belongs
    // to the network call.
    EXPECT_LT(waited, std::chrono::duration<double>(limits.timeoutSeconds) + kTimeoutSlack)
        << std::chrono::duration<double>(waited).count() << " s";
    EXPECT_EQ(game.ShownAlertTitle(), title);
    return game.ShownAlertText();
  }

  void ExpectReadable(const std::string& text, const std::string& keyword) {
    EXPECT_NE(text.find(keyword), std::string::npos) << text;
    EXPECT_EQ(text.find("Unknown Error Occured"), std::string::npos) << "not the fallback";
    // Puts the alert's wording in the XML report, where it can be read without running the test.
    RecordProperty("alert_text", text);
  }

  GameHarness::CloudLimits limits{};
  // The declaration order carries the lifetimes: the handler calls into the database, and the
  // game's settings ask the server for its address. Destruction runs the other way round, the game
  // first.
  FakeHostedDatabase database;
  // An optional lets a test shut the cloud down in the middle of a run by resetting it; in_place
  // builds the server directly inside it from the handler.
  std::optional<TestHttpServer> server{std::in_place,
                                       [this](const HttpRequest& request) { return database.Handle(request); }};
  GameHarness game{[this](Settings& s) { s.cloudUrl = server->Url(kBase); }};
};

TEST_F(RestStartup, ANewPlayersRecordReachesTheirNodeAsTheExactTextOfThePlayerFile) {
  game.Start();
  ASSERT_TRUE(game.RunUntilScene(PrefStrings::PuppySelectionScene));
  const auto requests = Requests();
  // Exactly two requests: the read that looks for earlier data, then the write of the new record.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].target, NodeTarget(GameHarness::kDeviceId));
  EXPECT_EQ(requests[1].method, "PUT");
  EXPECT_EQ(requests[1].target, NodeTarget(GameHarness::kDeviceId));
  const std::string file = game.PlayerFileText();
  EXPECT_EQ(requests[1].body, file);
  const auto record = platform::JsonNode::Parse(file);
  EXPECT_EQ(record["UUID"].AsString(), GameHarness::kDeviceId);
  EXPECT_EQ(record["email"].AsString(), "no_email");
  EXPECT_EQ(Prefs::GetString(PrefStrings::PlayerUUID, "None"), GameHarness::kDeviceId);
}

// Brings the start to the question about previous data, so each test begins with its answer.
class RestPreviousData : public RestStartup {
 protected:
  void SetUp() override {
    // The node has to be filled before Start, since the first read decides whether the question is
    // asked.
    database.Put(NodeTarget(GameHarness::kDeviceId), kPrevious);
    game.Start();
    ASSERT_TRUE(game.RunUntil([&] { return game.ShownAlertTitle() == "Alert!"; }));
    EXPECT_EQ(game.ShownAlertText(), "Previous Data Found. Do You Want To Load Previous Data?");
  }
};

TEST_F(RestPreviousData, YesKeepsTheCloudTextUnchangedInThePlayerFileAndGoesHome) {
  ASSERT_TRUE(game.Click("YesButton"));
  ASSERT_TRUE(game.RunUntilScene(PrefStrings::MainScene));
  EXPECT_EQ(game.PlayerFileText(), kPrevious);
  // The node must also still hold the old text, spacing included, so Yes copies it down without
  // sending anything back.
  EXPECT_EQ(database.Node(NodeTarget(GameHarness::kDeviceId)), kPrevious);
  for (const auto& request : Requests()) EXPECT_EQ(request.method, "GET") << "nothing was written";
  EXPECT_EQ(PrefStrings::Email, "no_email");
}

TEST_F(RestPreviousData, NoPutsANewRecordOverTheOldOne) {
  ASSERT_TRUE(game.Click("NoButton"));
  ASSERT_TRUE(game.RunUntilScene(PrefStrings::PuppySelectionScene));
  const std::string file = game.PlayerFileText();
  // 1000 is a new game's balance; 4321 here would mean the old record had been loaded after all.
  EXPECT_EQ(platform::JsonNode::Parse(file)["coins"].AsInt(), 1000);
  EXPECT_EQ(database.Node(NodeTarget(GameHarness::kDeviceId)), file);
  ASSERT_FALSE(Requests().empty());
  EXPECT_EQ(Requests().back().method, "PUT");
}

// A player the device already knows, either by sign-in or by a stored id, with the id and email
// that the start must settle on.
struct KnownPlayer {
  const char* name;
  const char* signedInUser;  // "" for nobody
  const char* storedId;      // "" for none
  std::string id;
  std::string email;
};

void PrintTo(const KnownPlayer& c, std::ostream* out) { *out << c.name; }

class RestKnownPlayer : public RestStartup, public ::testing::WithParamInterface<KnownPlayer> {};

// The decision needs no cloud; the home then reads the player's own node once,
// to load it instead of the file if it was saved more often.
TEST_P(RestKnownPlayer, GoesHomeAskingTheCloudOnlyForTheNewerCopy) {
  const KnownPlayer& c = GetParam();
  game.settings().signedInUser = c.signedInUser;
  // The pieces join to a small record, for the first case {"UUID":"cloud-user","coins":55}. The id
  // has to be the player's own, since another player's file would be set aside.
  testsupport::WriteFile(PlayerFile(), R"({"UUID":")" + c.id + R"(","coins":55})");
  game.Start();
  if (*c.storedId != '\0') Prefs::SetString(PrefStrings::PlayerUUID, c.storedId);
  ASSERT_TRUE(game.RunUntilScene(PrefStrings::MainScene));
  ASSERT_TRUE(game.RunUntil([] { return CloudUserDatabase::instance && CloudUserDatabase::instance->userDBLoaded; }));
  // The extra frames let a second request show up before the count is taken.
  game.Step(30);
  EXPECT_EQ(PrefStrings::UUID, c.id);
  EXPECT_EQ(PrefStrings::Email, c.email);
  const auto requests = Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].target, NodeTarget(c.id));
  // The database has no node for this player, so the read brings nothing newer and the file's 55
  // coins stay.
  EXPECT_EQ(UserInfo::Instance().coins, 55);
}

INSTANTIATE_TEST_SUITE_P(
    RestStartup, RestKnownPlayer,
    ::testing::Values(KnownPlayer{"SignedIn", "cloud-user:pup@example.org", "", "cloud-user", "pup@example.org"},
                      KnownPlayer{"StoredId", "", "stored-player", "stored-player", "no_email"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RestStartup, WithoutNetworkNothingIsSentAndEveryOkAsksAgain) {
  game.settings().offline = true;
  game.Start();
  for (int attempt = 0; attempt < 2; ++attempt) {
    ASSERT_TRUE(game.RunUntil([&] { return game.ShownAlert() != nullptr; })) << attempt;
    EXPECT_EQ(game.ShownAlertTitle(), "No Internet Connection!");
    ASSERT_TRUE(game.Click("OkButton"));
  }
  // The second OK brings a third alert. The network returns while that alert is open, so it is the
  // next OK, and not the change itself, that moves the start on.
  ASSERT_TRUE(game.RunUntil([&] { return game.ShownAlert() != nullptr; }));
  EXPECT_TRUE(Requests().empty());
  platform::Device::SetNetworkReachable(true);
  ASSERT_TRUE(game.Click("OkButton"));
  ASSERT_TRUE(game.RunUntilScene(PrefStrings::PuppySelectionScene));
  EXPECT_EQ(Requests().size(), 2u) << "the node read, then the new record";
}

// A way for the hosted database to fail, and the word the player's alert must hold for it.
struct Fault {
  std::string name;
  HttpReply reply;
  std::string keyword;
  bool breaksWrites = true;  // a PUT does not read its answer's body, so a body that is only odd passes
};

void PrintTo(const Fault& c, std::ostream* out) { *out << c.name; }

// Each row pairs a reply with words the alert must contain. Oversize sends 5000 letters in quotes,
// 5002 bytes, which is past the 4096 its message names. Stall and Trickle must both end in a
// time-out, so an answer that keeps arriving slowly does not extend the limit.
std::vector<Fault> ServerFaults() {
  return {
      {"ServerError", {.status = 500, .body = "oops"}, "HTTP 500"},
      {"Unavailable", {.status = 503, .body = "later"}, "HTTP 503"},
      {"TooManyRequests", {.status = 429, .body = "slow down"}, "HTTP 429"},
      {"Stall", {.delivery = Delivery::Stall}, "timed out"},
      {"Trickle", {.body = std::string(200, '1'), .delivery = Delivery::Trickle}, "timed out"},
      {"CutShort", {.body = R"({"coins":)", .delivery = Delivery::CutShort}, "cut short"},
      {"NotJson", {.body = "<html>maintenance</html>"}, "not JSON", false},
      {"Oversize", {.body = "\"" + std::string(5000, 'x') + "\""}, "larger than 4096 bytes"},
  };
}

// Drops NotJson, the one row marked as harmless to writes, and leaves seven faults.
std::vector<Fault> ServerFaultsThatBreakWrites() {
  std::vector<Fault> faults = ServerFaults();
  std::erase_if(faults, [](const Fault& fault) { return !fault.breaksWrites; });
  return faults;
}

std::string FaultName(const ::testing::TestParamInfo<Fault>& info) { return info.param.name; }

class RestReadFaults : public RestStartup, public ::testing::WithParamInterface<Fault> {};

TEST_P(RestReadFaults, ShowAReadableErrorLeaveThePlayerFileAloneAndRetryOnOk) {
  database.FailReads(GetParam().reply);
  // The leftover file belongs to nobody the preferences know. While the cloud cannot be read it
  // has to stay byte for byte as it is.
  testsupport::WriteFile(PlayerFile(), kLeftover);
  game.Start();
  for (std::size_t attempt = 1; attempt <= kFailedAttempts; ++attempt) {
    // Waiting for the request first makes LastRequestAt the time of this attempt; otherwise the
    // second round could measure from the first one.
    ASSERT_TRUE(RunUntilHandled(attempt)) << "attempt " << attempt;
    ExpectReadable(AwaitFailureAlert("Error", database.LastRequestAt()), GetParam().keyword);
    EXPECT_EQ(testsupport::ReadFile(PlayerFile()), kLeftover);
    EXPECT_TRUE(StoredNoPlayer());
    // Healing comes just before the last click, so the failure is seen twice and the request that
    // this OK sends is the first to succeed.
    if (attempt == kFailedAttempts) database.Heal();
    ASSERT_TRUE(game.Click("OkButton"));
  }
  ASSERT_TRUE(game.RunUntilScene(PrefStrings::PuppySelectionScene));
  // After the healed read finds no node, a new record replaces the leftover file and reaches the
  // cloud with the same text.
  EXPECT_EQ(database.Node(NodeTarget(GameHarness::kDeviceId)), game.PlayerFileText());
}

INSTANTIATE_TEST_SUITE_P(RestStartup, RestReadFaults, ::testing::ValuesIn(ServerFaults()), FaultName);

class RestWriteFaults : public RestStartup, public ::testing::WithParamInterface<Fault> {};

TEST_P(RestWriteFaults, ShowAReadableErrorKeepTheNewRecordOnlyLocallyAndRetryOnOk) {
  database.FailWrites(GetParam().reply);
  game.Start();
  for (std::size_t attempt = 1; attempt <= kFailedAttempts; ++attempt) {
    // An attempt makes two requests, so the second is complete at four. Waiting for just one would
    // catch the read, which succeeds here.
    ASSERT_TRUE(RunUntilHandled(2 * attempt)) << "a read and a write on attempt " << attempt;
    // The title tells the two calls apart: a failed write says "Error!", a failed read "Error"
    // without the mark.
    ExpectReadable(AwaitFailureAlert("Error!", database.LastRequestAt()), GetParam().keyword);
    EXPECT_EQ(Requests().back().method, "PUT");
    const auto record = platform::JsonNode::Parse(game.PlayerFileText());
    EXPECT_EQ(record["UUID"].AsString(), GameHarness::kDeviceId) << "the new record stays in the player file";
    EXPECT_TRUE(StoredNoPlayer()) << "so the retry reads the cloud node again";
    // Nothing was stored in the node, so the retry's read finds no previous data and goes on to
    // write without a question.
    EXPECT_FALSE(database.Node(NodeTarget(GameHarness::kDeviceId)).has_value());
    if (attempt == kFailedAttempts) database.Heal();
    ASSERT_TRUE(game.Click("OkButton"));
  }
  ASSERT_TRUE(game.RunUntilScene(PrefStrings::PuppySelectionScene));
  EXPECT_EQ(database.Node(NodeTarget(GameHarness::kDeviceId)), game.PlayerFileText());
  EXPECT_EQ(Prefs::GetString(PrefStrings::PlayerUUID, "None"), GameHarness::kDeviceId);
}

INSTANTIATE_TEST_SUITE_P(RestStartup, RestWriteFaults, ::testing::ValuesIn(ServerFaultsThatBreakWrites()), FaultName);

TEST_F(RestStartup, ARefusedReadNamesTheHostAndRetriesOnOk) {
  // Nothing listens on this port, so the connection is refused. No request reaches the database,
  // which is why the timing starts from the test's own clock and not from LastRequestAt.
  const std::string host = "127.0.0.1:" + std::to_string(webtest::ClosedPort());
  game.settings().cloudUrl = "http://" + host + kBase;
  testsupport::WriteFile(PlayerFile(), kLeftover);
  const auto started = std::chrono::steady_clock::now();
  game.Start();
  ExpectReadable(AwaitFailureAlert("Error", started), "could not connect to " + host);
  ASSERT_TRUE(game.Click("OkButton"));
  ExpectReadable(AwaitFailureAlert("Error", std::chrono::steady_clock::now()), "could not connect to " + host);
  EXPECT_EQ(testsupport::ReadFile(PlayerFile()), kLeftover);
  EXPECT_TRUE(StoredNoPlayer());
}

// The cloud goes away while the player decides about the previous data.
TEST_F(RestStartup, ARefusedWriteKeepsTheNewRecordOnlyLocallyAndRetriesOnOk) {
  database.Put(NodeTarget(GameHarness::kDeviceId), kPrevious);
  game.Start();
  ASSERT_TRUE(game.RunUntil([&] { return game.ShownAlertTitle() == "Alert!"; }));
  // The read has already succeeded. Taking the server down here makes the write the first call to
  // fail.
  server.reset();
  const auto pressed = std::chrono::steady_clock::now();
  ASSERT_TRUE(game.Click("NoButton"));
  ExpectReadable(AwaitFailureAlert("Error!", pressed), "could not connect to 127.0.0.1:");
  EXPECT_EQ(platform::JsonNode::Parse(game.PlayerFileText())["coins"].AsInt(), 1000);
  EXPECT_TRUE(StoredNoPlayer());
  ASSERT_TRUE(game.Click("OkButton"));
  // The title is now the one for a read: OK starts over with the node, because no player id was
  // stored.
  ExpectReadable(AwaitFailureAlert("Error", std::chrono::steady_clock::now()), "could not connect to 127.0.0.1:");
}

struct HostileId {
  const char* name;
  std::string id;
};

void PrintTo(const HostileId& c, std::ostream* out) { *out << c.name; }

// Four characters are added per round, so 256 rounds end at exactly 1024.
std::string KilobyteOfClimbing() {
  std::string text;
  while (text.size() < 1024) text += "../x";
  return text;
}

// Ids with characters that mean something in a path or address, used as the device id from which
// the node's name is made.
class RestHostileIds : public RestStartup, public ::testing::WithParamInterface<HostileId> {};

// The device id names the player's node; whatever it holds, every request
// stays in that one node.
TEST_P(RestHostileIds, StayInsideTheirOwnNode) {
  const std::string& id = GetParam().id;
  game.settings().deviceId = id;
  game.Start();
  ASSERT_TRUE(game.RunUntilScene(PrefStrings::PuppySelectionScene));
  // The group accepts a single path segment: a slash, "#" or "?" inside it would not match, so an
  // id that escaped its node fails here.
  const std::regex shape(R"(/db/Users/([A-Za-z0-9._~%-]+)\.json)");
  const auto requests = Requests();
  ASSERT_EQ(requests.size(), 2u);
  for (const auto& request : requests) {
    std::smatch match;
    ASSERT_TRUE(std::regex_match(request.target, match, shape)) << request.target;
    // Unescaping has to give back the exact id. For "%2e%2e" this means that the percent signs
    // were escaped themselves; left as they were, the result would be "..".
    EXPECT_EQ(platform::NodePath::UnescapeSegment(match[1].str()), id) << request.target;
  }
  EXPECT_EQ(platform::JsonNode::Parse(game.PlayerFileText())["UUID"].AsString(), id);
  // The stored id is the plain one, not its escaped form, including the zero byte in the Nul case.
  EXPECT_EQ(Prefs::GetString(PrefStrings::PlayerUUID, "None"), id);
}

// The Nul id gives its length of 3, because a string built from the literal alone would end at the
// zero byte and be just "a".
INSTANTIATE_TEST_SUITE_P(RestStartup, RestHostileIds,
                         ::testing::Values(HostileId{"ParentFolder", "../"}, HostileId{"EscapedDots", "%2e%2e"},
                                           HostileId{"Fragment", "a#b"}, HostileId{"Query", "a?b"},
                                           HostileId{"Nul", std::string("a\0b", 3)},
                                           HostileId{"Kilobyte", KilobyteOfClimbing()}),
                         [](const auto& info) { return std::string(info.param.name); });

// A returning player whose player file is gone, entering the home scene.
class RestReturningPlayer : public RestStartup {
 protected:
  static constexpr const char* kPlayer = "returning-player";
  static constexpr const char* kRecord = R"({"UUID":"returning-player","coins":4242})";

  void EnterHome() {
    game.Start();
    // Stored after Start and before the frames run, so the start treats this as a known player and
    // goes to the home without a question about previous data.
    Prefs::SetString(PrefStrings::PlayerUUID, kPlayer);
    ASSERT_TRUE(game.RunUntilScene(PrefStrings::MainScene));
  }

  bool Loaded() {
    // The instance is checked before its flag, since it is not there until the home has been set
    // up.
    return game.RunUntil([] { return CloudUserDatabase::instance && CloudUserDatabase::instance->userDBLoaded; }, 120);
  }
};

TEST_F(RestReturningPlayer, GetsTheirRecordBackFromTheirCloudNode) {
  database.Put(NodeTarget(kPlayer), kRecord);
  EnterHome();
  ASSERT_TRUE(Loaded());
  EXPECT_EQ(UserInfo::Instance().coins, 4242);
  // The restored file is the node's text as it stood, not a record written out again from memory.
  EXPECT_EQ(game.PlayerFileText(), kRecord);
  ASSERT_FALSE(Requests().empty());
  EXPECT_EQ(Requests().front().target, NodeTarget(kPlayer));
}

TEST_F(RestReturningPlayer, WithoutACloudRecordIsAskedAndNoGivesTheNewPlayersRecordUnderTheirOwnId) {
  EnterHome();
  ASSERT_TRUE(game.RunUntil([&] { return game.ShownAlertTitle() == "No Saved Game Found"; }));
  ASSERT_TRUE(game.Click("NoButton"));
  ASSERT_TRUE(Loaded());
  // The new record carries the stored id and not the device's, so later saves go to the node this
  // player already had.
  EXPECT_EQ(UserInfo::Instance().UUID, kPlayer);
  EXPECT_EQ(UserInfo::Instance().email, "no_email");
  EXPECT_EQ(UserInfo::Instance().coins, 1000);
  EXPECT_EQ(platform::JsonNode::Parse(game.PlayerFileText())["UUID"].AsString(), kPlayer);
}

// A new record now would replace the real one in the cloud at the first save.
TEST_F(RestReturningPlayer, ACloudThatCannotBeReadIsAskedAgainInsteadOfStartingAfresh) {
  database.Put(NodeTarget(kPlayer), kRecord);
  database.FailReads({.status = 503});
  EnterHome();
  ASSERT_TRUE(game.RunUntil([&] { return game.ShownAlertTitle() == "Could Not Load Your Game"; }));
  // While the alert is up nothing counts as loaded and no file exists, so there is no empty record
  // that a save could pick up.
  EXPECT_FALSE(CloudUserDatabase::instance->userDBLoaded);
  EXPECT_FALSE(std::filesystem::exists(PlayerFile()));
  ASSERT_TRUE(game.Click("OkButton"));
  ASSERT_TRUE(game.RunUntil([&] { return game.ShownAlertTitle() == "Could Not Load Your Game"; }));
  EXPECT_GE(Requests().size(), 2u) << "asked again";
  // Checked before healing: the retries have read the node and sent nothing to it.
  for (const auto& request : Requests()) EXPECT_EQ(request.method, "GET");
  database.Heal();
  ASSERT_TRUE(game.Click("OkButton"));
  ASSERT_TRUE(Loaded());
  EXPECT_EQ(UserInfo::Instance().coins, 4242);
  EXPECT_EQ(game.PlayerFileText(), kRecord);
}

TEST_F(RestReturningPlayer, AGuestStartsAfreshAtOnceWhenTheCloudCannotBeRead) {
  database.FailReads({.status = 503});
  game.Start();
  // Guest mode is set together with the id before the first frames, so it is in force when the
  // home tries to load.
  Prefs::SetInt(PrefStrings::GuestModeEnabled, 1);
  Prefs::SetString(PrefStrings::PlayerUUID, kPlayer);
  ASSERT_TRUE(game.RunUntilScene(PrefStrings::MainScene));
  // The same 503 makes a player who is not a guest wait at an alert; here the load finishes with
  // no click at all.
  ASSERT_TRUE(Loaded()) << "a guest's saves never reach the cloud, so nothing there is at risk";
  EXPECT_EQ(UserInfo::Instance().UUID, kPlayer);
  EXPECT_EQ(UserInfo::Instance().coins, 1000);
}

// JSON that is not a record would load as an empty one, and the first save
// would send that to the cloud.
class RestNotARecord : public RestStartup, public ::testing::WithParamInterface<const char*> {};

TEST_P(RestNotARecord, InTheDevicesNodeIsNotOfferedAsPreviousData) {
  // The text is valid JSON, so the read itself succeeds, and it is the shape that has to be
  // rejected.
  database.Put(NodeTarget(GameHarness::kDeviceId), GetParam());
  game.Start();
  // The scene is reached without an answer to any question, so the node was treated as holding no
  // earlier data. The new record then takes its place.
  ASSERT_TRUE(game.RunUntilScene(PrefStrings::PuppySelectionScene));
  const std::string file = game.PlayerFileText();
  EXPECT_EQ(platform::JsonNode::Parse(file)["UUID"].AsString(), GameHarness::kDeviceId);
  EXPECT_EQ(database.Node(NodeTarget(GameHarness::kDeviceId)), file);
}

TEST_P(RestNotARecord, InThePlayerFileIsSetAsideNeitherLoadedNorSent) {
  testsupport::WriteFile(PlayerFile(), GetParam());
  game.Start();
  Prefs::SetString(PrefStrings::PlayerUUID, "stored-player");
  ASSERT_TRUE(game.RunUntilScene(PrefStrings::MainScene));
  // The cloud has no node for this player either, so the load ends at the question instead of a
  // restore.
  ASSERT_TRUE(game.RunUntil([&] { return game.ShownAlertTitle() == "No Saved Game Found"; }));
  EXPECT_FALSE(CloudUserDatabase::instance->userDBLoaded);
  EXPECT_FALSE(std::filesystem::exists(PlayerFile()));
  std::vector<std::string> aside;
  for (const auto& entry : std::filesystem::directory_iterator(PlayerFile().parent_path()))
    if (entry.path().filename().string().starts_with("Woofden_UserDB.json."))
      aside.push_back(testsupport::ReadFile(entry.path()));
  // Comparing whole lists checks two things at once: exactly one file was set aside, and its text
  // is unchanged.
  EXPECT_EQ(aside, std::vector<std::string>{GetParam()});
  for (const auto& request : Requests()) EXPECT_EQ(request.method, "GET");
}

// A number, a string, a list and a boolean: JSON that parses but is not an object.
INSTANTIATE_TEST_SUITE_P(RestStartup, RestNotARecord, ::testing::Values("42", "\"text\"", "[1,2]", "true"));

}  // namespace
