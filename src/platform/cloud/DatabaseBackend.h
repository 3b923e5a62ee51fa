#pragma once
// Where the database's nodes really live: the embedded store on this machine
// or a hosted database over HTTP. The database facade checks paths and JSON
// before a backend sees them; a backend finishes each task in a later Poll.

#include "platform/cloud/CloudTask.h"
#include "platform/cloud/NodePath.h"
#include "platform/cloud/NodeSnapshot.h"

#include <string>

namespace platform {

class DatabaseBackend {
 public:
  virtual ~DatabaseBackend() = default;

  virtual void Read(const NodePath& path, CloudTaskSource<NodeSnapshot> done) = 0;
  // `json` is valid JSON text; "null" removes the node.
  virtual void Write(const NodePath& path, std::string json, CloudTaskSource<void> done) = 0;

  // Finishes the tasks whose work is done. Main thread.
  virtual void Poll() = 0;
  // No task is waiting for this backend.
  virtual bool Idle() const = 0;
  // Faults every unfinished task with `cause`; none of them completes later.
  virtual void Abandon(const std::string& cause) = 0;
};

}  // namespace platform
