/*
 * Follows the game from its start to the first scene and checks which one it reaches: the home for
 * a player already known, the puppy selection for a new one. The harness settings and the stored
 * preferences decide the path, through sign-in, network, cloud record and AR answer, and the tests
 * then compare the preferences, the player file and the cloud node with what that path should
 * leave behind. Preferences are set after Start and before any frame is stepped, so startup finds
 * them. The last tests check the error text on its own, without a game.
 */
#include "GameHarness.h"

#include "data/PrefStrings.h"
#include "data/UserInfo.h"
#include "platform/cloud/Cloud.h"
#include "platform/cloud/CloudAuth.h"
#include "platform/cloud/CloudDatabase.h"
#include "platform/device/Device.h"
#include "platform/json/JsonNode.h"
#include "platform/prefs/Prefs.h"
#include "shell/NotificationAlertController.h"
#include "platform/engine/Time.h"
#include "scenes/templates/Fade.h"
#include "startup/LoadingSceneScript.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

namespace {

using platform::Prefs;

constexpr const char* kNoNetworkText =
    "Internet connection is required to initialize this app. Later you will be able to use it without internet "
    "connection. Please check your network connection.";

// What the cloud node of `id` holds now ("null" for nothing).
std::string CloudNode(GameHarness& game, const std::string& id) {
  const auto task = platform::Cloud::Database().Root().Child("Users").Child(id).GetValueAsync();
  // The request is answered while the game runs, so frames are stepped until the task completes,
  // sixty at most.
  game.RunUntil([&] { return task.IsCompleted(); }, 60);
  return task.Result().RawJson();
}

// Stores the text as it stands, so a test can later compare it character by character. Stepping
// frames until the write is done also moves startup on, so call it early.
void PutCloudNode(GameHarness& game, const std::string& id, const std::string& json) {
  const auto task = platform::Cloud::Database().Root().Child("Users").Child(id).SetRawJsonValueAsync(json);
  ASSERT_TRUE(game.RunUntil([&] { return task.IsCompleted(); }, 60));
  ASSERT_FALSE(task.IsFaulted());
}

TEST(StartupFlow, ASignedInCloudUserGoesHomeWithTheirIdAndEmail) {
  // The part before the colon comes back as the player's id and the part after it as the email.
  GameHarness game([](Settings& s) { s.signedInUser = "cloud-user:pup@example.org"; });
  game.Start();
  ASSERT_TRUE(game.RunUntilScene(PrefStrings::MainScene));
  EXPECT_EQ(Prefs::GetString(PrefStrings::PlayerUUID, "None"), "cloud-user");
  EXPECT_EQ(PrefStrings::UUID, "cloud-user");
  EXPECT_EQ(PrefStrings::Email, "pup@example.org");
}

TEST(StartupFlow, AStoredPlayerIdGoesHomeWithoutEmail) {
  GameHarness game;
  game.Start();
  Prefs::SetString(PrefStrings::PlayerUUID, "stored-player");
  ASSERT_TRUE(game.RunUntilScene(PrefStrings::MainScene));
  EXPECT_EQ(PrefStrings::UUID, "stored-player");
  // A stored id brings no email with it, so the placeholder "no_email" stands in, as it does for a
  // new player.
  EXPECT_EQ(PrefStrings::Email, "no_email");
}

TEST(StartupFlow, AStoredIdOfNoneCountsAsNoStoredId) {
  GameHarness game;
  game.Start();
  // "None" is also the default these tests read the preference with, so as a stored value it means
  // the same as no value. Startup then falls back on the device's id and treats the player as new.
  Prefs::SetString(PrefStrings::PlayerUUID, "None");
  ASSERT_TRUE(game.RunUntilScene(PrefStrings::PuppySelectionScene));
  EXPECT_EQ(PrefStrings::UUID, GameHarness::kDeviceId);
}

TEST(StartupFlow, ANewPlayerGetsANewRecordInTheFileAndTheCloudThenChoosesAPuppy) {
  GameHarness game;
  game.Start();
  ASSERT_TRUE(game.RunUntilScene(PrefStrings::PuppySelectionScene));
  const std::string file = game.PlayerFileText();
  const auto record = platform::JsonNode::Parse(file);
  EXPECT_EQ(record["UUID"].AsString(), GameHarness::kDeviceId);
  EXPECT_EQ(record["email"].AsString(), "no_email");
  EXPECT_EQ(record["coins"].AsInt(), 1000);
  // The file and the cloud must hold the very same text, not merely equal fields.
  EXPECT_EQ(CloudNode(game, GameHarness::kDeviceId), file);
  EXPECT_EQ(Prefs::GetString(PrefStrings::PlayerUUID, "None"), GameHarness::kDeviceId);
  EXPECT_EQ(UserInfo::Instance().UUID, GameHarness::kDeviceId);
}

// Three rounds of the same question: the first two OKs are clicked offline and bring it back, the
// third is clicked once the network is up and leads on. ShowNextButton is set again in each round,
// so its absence in the next shows that the new attempt deleted it, and the check after the loop
// covers the attempt that succeeds.
TEST(StartupFlow, WithoutNetworkEveryOkAsksAgainUntilTheNetworkIsBack) {
  GameHarness game([](Settings& s) { s.offline = true; });
  game.Start();
  Prefs::SetInt(PrefStrings::ShowNextButton, 0);
  for (int attempt = 0; attempt < 3; ++attempt) {
    ASSERT_TRUE(game.RunUntil([&] { return game.ShownAlert() != nullptr; })) << attempt;
    EXPECT_EQ(game.ShownAlertTitle(), "No Internet Connection!");
    EXPECT_EQ(game.ShownAlertText(), kNoNetworkText);
    EXPECT_FALSE(Prefs::HasKey(PrefStrings::ShowNextButton)) << "deleted on every attempt";
    Prefs::SetInt(PrefStrings::ShowNextButton, 0);
    // Set before the click, because OK starts the next attempt, which must already find the
    // network.
    if (attempt == 2) platform::Device::SetNetworkReachable(true);
    ASSERT_TRUE(game.Click("OkButton"));
    // A frame for the click to take effect, so the next round does not take the alert just
    // answered for a new one.
    game.Step();
  }
  ASSERT_TRUE(game.RunUntilScene(PrefStrings::PuppySelectionScene));
  EXPECT_FALSE(Prefs::HasKey(PrefStrings::ShowNextButton));
}

// Starts a device that has no local record while the cloud holds one under its id, and stops at
// the question this raises. The tests differ in the answer they give. A fatal failure in SetUp
// keeps the test body from running, so the bodies can rely on the question being open.
class PreviousData : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Start();
    // Has to be in the cloud before startup looks up this device; otherwise the player would count
    // as new and no question would come.
    PutCloudNode(game, GameHarness::kDeviceId, kPrevious);
    ASSERT_TRUE(game.RunUntil([&] { return game.ShownAlertTitle() == "Alert!"; }));
    EXPECT_EQ(game.ShownAlertText(), "Previous Data Found. Do You Want To Load Previous Data?");
  }

  // The uneven spacing is part of the check: parsing the record and writing it out again would be
  // likely to change it, so an equal text means a plain copy. Its 4321 coins also tell it from a
  // new record's 1000.
  static constexpr const char* kPrevious = R"({"UUID":"device-test-1","coins":4321, "bucks" : 7})";
  GameHarness game;
};

