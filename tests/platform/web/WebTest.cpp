/*
 * Tests the web client against a local server, from plain downloads to timeouts, size caps,
 * redirects and refused requests. A test starts a transfer with Web::Get and drives it to its end
 * with Web::WaitFor, mostly through Fetch; nothing moves in between. Route picks the server's
 * behaviour from the path, so the URL decides which failure a test meets. Failed requests must
 * report a readable error, log it and hand out no body. Transfers live in static Web state, so
 * each test must leave none running.
 */
#include "platform/web/Web.h"

#include "TestHttpServer.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace platform {
namespace {

using webtest::Delivery;
using webtest::HttpReply;
using webtest::HttpRequest;

constexpr double kPatience = 5;  // seconds; every request here ends well before

// Runs on the server's thread and uses nothing but the request, so it needs no lock.
HttpReply Route(const HttpRequest& request) {
  const std::string& target = request.target;
  if (target == "/hello") return {.body = "hello, pup"};
  // Matches by prefix so that the path still answers 404 with a query behind it.
  if (target.starts_with("/missing")) return {.status = 404, .body = "no such page"};
  if (target == "/busy") return {.status = 503, .body = "come back later"};
  if (target == "/stall") return {.delivery = Delivery::Stall};
  if (target == "/trickle") return {.body = std::string(50, 't'), .delivery = Delivery::Trickle};
  if (target == "/cut") return {.body = "only the start", .delivery = Delivery::CutShort};
  // The number after the prefix is the body size, so "/sized/1001" answers with 1001 bytes; 7 is
  // the length of "/sized/". The unsized route does the same without announcing a length.
  if (target.starts_with("/sized/")) return {.body = std::string(std::stoul(target.substr(7)), 's')};
  if (target.starts_with("/unsized/")) {
    return {.body = std::string(std::stoul(target.substr(9)), 'u'), .sendLength = false};
  }
  if (target == "/redirect") return {.status = 302, .headers = {"Location: /hello"}};
  if (target == "/redirect-to-file") return {.status = 302, .headers = {"Location: file:///etc/hostname"}};
  if (target == "/loop") return {.status = 302, .headers = {"Location: /loop"}};
  // Sends back what arrived as "METHOD [body] token", so a test can see what was really sent.
  if (target == "/echo") {
    const auto token = request.headers.find("x-token");
    return {.body = request.method + " [" + request.body + "] " +
                    (token == request.headers.end() ? std::string("no token") : token->second)};
  }
  // Names the path, so that a mistyped route is not taken for an expected failure.
  return {.status = 500, .body = "unknown route " + target};
}

class WebTest : public ::testing::Test {
 protected:
  // Keeps a proxy set in the environment from receiving the requests to the loopback address.
  static void SetUpTestSuite() { ::setenv("no_proxy", "127.0.0.1", 1); }
  // Runs while the server still exists, since members are destroyed after TearDown.
  void TearDown() override { EXPECT_EQ(Web::InFlight(), 0u) << "a transfer outlived its test"; }

  // A wait that runs out marks the test as failed but still returns the request, so the checks
  // after it run too.
  std::shared_ptr<WebRequest> Fetch(const std::string& url, const WebOptions& options = {}) {
    auto request = Web::Get(url, options);
    EXPECT_TRUE(Web::WaitFor(*request, kPatience)) << url;
    return request;
  }

