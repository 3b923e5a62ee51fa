/*
 * Runs the cloud database client against a local HTTP server and checks both the requests it sends
 * and the results it hands back. A test starts a server, points Cloud at its address, starts a
 * task through a DatabaseRef, waits with Settle and only then reads the result or the cause. An
 * in-memory store answers where a working database is needed, and a fixed reply answers where the
 * exchange has to go wrong. Cloud is shared by the whole process, so the fixture shuts it down
 * after each test.
 */
#include "platform/cloud/Cloud.h"

#include "CloudWait.h"
#include "TestHttpServer.h"
#include "platform/cloud/NodePath.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <ostream>
#include <regex>

namespace platform {
namespace {

using cloudtest::CauseOf;
using cloudtest::Settle;
using webtest::Delivery;
using webtest::HttpReply;
using webtest::HttpRequest;
using webtest::TestHttpServer;

// The text is distinctive, so finding it in a log line or an error message can only mean that the
// token was written there.
constexpr const char* kToken = "pup-secret-token-81f2";

// A hosted database in miniature: PUT stores the body under the request's
// target, GET answers it or "null".
class FakeDatabase {
 public:
  HttpReply Handle(const HttpRequest& request) {
    // One lock covers both the write and the lookup, so requests that overlap still find the map
    // whole.
    std::lock_guard lock(mutex_);
    if (request.method == "PUT") {
      // The key is the full target with base path and ".json", so a read finds a value only if it
      // asks for exactly the address that was written.
      nodes_[request.target] = request.body;
      return {.body = request.body};
    }
    const auto found = nodes_.find(request.target);
    return {.body = found == nodes_.end() ? "null" : found->second};
  }

 private:
  std::mutex mutex_;
  std::map<std::string, std::string> nodes_;
};

class RestDatabaseTest : public ::testing::Test {
 protected:
  // Requests to the loopback address must reach the test server directly, even on a machine whose
  // environment sets a proxy.
  static void SetUpTestSuite() { ::setenv("no_proxy", "127.0.0.1", 1); }
  // Runs after the test body, when its local server is already gone, but before the fixture's
  // folder and store are destroyed.
  void TearDown() override { Cloud::Shutdown(); }

  // Needs a running server, because the address is taken from it. The limits are small to keep the
  // fault cases quick: one second in all, and 4096 bytes, which a body of about 5000 exceeds.
  void Use(const TestHttpServer& server, std::string base = "/db") {
    Cloud::Configure({.databaseUrl = server.Url(base),
                      .token = kToken,
                      .analyticsFile = dir / "analytics.jsonl",
                      .embeddedStoreFolder = dir / "cloud",
                      .connectTimeoutSeconds = 1,
                      .totalTimeoutSeconds = 1,
                      .maxResponseBytes = 4096});
  }

  // Asks Cloud for the database on each call, so a reference made after a change of settings uses
  // the new ones.
  static DatabaseRef User(std::string_view id) { return Cloud::Database().Root().Child("Users").Child(id); }

  testsupport::TempDir dir;
  // Server handlers reach this through the captured this pointer. Each server is local to a test
  // body and so ends before this member does.
  FakeDatabase database;
};

TEST_F(RestDatabaseTest, WritesAndReadsThePlayersNode) {
  TestHttpServer server([this](const HttpRequest& request) { return database.Handle(request); });
  Use(server);
  const std::string record = R"({"UUID":"pup","coins":1000})";

  // Each task is settled before the next one starts. The checks by index further down rely on that
  // order: read, write, read.
  auto missing = User("pup").GetValueAsync();
  ASSERT_TRUE(Settle(missing));
  ASSERT_TRUE(missing.IsCompletedSuccessfully()) << CauseOf(missing);
  EXPECT_FALSE(missing.Result().Exists()) << "the text null means no value";

  auto write = User("pup").SetRawJsonValueAsync(record);
  ASSERT_TRUE(Settle(write));
  ASSERT_TRUE(write.IsCompletedSuccessfully()) << CauseOf(write);
  auto read = User("pup").GetValueAsync();
  ASSERT_TRUE(Settle(read));
  ASSERT_TRUE(read.Result().Exists());
  // Compares the raw text rather than parsed fields, so reordered keys or changed spacing would
  // fail too.
  EXPECT_EQ(read.Result().RawJson(), record);

  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].target, "/db/Users/pup.json");
  EXPECT_EQ(requests[1].method, "PUT");
  EXPECT_EQ(requests[1].target, "/db/Users/pup.json");
  EXPECT_EQ(requests[1].body, record) << "the cloud node gets exactly the text given";
  EXPECT_EQ(requests[1].headers.at("content-type"), "application/json");
  for (const auto& request : requests) EXPECT_EQ(request.headers.at("authorization"), std::string("Bearer ") + kToken);
}

