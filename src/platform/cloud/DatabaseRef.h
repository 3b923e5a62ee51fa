#pragma once
// A place in the realtime database, as Root().Child("Users").Child(id). It is a
// small value that can be kept and copied; it reaches the database that made
// it, which lives as long as the cloud facility. Main thread only.

#include "platform/cloud/CloudTask.h"
#include "platform/cloud/NodePath.h"
#include "platform/cloud/NodeSnapshot.h"

#include <string>
#include <string_view>
#include <utility>

namespace platform {

class CloudDatabase;

class DatabaseRef {
 public:
  // Any text is a fine segment here; one that is empty, "." or "..", and the
  // root itself, make the tasks fault instead of reaching another node.
  DatabaseRef Child(std::string_view segment) const { return DatabaseRef(*database_, path_.Child(segment)); }

  const NodePath& Path() const { return path_; }
  std::string Key() const { return path_.Key(); }

  // Completes with the node's value, or with a snapshot that does not exist.
  CloudTask<NodeSnapshot> GetValueAsync() const;
  // Replaces the node with `json` ("null" removes it). Text that is not JSON
  // faults the task and nothing is stored.
  CloudTask<void> SetRawJsonValueAsync(std::string_view json) const;

 private:
  friend class CloudDatabase;
  DatabaseRef(CloudDatabase& database, NodePath path) : database_(&database), path_(std::move(path)) {}

  CloudDatabase* database_;
  NodePath path_;
};

}  // namespace platform
