/*
 * Exercises the static Cloud facade: the dependency check on its worker thread, analytics written
 * as one JSON line per event, sign-in state, and what becomes of running tasks when the settings
 * change. The facade is shared by the whole process, so the fixture configures it before each test
 * and shuts it down afterwards, with its files in a temporary folder. Work started on other
 * threads becomes visible through Poll on the main thread or through Shutdown, which joins the
 * worker. Tests that compare timestamps freeze WallClock first.
 */
#include "platform/cloud/Cloud.h"

#include "CloudWait.h"
#include "TestHttpServer.h"
#include "platform/core/WallClock.h"
#include "platform/json/JsonNode.h"
#include "support/LogCapture.h"
#include "support/ScopedStorage.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace platform {
namespace {

using cloudtest::PollUntil;
using testsupport::ReadFile;

// getline drops the line ends, and a last line without one still counts.
std::vector<std::string> LinesOf(const std::filesystem::path& file) {
  std::istringstream text(ReadFile(file));
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return lines;
}

class CloudTest : public ::testing::Test {
 protected:
  void SetUp() override { Configure({}); }
  // Runs while the temporary folder still exists, because members are destroyed later. The clock
  // is reset here for the tests that froze it.
  void TearDown() override {
    Cloud::Shutdown();
    WallClock::UseSystemTime();
  }

  // Takes the settings by value and overwrites both paths, so a test names only what it changes
  // and still writes inside the temporary folder.
  void Configure(CloudSettings settings) {
    settings.analyticsFile = analyticsFile;
    settings.embeddedStoreFolder = dir / "cloud";
    Cloud::Configure(settings);
  }

  testsupport::TempDir dir;
  // Built from dir, so it must be declared after it.
  std::filesystem::path analyticsFile = dir / "data" / "analytics.jsonl";
};

TEST_F(CloudTest, DependencyCheckCompletesOnAWorkerThread) {
  // The starting values are the opposite of what is expected, so a callback that never ran cannot
  // pass the checks.
  std::atomic<bool> done{false};
  std::atomic<bool> onCaller{true};
  std::atomic<DependencyStatus> status{DependencyStatus::Unavailable};
  const auto caller = std::this_thread::get_id();
  Cloud::CheckAndFixDependenciesAsync([&](DependencyStatus result) {
    onCaller = std::this_thread::get_id() == caller;
    status = result;
    done = true;
  });
  Cloud::Shutdown();  // joins the worker, so everything it wrote is visible now
  ASSERT_TRUE(done);
  EXPECT_FALSE(onCaller);
  EXPECT_EQ(status, DependencyStatus::Available);
}

TEST_F(CloudTest, SettingMakesTheDependencyCheckFail) {
  // The callback still runs in this case and receives the failure as its argument.
  Configure({.failDependencyCheck = true});
  std::atomic<DependencyStatus> status{DependencyStatus::Available};
  Cloud::CheckAndFixDependenciesAsync([&](DependencyStatus result) { status = result; });
  Cloud::Shutdown();
  EXPECT_EQ(status, DependencyStatus::Unavailable);
  EXPECT_EQ(DependencyStatusName(DependencyStatus::Unavailable), "Unavailable");
}

// What the start-up's completion does, from the worker: switch analytics on,
// log the app-open event, point the database at its URL, raise a flag.
TEST_F(CloudTest, CompletionMayUseAnalyticsAndTheDatabaseUrlFromTheWorker) {
  // The whole line is compared below, timestamp included, so the clock has to stand still.
  WallClock::Freeze(*DateTime::FromCivil(2026, 12, 22, 21, 5, 9));
  std::atomic<bool> loaded{false};
  Cloud::CheckAndFixDependenciesAsync([&](DependencyStatus) {
    Cloud::Analytics().SetCollectionEnabled(true);
    Cloud::Analytics().LogEvent(CloudAnalytics::kAppOpenEvent);
    Cloud::Database().SetUrl("");
    // Stored last with release order and read with acquire, so once the main thread sees the flag
    // it also sees what the callback did before.
    loaded.store(true, std::memory_order_release);
  });
  ASSERT_TRUE(PollUntil([&] { return loaded.load(std::memory_order_acquire); }));
  // PollUntil tests the flag before it polls, so the flag may go up after its last Poll with the
  // event still queued. This extra Poll writes it.
  Cloud::Poll();
  const auto lines = LinesOf(analyticsFile);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], R"({"name":"app_open","parameters":{},"time":"12/22/2026 21:05:09"})");
}