TEST_F(RestDatabaseTest, BaseUrlWithATrailingSlashGivesTheSameAddress) {
  TestHttpServer server([this](const HttpRequest& request) { return database.Handle(request); });
  // Two slashes at the end, so removing just one would leave an empty segment in the target.
  Use(server, "/db//");
  auto read = User("pup").GetValueAsync();
  ASSERT_TRUE(Settle(read));
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].target, "/db/Users/pup.json");
}

TEST_F(RestDatabaseTest, NothingIsSentWithoutATokenHeaderWhenThereIsNoToken) {
  TestHttpServer server([this](const HttpRequest& request) { return database.Handle(request); });
  Cloud::Configure({.databaseUrl = server.Url("/db"), .analyticsFile = dir / "a.jsonl", .totalTimeoutSeconds = 1});
  auto read = User("pup").GetValueAsync();
  ASSERT_TRUE(Settle(read));
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].headers.count("authorization"), 0u);
}

// One bad answer and the cause it must lead to. The same table drives both the read and the write
// test.
struct Fault {
  std::string name;
  HttpReply reply;
  std::string cause;  // the readable cause the player is shown
};

// Test names and failures show the case by name.
void PrintTo(const Fault& value, std::ostream* out) { *out << value.name; }

// The parameter comes from WithParamInterface because the fixture already derives from Test;
// TestWithParam would bring in a second Test base.
class RestDatabaseFaults : public RestDatabaseTest, public ::testing::WithParamInterface<Fault> {};

// Redirect expects the 302 itself as the cause, so the client must not follow the Location header.
// The oversize bodies are 5002 bytes with their quotes, against a limit of 4096.
// OversizeWithoutLength announces no length, so the limit has to hold while bytes arrive and not
// just against a header. Trickle carries valid JSON digits, yet must end in the same time-out as
// Stall.
INSTANTIATE_TEST_SUITE_P(
    RestDatabase, RestDatabaseFaults,
    ::testing::Values(
        Fault{"ServerError", {.status = 500, .body = "oops"}, "the database answered HTTP 500 (a server error)"},
        Fault{"Unavailable", {.status = 503, .body = "later"}, "the database answered HTTP 503 (a server error)"},
        Fault{"TooManyRequests",
              {.status = 429, .body = "slow down"},
              "the database answered HTTP 429 (too many requests)"},
        Fault{"TokenRefused",
              {.status = 401, .body = "no"},
              "the database answered HTTP 401 (access refused: check the cloud token)"},
        Fault{"Redirect",
              {.status = 302, .headers = {"Location: http://127.0.0.1:1/elsewhere"}},
              "the database answered HTTP 302"},
        Fault{"Stall", {.delivery = Delivery::Stall}, "timed out after 1 s"},
        Fault{"Trickle", {.body = std::string(200, '1'), .delivery = Delivery::Trickle}, "timed out after 1 s"},
        Fault{"CutShort", {.body = R"({"coins":)", .delivery = Delivery::CutShort}, "response cut short"},
        Fault{"NotJson", {.body = "<html>maintenance</html>"}, "the database's answer is not JSON"},
        Fault{"Empty", {.body = ""}, "the database's answer is not JSON"},
        Fault{"Oversize", {.body = "\"" + std::string(5000, 'x') + "\""}, "response larger than 4096 bytes"},
        Fault{"OversizeWithoutLength",
              {.body = "\"" + std::string(5000, 'x') + "\"", .sendLength = false},
              "response larger than 4096 bytes"}),
    [](const auto& info) { return info.param.name; });