  // New for each test, so Requests starts out empty and can be counted.
  webtest::TestHttpServer server{Route};
};

TEST_F(WebTest, GetsTextWithoutBlocking) {
  auto request = Web::Get(server.Url("/hello"));
  // Holds however fast the server is, because the client does no work before the wait below.
  EXPECT_FALSE(request->isDone()) << "Get only starts the transfer; Poll moves it";
  ASSERT_TRUE(Web::WaitFor(*request, kPatience));
  EXPECT_TRUE(request->succeeded()) << request->error();
  EXPECT_EQ(request->status(), 200);
  EXPECT_EQ(request->text(), "hello, pup");
  EXPECT_EQ(std::string(request->bytes().begin(), request->bytes().end()), "hello, pup");
  EXPECT_EQ(request->error(), "");
}

TEST_F(WebTest, RunsManyTransfersAtOnce) {
  std::vector<std::shared_ptr<WebRequest>> requests;
  // Six different sizes, 1000 to 6000 bytes, so that bodies swapped between requests would show.
  // The server answers one connection at a time and the others queue.
  for (int i = 1; i <= 6; ++i) requests.push_back(Web::Get(server.Url("/sized/" + std::to_string(i * 1000))));
  for (std::size_t i = 0; i < requests.size(); ++i) {
    ASSERT_TRUE(Web::WaitFor(*requests[i], kPatience));
    EXPECT_TRUE(requests[i]->succeeded()) << requests[i]->error();
    EXPECT_EQ(requests[i]->text().size(), (i + 1) * 1000);
  }
}

// The status is the one received before the failure: 0 when no answer came, 200 when the head was
// fine and the body went wrong.
struct Failure {
  std::string name;
  std::string target;
  WebOptions options;
  long status;
  std::string error;
};

void PrintTo(const Failure& c, std::ostream* out) { *out << c.name; }

class WebFailureTest : public WebTest, public ::testing::WithParamInterface<Failure> {};

// The 404 and 503 answers do carry a body, so the empty text shows that the client drops it.
TEST_P(WebFailureTest, FailsWithAReadableCauseAndNoBody) {
  const Failure& c = GetParam();
  testsupport::LogCapture log;
  auto request = Fetch(server.Url(c.target), c.options);
  EXPECT_FALSE(request->succeeded());
  EXPECT_EQ(request->status(), c.status);
  EXPECT_EQ(request->error(), c.error);
  EXPECT_EQ(request->text(), "") << "a failed answer must not pass for data";
  EXPECT_TRUE(log.Contains(c.error)) << "failures are logged";
}

WebOptions Capped(std::size_t bytes) { return {.maxBytes = bytes}; }

// The trickling body of 50 bytes at five a second would take about 10 s. It is ended by the
// low-speed rule after 1 s, or by the total of 0.7 s when lowSpeedSeconds is 0. "/cut" sends 14
// bytes and announces 114. One oversize case can be judged from the announced length, the other
// only from the bytes that arrive. With maxRedirects 2 the loop fails on the third redirect. A
// request with its own headers is not sent on to the new address and ends with the 302 itself.
INSTANTIATE_TEST_SUITE_P(
    Answers, WebFailureTest,
    ::testing::Values(
        Failure{"NotFound", "/missing", {}, 404, "HTTP 404"},
        Failure{"Unavailable", "/busy", {}, 503, "HTTP 503"},
        Failure{"Stalled", "/stall", {.totalTimeoutSeconds = 0.5, .lowSpeedSeconds = 0}, 0, "timed out after 0.5 s"},
        Failure{"Trickling", "/trickle", {.lowSpeedBytesPerSecond = 100, .lowSpeedSeconds = 1}, 200,
                "too slow: under 100 bytes/s for 1 s"},
        Failure{"TricklingPastTheTotal", "/trickle", {.totalTimeoutSeconds = 0.7, .lowSpeedSeconds = 0}, 200,
                "timed out after 0.7 s"},
        Failure{"OversizeAnnounced", "/sized/1001", Capped(1000), 200, "response larger than 1000 bytes"},
        Failure{"OversizeUnannounced", "/unsized/100000", Capped(1000), 200, "response larger than 1000 bytes"},
        Failure{"CutShort", "/cut", {}, 200, "response cut short"},
        Failure{"RedirectLoop", "/loop", {.maxRedirects = 2}, 302, "more than 2 redirects"},
        Failure{"RedirectToAFile", "/redirect-to-file", {}, 302,
                "protocol not allowed: only http, https and file, and redirects to http and https"},
        Failure{"RedirectWithHeaders", "/redirect", {.headers = {{"X-Token", "t"}}}, 302,
                "HTTP 302 (a redirect this request does not follow)"}),
    [](const auto& info) { return info.param.name; });

TEST_F(WebTest, TheSizeCapIsInclusive) {
  // Exactly 1000 bytes pass with and without an announced length, while the failure table has 1001
  // refused.
  for (const std::string target : {"/sized/1000", "/unsized/1000"}) {
    auto request = Fetch(server.Url(target), Capped(1000));
    EXPECT_TRUE(request->succeeded()) << target << ": " << request->error();
    EXPECT_EQ(request->text().size(), 1000u) << target;
  }
}

TEST_F(WebTest, ReportsAHostThatRefusesTheConnection) {
  // A refused connection fails at once, which sets it apart from a timeout; with no answer the
  // status stays 0.
  auto request = Fetch("http://127.0.0.1:" + std::to_string(webtest::ClosedPort()) + "/hello");
  EXPECT_FALSE(request->succeeded());
  EXPECT_EQ(request->status(), 0);
  EXPECT_EQ(request->error(), "could not connect to host");
}

// No custom headers here, so the redirect is followed, unlike in the RedirectWithHeaders case.
TEST_F(WebTest, FollowsAPlainRedirect) {
  auto request = Fetch(server.Url("/redirect"));
  EXPECT_TRUE(request->succeeded()) << request->error();
  EXPECT_EQ(request->text(), "hello, pup");
}

TEST_F(WebTest, SendsHeadersButNeverLogsTheirValuesOrTheQuery) {
  testsupport::LogCapture log;
  auto echoed = Fetch(server.Url("/echo"), {.headers = {{"X-Token", "header-secret"}}});
  // Proves that the header reached the server with its value, so its absence from the log is not
  // due to it never being sent.
  EXPECT_EQ(echoed->text(), "GET [] header-secret");
  auto failed = Fetch(server.Url("/missing?auth=query-secret"), {.headers = {{"X-Token", "header-secret"}}});
  EXPECT_EQ(failed->error(), "HTTP 404");
  auto withPassword = Fetch("http://pup:password-secret@" + server.Url("/missing").substr(7));
  EXPECT_EQ(withPassword->error(), "HTTP 404");
  EXPECT_TRUE(log.Contains("/missing failed: HTTP 404"));
  // The three values all contain "secret", so one search covers header, query and password. The
  // check before it makes sure that failures were logged at all.
  for (const auto& line : log.Lines()) {
    EXPECT_EQ(line.find("secret"), std::string::npos) << line;
  }
}

TEST_F(WebTest, PutsABody) {
  auto request = Fetch(server.Url("/echo"), {.method = WebMethod::Put,
                                             .body = R"({"coins": 5})",
                                             .headers = {{"Content-Type", "application/json"}}});
  EXPECT_TRUE(request->succeeded()) << request->error();
  EXPECT_EQ(request->text(), R"(PUT [{"coins": 5}] no token)");
  // Exactly one request was recorded, so the body did not need a second one. The header name is in
  // lower case because the server stores it so.
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].headers["content-type"], "application/json");
}