TEST_F(PreviousData, YesWritesTheCloudTextUnchangedAndGoesHome) {
  ASSERT_TRUE(game.Click("YesButton"));
  ASSERT_TRUE(game.RunUntilScene(PrefStrings::MainScene));
  EXPECT_EQ(game.PlayerFileText(), kPrevious);
  EXPECT_EQ(PrefStrings::Email, "no_email");
}

TEST_F(PreviousData, NoMakesANewRecordOverTheOldOne) {
  ASSERT_TRUE(game.Click("NoButton"));
  ASSERT_TRUE(game.RunUntilScene(PrefStrings::PuppySelectionScene));
  EXPECT_EQ(platform::JsonNode::Parse(game.PlayerFileText())["coins"].AsInt(), 1000);
  // No replaces the cloud's copy too, so the old record is gone from both places afterwards.
  EXPECT_EQ(CloudNode(game, GameHarness::kDeviceId), game.PlayerFileText());
}

// Closing the question is no answer: No would put a new record over the old
// one, so the question comes again and nothing is written meanwhile.
TEST_F(PreviousData, ClosingTheQuestionAsksItAgainAndWritesNothing) {
  // Closed twice, so the question that was asked again is shown to treat closing as the first one
  // did.
  for (int closed = 0; closed < 2; ++closed) {
    ASSERT_TRUE(game.Click("CloseButton"));
    ASSERT_TRUE(game.RunUntil([&] { return game.ShownAlertTitle() == "Alert!"; })) << closed;
    EXPECT_FALSE(std::filesystem::exists(game.Dir() / "data" / "Woofden_UserDB.json"));
    EXPECT_EQ(CloudNode(game, GameHarness::kDeviceId), kPrevious);
  }
  // Yes still loads the old text after the closings, which shows that they left the choice open.
  ASSERT_TRUE(game.Click("YesButton"));
  ASSERT_TRUE(game.RunUntilScene(PrefStrings::MainScene));
  EXPECT_EQ(game.PlayerFileText(), kPrevious);
}