TEST_P(RestDatabaseFaults, ReadFaultsWithAReadableCauseAndNoToken) {
  // Created before Cloud is configured, so lines logged during configuration are searched for the
  // token as well.
  testsupport::LogCapture log;
  TestHttpServer server([](const HttpRequest&) { return GetParam().reply; });
  Use(server);
  const auto started = std::chrono::steady_clock::now();
  auto read = User("pup").GetValueAsync();
  ASSERT_TRUE(Settle(read));
  // Three seconds leave slack over the one-second time-out for a slow machine, yet still catch a
  // client that waits on or tries again several times.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3)) << "no wait past the time-out";
  ASSERT_TRUE(read.IsFaulted());
  EXPECT_EQ(CauseOf(read), GetParam().cause);
  // Reading the result of a faulted task is allowed here and must give a snapshot without a value.
  EXPECT_FALSE(read.Result().Exists());
  EXPECT_EQ(read.Error()->Describe().find(kToken), std::string::npos);
  for (const auto& line : log.Lines()) EXPECT_EQ(line.find(kToken), std::string::npos) << line;
}

TEST_P(RestDatabaseFaults, WriteFaultsTooUnlessOnlyTheAnswerIsOdd) {
  TestHttpServer server([](const HttpRequest&) { return GetParam().reply; });
  Use(server);
  auto write = User("pup").SetRawJsonValueAsync("{}");
  ASSERT_TRUE(Settle(write));
  // A write does not read the answer's body, so only a body that went wrong in transit fails it.
  const bool bodyOnly = GetParam().name == "NotJson" || GetParam().name == "Empty";
  // For NotJson and Empty the write has to succeed, although the same replies fault a read. The
  // remaining cases must fault with the same cause as a read does.
  EXPECT_EQ(write.IsFaulted(), !bodyOnly) << CauseOf(write);
  if (!bodyOnly) {
    EXPECT_EQ(CauseOf(write), GetParam().cause);
  }
}

TEST_F(RestDatabaseTest, RefusedConnectionNamesTheHost) {
  testsupport::LogCapture log;
  const int port = webtest::ClosedPort();
  Cloud::Configure({.databaseUrl = "http://127.0.0.1:" + std::to_string(port),
                    .token = kToken,
                    .analyticsFile = dir / "analytics.jsonl",
                    .connectTimeoutSeconds = 1,
                    .totalTimeoutSeconds = 1});
  auto read = User("pup").GetValueAsync();
  ASSERT_TRUE(Settle(read));
  // The cause names host and port without the path, so the exact comparison also fails if more of
  // the address is shown.
  EXPECT_EQ(CauseOf(read), "could not connect to 127.0.0.1:" + std::to_string(port));
  for (const auto& line : log.Lines()) EXPECT_EQ(line.find(kToken), std::string::npos) << line;
}

TEST_F(RestDatabaseTest, BadBaseUrlsFaultEveryTaskWithoutARequest) {
  // Each address breaks one rule: a foreign scheme, no scheme, no host, a query after the path,
  // and a space in the path.
  for (const char* url :
       {"ftp://127.0.0.1/db", "127.0.0.1/db", "http:///db", "http://127.0.0.1/db?auth=x", "http://127.0.0.1/d b"}) {
    Cloud::Configure({.databaseUrl = url, .analyticsFile = dir / "analytics.jsonl"});
    auto read = User("pup").GetValueAsync();
    ASSERT_TRUE(Settle(read));
    EXPECT_NE(CauseOf(read).find("not an http:// or https:// address"), std::string::npos) << url;
  }
}

