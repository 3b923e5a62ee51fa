/*
 * Checks each request, hands good ones to the backend for the current URL, and turns bad ones into
 * closures that fault their task in the next Poll. A backend is made when a read or write first
 * needs it, so SetUrl only records text under the mutex. After a URL change the old backend moves
 * to retired_, where Poll keeps driving it until it is idle.
 */
#include "platform/cloud/CloudDatabase.h"

#include "platform/cloud/EmbeddedStore.h"
#include "platform/core/Log.h"
#include "platform/json/JsonNode.h"

namespace platform {
namespace {

std::string ReadFailure(const NodePath& path) {
  return "Reading " + path.Describe() + " from the cloud database failed";
}
std::string WriteFailure(const NodePath& path) {
  return "Replacing " + path.Describe() + " in the cloud database failed";
}

CloudError Refusal(std::string failure, std::string cause) {
  CloudError error = CloudError::Of(std::move(failure), std::move(cause));
  log::Warning(error.Describe() + ".");
  return error;
}

}  // namespace

CloudDatabase::CloudDatabase() = default;

CloudDatabase::~CloudDatabase() { Abandon("the cloud facility closed before the task finished"); }

void CloudDatabase::Configure(const CloudSettings& settings) {
  // Must come first: the waiting tasks are faulted through their backends, which the next lines
  // destroy.
  Abandon("the cloud facility was set up anew before the task finished");
  backend_.reset();
  retired_.clear();
  backendUrl_.clear();
  token_ = settings.token;
  limits_ = RestLimits{.connectTimeoutSeconds = settings.connectTimeoutSeconds,
                       .totalTimeoutSeconds = settings.totalTimeoutSeconds,
                       .maxResponseBytes = settings.maxResponseBytes};
  storeFolder_ = settings.embeddedStoreFolder;
  SetUrl(settings.databaseUrl);
}

void CloudDatabase::SetUrl(std::string_view url) {
  std::lock_guard lock(urlMutex_);
  url_ = std::string(url);
}

std::string CloudDatabase::Url() const {
  std::lock_guard lock(urlMutex_);
  return url_;
}

CloudTask<NodeSnapshot> CloudDatabase::Read(const NodePath& path) {
  CloudTaskSource<NodeSnapshot> source;
  if (const std::string problem = path.Problem(); !problem.empty()) {
    // Logged now, but faulted only when Poll runs this closure; the captured source shares its
    // state with the task returned below.
    Refuse([source, error = Refusal(ReadFailure(path), problem)]() mutable { source.Fail(std::move(error)); });
    return source.Task();
  }
  Backend().Read(path, source);
  return source.Task();
}

CloudTask<void> CloudDatabase::Write(const NodePath& path, std::string_view json) {
  CloudTaskSource<void> source;
  std::string problem = path.Problem();
  std::string why;
  if (problem.empty() && !JsonNode::TryParse(json, &why)) problem = "the value is not JSON (" + why + ")";
  if (!problem.empty()) {
    Refuse([source, error = Refusal(WriteFailure(path), problem)]() mutable { source.Fail(std::move(error)); });
    return source.Task();
  }
  Backend().Write(path, std::string(json), source);
  return source.Task();
}

DatabaseBackend& CloudDatabase::Backend() {
  // One copy serves the whole call, so a SetUrl from another thread cannot make backendUrl_ differ
  // from the URL the backend is built with.
  const std::string url = Url();
  // backendUrl_ is empty both before a backend exists and for the embedded store, so the pointer
  // has to be tested too.
  if (backend_ && url == backendUrl_) return *backend_;
  if (backend_) retired_.push_back(std::move(backend_));
  backendUrl_ = url;
  if (url.empty()) {
    log::Info("The cloud database is the embedded store in " + storeFolder_.string() + ".");
    backend_ = std::make_unique<EmbeddedStore>(storeFolder_);
  } else {
    backend_ = std::make_unique<RestStore>(url, token_, limits_);
  }
  return *backend_;
}

void CloudDatabase::Refuse(std::function<void()> fault) { refused_.push_back(std::move(fault)); }

void CloudDatabase::Poll() {
  std::vector<std::function<void()>> refused;
  refused.swap(refused_);
  for (auto& fault : refused) fault();
  if (backend_) backend_->Poll();
  for (auto& retired : retired_) retired->Poll();
  std::erase_if(retired_, [](const auto& retired) { return retired->Idle(); });
}

void CloudDatabase::Abandon(const std::string& cause) {
  // Gives queued work and earlier refusals their own outcome first; only what is still unfinished
  // gets `cause`.
  Poll();
  if (backend_) backend_->Abandon(cause);
  for (auto& retired : retired_) retired->Abandon(cause);
}

}  // namespace platform