// Closes the alert once offline, which must bring it back, and once with the network up, which
// must let startup go on to the puppy selection.
TEST(StartupFlow, ClosingNoInternetConnectionTriesAgainAsOkDoes) {
  GameHarness game([](Settings& s) { s.offline = true; });
  game.Start();
  ASSERT_TRUE(game.RunUntil([&] { return game.ShownAlertTitle() == "No Internet Connection!"; }));
  ASSERT_TRUE(game.Click("CloseButton"));
  ASSERT_TRUE(game.RunUntil([&] { return game.ShownAlertTitle() == "No Internet Connection!"; })) << "asked again";
  platform::Device::SetNetworkReachable(true);
  ASSERT_TRUE(game.Click("CloseButton"));
  ASSERT_TRUE(game.RunUntilScene(PrefStrings::PuppySelectionScene));
}

// Runs a first start and a restart for each AR answer. Every answer but "unsupported" is stored as
// 1, even "declined", since the value tells what the device can do and not what the player agreed
// to.
TEST(StartupFlow, TheFirstStartChecksArAndTheSecondDoesNot) {
  struct Case {
    const char* answer;
    int supported;
  };
  for (const Case& c : {Case{"ready", 1}, Case{"needs-install", 1}, Case{"declined", 1}, Case{"unsupported", 0}}) {
    GameHarness game([&](Settings& s) { s.arAnswer = c.answer; });
    game.Start();
    Prefs::SetString(PrefStrings::LastActivityIdOnAd, "Food");
    ASSERT_TRUE(game.RunUntilScene(PrefStrings::PuppySelectionScene)) << c.answer;
    // The default of -1 keeps an unsupported device's 0 apart from a check that stored nothing.
    EXPECT_EQ(Prefs::GetInt(PrefStrings::IsARSupported, -1), c.supported) << c.answer;
    const std::string analytics = testsupport::ReadFile(game.Dir() / "data" / "analytics.jsonl");
    EXPECT_NE(analytics.find("\"AR_support\""), std::string::npos) << c.answer;
    EXPECT_NE(analytics.find("\"is_supported\":" + std::to_string(c.supported)), std::string::npos) << analytics;
    EXPECT_NE(analytics.find("\"app_open\""), std::string::npos) << analytics;

    // Put back before the restart, so the "None" found one frame later must come from the second
    // start.
    Prefs::SetString(PrefStrings::LastActivityIdOnAd, "Food");
    game.Restart();
    game.Step();
    EXPECT_EQ(Prefs::GetString(PrefStrings::LastActivityIdOnAd, ""), "None");
    // The first start stored the player's id, so the second goes to the home and not to the puppy
    // selection.
    ASSERT_TRUE(game.RunUntilScene(PrefStrings::MainScene)) << c.answer;
    const std::string again = testsupport::ReadFile(game.Dir() / "data" / "analytics.jsonl");
    // The search begins where the first run's log ended, so the earlier AR entry is passed over
    // and only what the restart added counts.
    EXPECT_EQ(again.find("\"AR_support\"", analytics.size()), std::string::npos) << "no second AR check";
  }
}

