#pragma once
// The realtime JSON database: references to nodes, and tasks that read a node
// or replace it whole. An empty URL keeps the nodes in the embedded store on
// this machine; a URL sends them to a hosted database. Every task finishes in
// a later Poll, never inside the call that started it.
//
// Threads: SetUrl and Url may be called from any thread (the dependency
// check's completion points the database at its URL from a worker); everything
// else belongs to the main thread.

#include "platform/cloud/CloudSettings.h"
#include "platform/cloud/CloudTask.h"
#include "platform/cloud/DatabaseBackend.h"
#include "platform/cloud/DatabaseRef.h"
#include "platform/cloud/NodeSnapshot.h"
#include "platform/cloud/RestStore.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class CloudDatabase {
 public:
  CloudDatabase();
  ~CloudDatabase();
  CloudDatabase(const CloudDatabase&) = delete;
  CloudDatabase& operator=(const CloudDatabase&) = delete;

  // Faults the tasks still waiting, then takes the new settings. The folder of
  // the embedded store must already be resolved (Cloud::Configure does it).
  void Configure(const CloudSettings& settings);

  DatabaseRef Root() { return DatabaseRef(*this, NodePath()); }

  // Which database the next task goes to; tasks already started stay where they are.
  void SetUrl(std::string_view url);
  std::string Url() const;

  void Poll();
  // Finishes what can finish at once (the embedded store's queued work runs,
  // so a save made just before quitting is kept), then faults the rest with `cause`.
  void Abandon(const std::string& cause);

 private:
  friend class DatabaseRef;
  CloudTask<NodeSnapshot> Read(const NodePath& path);
  CloudTask<void> Write(const NodePath& path, std::string_view json);
  // The backend for the URL set now, made anew when the URL has changed.
  DatabaseBackend& Backend();
  void Refuse(std::function<void()> fault);

  mutable std::mutex urlMutex_;
  std::string url_;

  std::string token_;
  RestLimits limits_;
  std::filesystem::path storeFolder_;

  std::string backendUrl_;
  std::unique_ptr<DatabaseBackend> backend_;
  // Backends left behind by a new URL, kept until their tasks are done.
  std::vector<std::unique_ptr<DatabaseBackend>> retired_;
  // Tasks refused before any backend saw them, faulted at the next Poll.
  std::vector<std::function<void()>> refused_;
};

}  // namespace platform