TEST_F(CloudTest, CompletionThatThrowsIsLoggedAndTheGameGoesOn) {
  testsupport::LogCapture log;
  // An exception that escaped a std::thread would end the process, so it has to be caught on the
  // worker and turned into a log line.
  Cloud::CheckAndFixDependenciesAsync([](DependencyStatus) { throw std::runtime_error("handler broke"); });
  Cloud::Shutdown();
  EXPECT_TRUE(log.Contains("handler broke"));
}

// The game logs its first events before its start-up switches collection on.
TEST_F(CloudTest, AnalyticsHoldsEventsUntilCollectionIsSwitchedOnAndDropsThemWhenOff) {
  Cloud::Analytics().LogEvent("AR_support", "is_supported", 1);
  EXPECT_FALSE(std::filesystem::exists(analyticsFile)) << "nothing is written before collection is decided";
  Cloud::Analytics().SetCollectionEnabled(true);
  Cloud::Analytics().LogEvent("tutorial_start");
  Cloud::Analytics().Flush();
  const auto lines = LinesOf(analyticsFile);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("AR_support"), std::string::npos) << "the held event comes first";
  Cloud::Analytics().SetCollectionEnabled(false);
  Cloud::Analytics().LogEvent("tutorial_complete");
  Cloud::Analytics().Flush();
  EXPECT_EQ(LinesOf(analyticsFile).size(), 2u);
}

TEST_F(CloudTest, AnalyticsSwitchedOffDropsWhatWasHeld) {
  Cloud::Analytics().LogEvent("AR_support", "is_supported", 0);
  // Switching off discards the held event, so switching on right after finds nothing to write and
  // the file is never made.
  Cloud::Analytics().SetCollectionEnabled(false);
  Cloud::Analytics().SetCollectionEnabled(true);
  Cloud::Analytics().Flush();
  EXPECT_FALSE(std::filesystem::exists(analyticsFile));
}

TEST_F(CloudTest, EachEventIsOneJsonLineWithItsParameters) {
  WallClock::Freeze(*DateTime::FromCivil(2026, 1, 2, 3, 4, 5));
  Cloud::Analytics().SetCollectionEnabled(true);
  Cloud::Analytics().LogEvent("AR_support", "is_supported", 1);
  // One parameter of each kind: integer, floating point and text. The quotes inside the text must
  // be escaped, or the line would not parse back.
  Cloud::Analytics().LogEvent("mixed",
                              {{"level", std::int64_t{3}}, {"ratio", 0.5}, {"room", std::string("Bath \"tub\"")}});
  // No Flush or Poll comes before this read: with collection on, an event logged on the main
  // thread is written during the call.
  const auto lines = LinesOf(analyticsFile);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], R"({"name":"AR_support","parameters":{"is_supported":1},"time":"01/02/2026 03:04:05"})");
  const JsonNode mixed = JsonNode::Parse(lines[1]);
  EXPECT_EQ(mixed["parameters"]["level"].AsInt(), 3);
  EXPECT_DOUBLE_EQ(mixed["parameters"]["ratio"].AsDouble(), 0.5);
  EXPECT_EQ(mixed["parameters"]["room"].AsString(), "Bath \"tub\"");
}

TEST_F(CloudTest, EventsWithoutNamesAreRefusedWithALogLine) {
  testsupport::LogCapture log;
  Cloud::Analytics().SetCollectionEnabled(true);
  Cloud::Analytics().LogEvent("");
  // The event has a name here but its parameter has none, and the event is refused as a whole
  // rather than written without the parameter.
  Cloud::Analytics().LogEvent("AR_support", "", 1);
  EXPECT_FALSE(std::filesystem::exists(analyticsFile));
  EXPECT_TRUE(log.Contains("without a name"));
  EXPECT_TRUE(log.Contains("has no name"));
}

TEST_F(CloudTest, EventsFromOtherThreadsAreWrittenWholeAtTheNextPoll) {
  std::vector<AnalyticsEvent> seen;
  // `seen` needs no lock because the sink runs on the main thread during Poll, after the threads
  // have been joined.
  Cloud::Analytics().SetSink([&](const AnalyticsEvent& event) { seen.push_back(event); });
  Cloud::Analytics().SetCollectionEnabled(true);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      // The values differ between threads, 0 to 49 for the first and 300 to 349 for the last; 4 *
      // 50 gives the 200 events expected below.
      for (int i = 0; i < 50; ++i) Cloud::Analytics().LogEvent("worker_event", "n", t * 100 + i);
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_TRUE(seen.empty()) << "nothing is written off the main thread";
  Cloud::Poll();
  EXPECT_EQ(seen.size(), 200u);
  const auto lines = LinesOf(analyticsFile);
  ASSERT_EQ(lines.size(), 200u);
  for (const auto& line : lines) EXPECT_TRUE(JsonNode::TryParse(line).has_value()) << line;
  // The sink refers to the local `seen` and Cloud outlives this test, so it is removed before that
  // vector goes away.
  Cloud::Analytics().SetSink(nullptr);
}

