/*
 * Carries node reads and writes as web requests and settles their tasks later. Read and Write
 * store a Pending that keeps the task source beside its request; Poll moves the transfers on and
 * gives the finished ones to Finish, which completes the source or passes a cause to Fail. When
 * the constructor finds the base URL unusable, tasks go to refused_ instead and fail at the next
 * Poll. Tasks settle only inside Poll or Abandon, so the owner has to keep calling Poll until
 * Idle.
 */
#include "platform/cloud/RestStore.h"

#include "platform/core/Log.h"
#include "platform/json/JsonNode.h"
#include "platform/web/Web.h"

#include <algorithm>
#include <cctype>

namespace platform {
namespace {

std::string Lower(std::string text) {
  // The lambda takes unsigned char because tolower is undefined for negative values other than
  // EOF.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

bool HasControlOrSpace(std::string_view text) {
  // As unsigned char, bytes of 0x80 and above do not count as smaller than a space.
  return std::any_of(text.begin(), text.end(), [](unsigned char c) { return c <= ' ' || c == 0x7F; });
}

// "host:port" of an http(s) URL without the user part, where a password may sit.
std::string HostOf(std::string_view url) {
  const auto start = url.find("://");
  if (start == std::string_view::npos) return {};
  std::string_view authority = url.substr(start + 3);
  // Cutting at the first "/" comes before the search for "@", so an "@" in the path is not taken
  // for the end of the user part.
  authority = authority.substr(0, authority.find('/'));
  // The last "@" counts, since a password may hold one too: "user:p@ss@db:9000" gives "db:9000".
  const auto at = authority.rfind('@');
  return std::string(at == std::string_view::npos ? authority : authority.substr(at + 1));
}

// Why the base URL cannot be used; empty when it can.
std::string BaseUrlProblem(std::string_view url) {
  const std::string lower = Lower(std::string(url.substr(0, 8)));
  const bool web = lower.starts_with("http://") || lower.starts_with("https://");
  // A "?" or "#" in the base would turn the node path that UrlOf appends into part of a query or
  // fragment.
  if (!web || HostOf(url).empty() || HasControlOrSpace(url) || url.find_first_of("?#") != std::string_view::npos) {
    return "the cloud database URL setting is not an http:// or https:// address with a host and no query";
  }
  return {};
}

std::string StatusHint(long status) {
  if (status == 401 || status == 403) return " (access refused: check the cloud token)";
  if (status == 404) return " (no database at that address)";
  if (status == 429) return " (too many requests)";
  if (status >= 500) return " (a server error)";
  return {};
}

}  // namespace

RestStore::RestStore(std::string baseUrl, std::string token, RestLimits limits)
    : baseUrl_(std::move(baseUrl)), token_(std::move(token)), limits_(limits) {
  while (baseUrl_.ends_with('/')) baseUrl_.pop_back();
  host_ = HostOf(baseUrl_);
  problem_ = BaseUrlProblem(baseUrl_);
  // The problem text does not quote the URL, so a password inside it stays out of the log.
  if (!problem_.empty()) log::Error("The cloud database cannot be reached: " + problem_ + ".");
}

std::string RestStore::UrlOf(const NodePath& path) const { return baseUrl_ + "/" + path.EscapedText() + ".json"; }

WebOptions RestStore::Options(WebMethod method) const {
  WebOptions options{.method = method};
  // With an empty token the request goes out without an Authorization header.
  if (!token_.empty()) options.headers.push_back({"Authorization", "Bearer " + token_});
  options.connectTimeoutSeconds = limits_.connectTimeoutSeconds;
  options.totalTimeoutSeconds = limits_.totalTimeoutSeconds;
  options.maxBytes = limits_.maxResponseBytes;
  return options;
}

void RestStore::Read(const NodePath& path, CloudTaskSource<NodeSnapshot> done) {
  Pending pending{.path = path, .request = nullptr, .read = std::move(done), .write = std::nullopt};
  // A refused task has no request, so it must not enter pending_, where Poll dereferences the
  // request of each entry. Parking it also means that the caller's task is not settled inside this
  // call.
  if (!problem_.empty()) return refused_.push_back(std::move(pending));
  WebOptions options = Options(WebMethod::Get);
  // A header of ours also keeps Web from following a redirect somewhere else.
  options.headers.push_back({"Accept", "application/json"});
  pending.request = Web::Get(UrlOf(path), options);
  pending_.push_back(std::move(pending));
}

void RestStore::Write(const NodePath& path, std::string json, CloudTaskSource<void> done) {
  // Exactly one of read and write is set in a Pending; Finish and Fail tell the two kinds apart by
  // that.
  Pending pending{.path = path, .request = nullptr, .read = std::nullopt, .write = std::move(done)};
  if (!problem_.empty()) return refused_.push_back(std::move(pending));
  WebOptions options = Options(WebMethod::Put);
  options.body = std::move(json);
  options.headers.push_back({"Content-Type", "application/json"});
  pending.request = Web::Get(UrlOf(path), options);
  pending_.push_back(std::move(pending));
}

void RestStore::Poll() {
  // Works on a swapped-out list, so a Read or Write made while these tasks are being failed adds
  // to refused_ for the next Poll and does not disturb the loop.
  std::vector<Pending> refused;
  refused.swap(refused_);
  for (Pending& pending : refused) Fail(pending, problem_);
  if (pending_.empty()) return;
  Web::Poll();
  std::vector<Pending> finished;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (!it->request->isDone()) {
      ++it;
      continue;
    }
    // Finished entries leave pending_ before any is settled, for the same reason: new requests may
    // then be appended without invalidating an iterator in use. Their order of issue is kept.
    finished.push_back(std::move(*it));
    it = pending_.erase(it);
  }
  for (Pending& pending : finished) Finish(pending);
}

// Empties both lists before failing anything, so the store is already idle when the first task
// settles. Running transfers are not waited for, and refused tasks get this cause rather than
// problem_.
void RestStore::Abandon(const std::string& cause) {
  std::vector<Pending> all;
  all.swap(pending_);
  for (Pending& pending : refused_) all.push_back(std::move(pending));
  refused_.clear();
  for (Pending& pending : all) Fail(pending, cause);
}

void RestStore::Finish(Pending& pending) {
  const WebRequest& request = *pending.request;
  if (!request.succeeded()) return Fail(pending, Cause(request));
  // For a write, success of the request is enough; the answer's body is not looked at.
  if (pending.write) return pending.write->Complete();
  const auto answer = JsonNode::TryParse(request.text());
  if (!answer) return Fail(pending, "the database's answer is not JSON");
  // The parse serves to reject non-JSON and to spot null. A held value is passed on as the text
  // received, not written out again from the parsed tree.
  if (answer->IsNull()) return pending.read->Complete(NodeSnapshot::Missing(pending.path.Key()));
  pending.read->Complete(NodeSnapshot::Holding(pending.path.Key(), request.text()));
}

std::string RestStore::ReadFailure(const NodePath& path) const {
  return "Reading " + path.Describe() + " from the cloud database at " + host_ + " failed";
}

std::string RestStore::WriteFailure(const NodePath& path) const {
  return "Replacing " + path.Describe() + " in the cloud database at " + host_ + " failed";
}

std::string RestStore::Cause(const WebRequest& request) const {
  const long status = request.status();
  // Looked at before the error text, so a 503 reads "the database answered HTTP 503 (a server
  // error)". Redirects are not followed, so a 3xx counts as a failure too.
  if (status >= 300) return "the database answered HTTP " + std::to_string(status) + StatusHint(status);
  // Web's own words, but with the host the player's setting named.
  if (request.error() == "could not connect to host") return "could not connect to " + host_;
  if (request.error() == "could not resolve host") return "could not find the host " + host_;
  return request.error();
}

void RestStore::Fail(Pending& pending, const std::string& cause) {
  CloudError error = CloudError::Of(pending.read ? ReadFailure(pending.path) : WriteFailure(pending.path), cause);
  // Logged before the error is moved into a source. As only one source is set, only one of the two
  // moves below takes place.
  log::Warning(error.Describe() + ".");
  if (pending.read) pending.read->Fail(std::move(error));
  if (pending.write) pending.write->Fail(std::move(error));
}

}  // namespace platform