// Once the player is known, the scene changes after a random wait of 0 to 4 whole seconds and the fade
// over, which is shorter when it takes over from the loading screen's own fade in.
TEST(StartupFlow, TheSceneChangeWaitsAWholeNumberOfSecondsUpToFour) {
  // Collects the distinct waits over sixteen seeds; being ordered, the set gives the shortest at
  // its beginning and the longest at its end.
  std::set<int> waits;
  for (std::uint64_t seed = 1; seed <= 16; ++seed) {
    GameHarness game([&](Settings& s) { s.seed = seed; });
    game.Start();
    Prefs::SetString(PrefStrings::PlayerUUID, "stored-player");
    // PrefStrings::UUID takes the stored id at the moment the player is known, which is where the
    // measured wait begins.
    ASSERT_TRUE(game.RunUntil([] { return PrefStrings::UUID == "stored-player"; }));
    const double decided = platform::Time::time();
    ASSERT_TRUE(game.RunUntilScene(PrefStrings::MainScene));
    const double waited = platform::Time::time() - decided;
    // Three frames of slack keep a wait that ends a little early from being cut to the second
    // below. At 60 frames a second they are 0.05 seconds, so 2.98 becomes 3.03 and counts as 3,
    // not 2.
    const int seconds = static_cast<int>(std::floor(waited + 3 * GameHarness::kDelta));
    // What is left beyond the whole seconds may be no longer than the fade, plus the same slack; a
    // wait with a fraction of its own could exceed it.
    EXPECT_LE(waited - seconds, templates::kSceneFadeSeconds + 3 * GameHarness::kDelta) << "seed " << seed;
    waits.insert(seconds);
  }
  EXPECT_GE(*waits.begin(), 0);
  EXPECT_LE(*waits.rbegin(), 4);
  // Bounds alone would also accept a constant wait, so at least three different values are asked
  // for.
  EXPECT_GE(waits.size(), 3u) << "the wait varies with the seed";
}

// An empty error stands for the null pointer that GetErrorMessage is given when there is nothing
// to report.
struct ErrorCase {
  const char* name;
  std::optional<platform::CloudError> error;
  std::string expected;
};

// GoogleTest finds this by the argument's type and prints the case's name in place of its raw
// bytes.
void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.name; }

class ErrorMessages : public ::testing::TestWithParam<ErrorCase> {};

// The inner causes are joined, each followed by a line break, so A and B give "A\nB\n" with a
// break at the end too. The fallback text replaces the whole result when there is no error, when
// the error is not an aggregate, or when a single failure lacks its cause: A beside a missing
// cause gives the fallback and not "A\n".
TEST_P(ErrorMessages, JoinTheInnerCausesOrFallBack) {
  const auto& c = GetParam();
  EXPECT_EQ(LoadingSceneScript::GetErrorMessage(c.error ? &*c.error : nullptr, "Unknown Error Occured"), c.expected);
}

// Fills the outer message with "failed", which no expected text contains, so a result built from
// it instead of the causes would fail the test.
platform::CloudError Aggregate(std::vector<platform::CloudFailure> failures, bool aggregate = true) {
  return platform::CloudError{.message = "failed", .failures = std::move(failures), .isAggregate = aggregate};
}

// The names become part of the test names, where GoogleTest accepts letters, digits and
// underscores, so a new case must keep to these and be unique.
INSTANTIATE_TEST_SUITE_P(
    Errors, ErrorMessages,
    ::testing::Values(
        ErrorCase{"none", std::nullopt, "Unknown Error Occured"},
        ErrorCase{"two_causes",
                  Aggregate({{.message = "one", .innerCause = platform::CloudCause{"A"}},
                             {.message = "two", .innerCause = platform::CloudCause{"B"}}}),
                  "A\nB\n"},
        ErrorCase{"a_cause_missing",
                  Aggregate({{.message = "one", .innerCause = platform::CloudCause{"A"}}, {.message = "two"}}),
                  "Unknown Error Occured"},
        ErrorCase{"not_an_aggregate", Aggregate({{.message = "one", .innerCause = platform::CloudCause{"A"}}}, false),
                  "Unknown Error Occured"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