// A request the client must turn down by itself, with the exact error expected.
struct Refused {
  std::string name;
  std::string url;
  WebOptions options;
  std::string error;
};

void PrintTo(const Refused& c, std::ostream* out) { *out << c.name; }

class WebRefusalTest : public WebTest, public ::testing::WithParamInterface<Refused> {};

TEST_P(WebRefusalTest, NeverReachesTheServer) {
  const Refused& c = GetParam();
  // The table is built before a server exists and cannot know its port, so paths starting with a
  // slash are completed here.
  const std::string url = c.url.starts_with("/") ? server.Url(c.url) : c.url;
  testsupport::LogCapture log;
  auto request = Fetch(url, c.options);
  EXPECT_FALSE(request->succeeded());
  EXPECT_EQ(request->error(), c.error);
  EXPECT_TRUE(log.Contains(c.error));
  // Checked after the request has finished. The header cases aim at "/echo", which would have
  // answered and been recorded.
  EXPECT_TRUE(server.Requests().empty());
  for (const auto& line : log.Lines()) EXPECT_EQ(line.find("evil"), std::string::npos) << line;
}

// A line break in a header name or value would start a header line of its own, so both are refused
// before sending. The error names the header when its value is at fault, but leaves out a name
// that is itself unusable. The remaining cases fail on the URL or on a method that does not suit
// its protocol.
INSTANTIATE_TEST_SUITE_P(
    Requests, WebRefusalTest,
    ::testing::Values(
        Refused{"HeaderValueWithALineBreak", "/echo", {.headers = {{"X-Token", "t\r\nX-Evil: 1"}}},
                "refused the header X-Token: its value holds a line break"},
        Refused{"HeaderNameWithALineBreak", "/echo", {.headers = {{"X-Evil\r\nX", "t"}}},
                "refused a header whose name is empty or not a plain token"},
        Refused{"EmptyHeaderName", "/echo", {.headers = {{"", "t"}}},
                "refused a header whose name is empty or not a plain token"},
        Refused{"PutToAFile", "file:///tmp/woofden-put", {.method = WebMethod::Put, .body = "x"},
                "PUT works over http and https only"},
        Refused{"OtherProtocol", "ftp://127.0.0.1/catalog", {},
                "protocol not allowed: only http, https and file, and redirects to http and https"},
        Refused{"NotAUrl", "not a url", {}, "malformed URL"}),
    [](const auto& info) { return info.param.name; });

