#pragma once
// What a read of one database node found: its value as raw JSON text, or that
// the node holds nothing.

#include <string>
#include <utility>

namespace platform {

class NodeSnapshot {
 public:
  NodeSnapshot() = default;

  static NodeSnapshot Missing(std::string key) { return NodeSnapshot(std::move(key), false, "null"); }
  static NodeSnapshot Holding(std::string key, std::string rawJson) {
    return NodeSnapshot(std::move(key), true, std::move(rawJson));
  }

  // The node's own name: the last segment of its path.
  const std::string& Key() const { return key_; }
  bool Exists() const { return exists_; }
  // The node's JSON text as stored; "null" when it does not exist.
  const std::string& RawJson() const { return rawJson_; }

 private:
  NodeSnapshot(std::string key, bool exists, std::string rawJson)
      : key_(std::move(key)), exists_(exists), rawJson_(std::move(rawJson)) {}

  std::string key_;
  bool exists_ = false;
  std::string rawJson_ = "null";
};

}  // namespace platform