TEST_F(CloudTest, ReconfiguringSwitchesAnalyticsOffAgain) {
  Cloud::Analytics().SetCollectionEnabled(true);
  Configure({});
  EXPECT_FALSE(Cloud::Analytics().IsCollectionEnabled());
}

TEST_F(CloudTest, DefaultFoldersComeFromStorage) {
  testsupport::ScopedStorage storage;
  // Calls Cloud directly, since the fixture's Configure would fill in the very paths whose
  // defaults are tested.
  Cloud::Configure({});
  EXPECT_EQ(Cloud::Analytics().File(), Storage::DataFolder() / "analytics.jsonl");
  auto write = Cloud::Database().Root().Child("Users").Child("pup").SetRawJsonValueAsync("{}");
  ASSERT_TRUE(cloudtest::Settle(write));
  EXPECT_TRUE(std::filesystem::exists(Storage::CloudFolder() / "cloud.sqlite3"));
}

TEST_F(CloudTest, NobodyIsSignedInByDefault) { EXPECT_FALSE(Cloud::Auth().SignedInUser().has_value()); }

TEST_F(CloudTest, SettingSignsAUserInWithoutAnEvent) {
  int changes = 0;
  // Subscribed before the settings change, so an event raised while they are applied would be
  // counted.
  const EventToken token = Cloud::Auth().StateChanged.Subscribe([&] { ++changes; });
  Configure({.signedInUser = CloudUser{"user-1", "pup@example.com"}});
  ASSERT_TRUE(Cloud::Auth().SignedInUser().has_value());
  EXPECT_EQ(Cloud::Auth().SignedInUser()->userId, "user-1");
  EXPECT_EQ(Cloud::Auth().SignedInUser()->email, "pup@example.com");
  EXPECT_EQ(changes, 0);
  // The handler holds a reference to a local, so it must be removed before the test returns.
  Cloud::Auth().StateChanged.Unsubscribe(token);
}

// Five calls, two events...
TEST_F(CloudTest, SignInAndOutRaiseTheStateChange) {
  testsupport::LogCapture log;
  std::vector<std::string> seen;
  const EventToken token = Cloud::Auth().StateChanged.Subscribe([&] {
    // The handler reads the user back from Auth, so the state has to change before the event is
    // raised.
    const auto& user = Cloud::Auth().SignedInUser();
    seen.push_back(user ? user->email : "nobody");
  });
  Cloud::Auth().SignIn({"user-2", "two@example.com"});
  // Refused for its missing id, which leaves user-2 signed in and raises nothing. The first
  // SignOut below then raises "nobody", and the second finds nobody to sign out and stays silent.
  Cloud::Auth().SignIn({"", "no-id@example.com"});
  Cloud::Auth().SignOut();
  Cloud::Auth().SignOut();
  EXPECT_EQ(seen, (std::vector<std::string>{"two@example.com", "nobody"}));
  EXPECT_TRUE(log.Contains("without an id"));
  Cloud::Auth().StateChanged.Unsubscribe(token);
}

TEST_F(CloudTest, ReconfiguringFaultsTheTasksThatCannotFinish) {
  ::setenv("no_proxy", "127.0.0.1", 1);
  webtest::TestHttpServer server(
      [](const webtest::HttpRequest&) { return webtest::HttpReply{.delivery = webtest::Delivery::Stall}; });
  // With databaseUrl set the read goes to the server, although Configure also fills in the
  // embedded store's folder.
  Configure({.databaseUrl = server.Url("/db"), .totalTimeoutSeconds = 2});
  auto read = Cloud::Database().Root().Child("Users").Child("pup").GetValueAsync();
  // Waits until the request has arrived, so the read is truly under way when the settings change
  // and not just queued.
  ASSERT_TRUE(PollUntil([&] { return !server.Requests().empty(); }));
  Configure({});
  // Checked without another Poll: Configure itself must fault the task. The cause text tells this
  // apart from the stalled request running into its timeout.
  ASSERT_TRUE(read.IsFaulted());
  EXPECT_NE(cloudtest::CauseOf(read).find("before the task finished"), std::string::npos) << cloudtest::CauseOf(read);
}

}  // namespace
}  // namespace platform