TEST_F(RestDatabaseTest, TokenWithALineBreakIsRefusedWithoutShowingIt) {
  testsupport::LogCapture log;
  TestHttpServer server([this](const HttpRequest& request) { return database.Handle(request); });
  // In an HTTP header the line break would end the authorization line and turn the rest of the
  // token into a header of its own. The token must therefore be refused before anything is sent.
  Cloud::Configure(
      {.databaseUrl = server.Url("/db"), .token = "abc\r\nX-Injected: 1", .analyticsFile = dir / "a.jsonl"});
  auto read = User("pup").GetValueAsync();
  ASSERT_TRUE(Settle(read));
  EXPECT_TRUE(read.IsFaulted());
  EXPECT_TRUE(server.Requests().empty());
  // The part after the line break serves as the marker: neither the cause nor a log line may
  // repeat the token.
  EXPECT_EQ(CauseOf(read).find("X-Injected"), std::string::npos);
  for (const auto& line : log.Lines()) EXPECT_EQ(line.find("X-Injected"), std::string::npos) << line;
}

// Whatever an id holds, the request goes to one escaped segment under /Users/,
// and that segment reads back as the id.
TEST_F(RestDatabaseTest, HostileIdsNeverLeaveTheirOwnNode) {
  TestHttpServer server([this](const HttpRequest& request) { return database.Handle(request); });
  Use(server);
  const std::vector<std::string> ids{
      "../../etc/passwd", "a/b", "%2e%2e", "..%2f..", "?x=1", "#top", std::string("a\0b", 3), std::string(1024, 'x'),
      "a\r\nHost: evil",  "..."};
  for (const std::string& id : ids) {
    auto write = User(id).SetRawJsonValueAsync("1");
    ASSERT_TRUE(Settle(write));
    EXPECT_TRUE(write.IsCompletedSuccessfully()) << CauseOf(write);
    auto read = User(id).GetValueAsync();
    ASSERT_TRUE(Settle(read));
    // All ids store the same "1", so this shows only that the value came back. Which node was
    // addressed is checked from the targets below.
    EXPECT_EQ(read.Result().RawJson(), "1");
  }
  for (const char* refused : {"", ".", ".."}) {
    auto write = User(refused).SetRawJsonValueAsync("1");
    ASSERT_TRUE(Settle(write));
    EXPECT_TRUE(write.IsFaulted()) << '"' << refused << '"';
  }

  // The class for the segment has no slash and regex_match must cover the whole target, so an id
  // that added a level or a query would not match.
  const std::regex shape(R"(/db/Users/([A-Za-z0-9._~%-]+)\.json)");
  const auto requests = server.Requests();
  // Ten ids with one write and one read each make 20 requests.
  EXPECT_EQ(requests.size(), ids.size() * 2) << "the refused ids sent nothing";
  for (const auto& request : requests) {
    std::smatch match;
    ASSERT_TRUE(std::regex_match(request.target, match, shape)) << request.target;
    const auto id = NodePath::UnescapeSegment(match[1].str());
    ASSERT_TRUE(id.has_value()) << request.target;
    EXPECT_NE(std::find(ids.begin(), ids.end(), *id), ids.end()) << request.target;
  }
}

TEST_F(RestDatabaseTest, UrlSetFromAnotherThreadTakesTheNextTasks) {
  TestHttpServer server([this](const HttpRequest& request) { return database.Handle(request); });
  // Without a database address, tasks go to the embedded store in the given folder.
  Cloud::Configure({.analyticsFile = dir / "analytics.jsonl", .embeddedStoreFolder = dir / "cloud"});
  auto local = User("pup").SetRawJsonValueAsync(R"({"where":"here"})");
  // Joining the thread ensures that the new address is set before the next task starts. The local
  // write is deliberately not settled first, so the switch may happen while it is still running.
  std::thread([&] { Cloud::Database().SetUrl(server.Url("/db")); }).join();
  auto hosted = User("pup").GetValueAsync();
  ASSERT_TRUE(Settle(local));
  ASSERT_TRUE(Settle(hosted));
  EXPECT_TRUE(local.IsCompletedSuccessfully()) << "a task already started stays with its store";
  EXPECT_FALSE(hosted.Result().Exists()) << "the hosted database has nothing yet";
  EXPECT_EQ(server.Requests().size(), 1u);
}

}  // namespace
}  // namespace platform