TEST_F(WebTest, ReadsFiles) {
  testsupport::TempDir dir;
  testsupport::WriteFile(dir / "catalog.json", R"({"items": []})");
  auto read = Fetch("file://" + (dir / "catalog.json").string());
  EXPECT_TRUE(read->succeeded()) << read->error();
  // A file has no HTTP status, so 0 goes with success here; succeeded() is what tells the two
  // apart.
  EXPECT_EQ(read->status(), 0);
  EXPECT_EQ(read->text(), R"({"items": []})");

  auto missing = Fetch("file://" + (dir / "none.json").string());
  EXPECT_FALSE(missing->succeeded());
  EXPECT_EQ(missing->error(), "could not read the file");

  // The file holds 13 bytes, so a cap of 5 applies to files as well.
  auto large = Fetch("file://" + (dir / "catalog.json").string(), Capped(5));
  EXPECT_EQ(large->error(), "response larger than 5 bytes");
}

// The first wait ends after 0.1 s without cancelling anything, and the request later fails by its
// own limit of 1.5 s. The second wait is also needed to leave nothing in flight for TearDown.
TEST_F(WebTest, WaitForGivesUpOnTimeAndTheTransferGoesOn) {
  auto request = Web::Get(server.Url("/stall"), {.totalTimeoutSeconds = 1.5, .lowSpeedSeconds = 0});
  EXPECT_FALSE(Web::WaitFor(*request, 0.1));
  EXPECT_FALSE(request->isDone());
  ASSERT_TRUE(Web::WaitFor(*request, kPatience));
  EXPECT_EQ(request->error(), "timed out after 1.5 s");
}

TEST_F(WebTest, ARequestDroppedByItsCallerStillFinishesSafely) {
  // The returned pointer is dropped at once, so the transfer has to go on without an owner in the
  // test.
  Web::Get(server.Url("/sized/5000"));
  auto last = Web::Get(server.Url("/hello"));
  ASSERT_TRUE(Web::WaitFor(*last, kPatience));
  // The dropped transfer may still be running when the last one is done. The loop is bounded, and
  // TearDown reports the transfer if it has not ended by then.
  for (int i = 0; i < 100 && Web::InFlight() > 0; ++i) Web::WaitFor(*last, 0.05);
}

}  // namespace
}  // namespace platform
