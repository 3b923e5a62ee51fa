#pragma once
// A hosted realtime JSON database over HTTP(S): a node is read with
// GET <base>/<path>.json, where the text "null" means no value, and replaced
// with a PUT of its raw JSON to the same URL. The token rides in an
// Authorization header and appears in no log line and no error text; the
// URL's segments are escaped by NodePath. Neither request follows a redirect,
// so neither the token nor the player's data goes to a host we did not name.
// Time-outs, the size cap and every refusal end as faulted tasks whose cause a
// player can read.

#include "platform/cloud/DatabaseBackend.h"
#include "platform/web/Web.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct RestLimits {
  double connectTimeoutSeconds = 10;
  double totalTimeoutSeconds = 15;
  std::size_t maxResponseBytes = 1048576;
};

class RestStore : public DatabaseBackend {
 public:
  RestStore(std::string baseUrl, std::string token, RestLimits limits);

  void Read(const NodePath& path, CloudTaskSource<NodeSnapshot> done) override;
  void Write(const NodePath& path, std::string json, CloudTaskSource<void> done) override;
  // Moves the web transfers on as well, so polling the cloud is enough.
  void Poll() override;
  bool Idle() const override { return pending_.empty() && refused_.empty(); }
  void Abandon(const std::string& cause) override;

  // The URL of a node; the base as configured, less a trailing "/".
  std::string UrlOf(const NodePath& path) const;

 private:
  struct Pending {
    NodePath path;
    std::shared_ptr<WebRequest> request;
    std::optional<CloudTaskSource<NodeSnapshot>> read;
    std::optional<CloudTaskSource<void>> write;
  };

  WebOptions Options(WebMethod method) const;
  void Finish(Pending& pending);
  std::string ReadFailure(const NodePath& path) const;
  std::string WriteFailure(const NodePath& path) const;
  // A readable cause for a request that failed.
  std::string Cause(const WebRequest& request) const;
  void Fail(Pending& pending, const std::string& cause);

  std::string baseUrl_;
  std::string token_;
  RestLimits limits_;
  std::string host_;     // "host:port", for the texts a player reads
  std::string problem_;  // why the base URL is refused; empty when it is good
  std::vector<Pending> pending_;
  // Tasks refused before any request, finished at the next Poll.
  std::vector<Pending> refused_;
};

}  // namespace platform
