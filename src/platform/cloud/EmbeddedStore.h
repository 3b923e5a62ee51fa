#pragma once
// The database on this machine: one SQLite file in the embedded store folder,
// a table of (path, json) rows. A node is kept in the row of the path it was
// written at; reading a node finds its own row, the value of an ancestor's row
// that holds it, or the rows below it gathered into one object, so it reads
// the way a hosted realtime database does. Rows never overlap: a write below
// an existing row goes into that row, and a write above rows replaces them.
// Statements are all parameterised, every write is one transaction, and the
// file runs in WAL mode with a busy timeout, so a second game running on the
// same store waits instead of failing. A file that is not a database faults
// the tasks with the reason; nothing is deleted, and the next task tries again.

#include "platform/cloud/DatabaseBackend.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace platform {

class EmbeddedStore : public DatabaseBackend {
 public:
  static constexpr const char* kFileName = "cloud.sqlite3";

  explicit EmbeddedStore(std::filesystem::path folder);
  ~EmbeddedStore() override;
  EmbeddedStore(const EmbeddedStore&) = delete;
  EmbeddedStore& operator=(const EmbeddedStore&) = delete;

  void Read(const NodePath& path, CloudTaskSource<NodeSnapshot> done) override;
  void Write(const NodePath& path, std::string json, CloudTaskSource<void> done) override;
  void Poll() override;
  bool Idle() const override { return jobs_.empty(); }
  void Abandon(const std::string& cause) override;

  std::filesystem::path File() const { return folder_ / kFileName; }

 private:
  struct Row {
    NodePath path;
    std::string json;
  };

  struct Job {
    NodePath path;
    std::string json;  // the value of a write
    std::optional<CloudTaskSource<NodeSnapshot>> read;
    std::optional<CloudTaskSource<void>> write;
  };

  void Run(Job& job);
  // Why the store cannot be used; empty once it is open.
  std::string Open();
  void Close();

  // The row's JSON at exactly this path, or nothing; `cause` says why a lookup failed.
  std::optional<std::string> RowAt(const std::string& key, std::string& cause);
  // The nearest ancestor with a row of its own, or nothing when none has one.
  std::optional<Row> RowAbove(const NodePath& path, std::string& cause);
  std::optional<NodeSnapshot> ReadNode(const NodePath& path, std::string& cause);
  std::optional<NodeSnapshot> GatherBelow(const NodePath& path, std::string& cause);
  // Whether the write went through; `cause` says why not.
  bool WriteNode(const NodePath& path, const std::string& json, std::string& cause);
  bool WriteInside(const Row& row, const NodePath& path, const std::string& json, std::string& cause);
  bool WriteOwnRow(const NodePath& path, const std::string& json, std::string& cause);
  bool Execute(const char* sql, std::string& cause);
  bool Change(const char* sql, const std::vector<std::string>& values, std::string& cause);

  std::filesystem::path folder_;
  sqlite3* db_ = nullptr;
  std::vector<Job> jobs_;
};

}  // namespace platform
