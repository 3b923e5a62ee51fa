/*
 * Queues reads and writes as jobs and runs them in order on the next Poll, over one SQLite
 * connection that is opened on first need and then kept. A read tries the node's own row, then the
 * nearest ancestor's row, then the rows below; a write either changes an ancestor's row or
 * replaces the node's own. The JSON helpers work on parsed values in memory. Failure travels in a
 * `cause` string: it must be empty going in, and text in it afterwards means the step failed
 * rather than found nothing.
 */
#include "platform/cloud/EmbeddedStore.h"

#include "platform/core/Log.h"
#include "platform/json/JsonWriter.h"

#include <sqlite3.h>

#include <climits>
#include <span>
#include <system_error>

namespace platform {
namespace fs = std::filesystem;

namespace {

// Long enough for another game on the same store to finish its write.
constexpr int kBusyTimeoutMs = 3000;

// The primary key on path is what lets INSERT OR REPLACE overwrite a node's earlier row.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS nodes (path TEXT PRIMARY KEY NOT NULL, json TEXT NOT NULL)";

// One prepared statement, finalised however the caller leaves.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    // When preparing fails, statement_ is left null, which sqlite3_finalize accepts as a no-op.
    prepared_ = sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) == SQLITE_OK;
  }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool Prepared() const { return prepared_; }

  // Parameters count from 1. SQLITE_TRANSIENT makes SQLite take its own copy, so `text` may go
  // away before Step; the size check keeps the cast to int from overflowing.
  bool Bind(int index, const std::string& text) {
    if (text.size() > static_cast<std::size_t>(INT_MAX)) return false;
    return sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) ==
           SQLITE_OK;
  }

  int Step() { return sqlite3_step(statement_); }

  // Columns count from 0, unlike parameters. The text belongs to SQLite and lasts only until the
  // next Step, so it is copied, by byte count rather than up to the first zero byte.
  std::string Column(int index) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, index));
    return text == nullptr ? std::string()
                           : std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, index)));
  }

 private:
  sqlite3_stmt* statement_ = nullptr;
  bool prepared_ = false;
};

std::string Reason(sqlite3* db) { return db == nullptr ? "out of memory" : sqlite3_errmsg(db); }

// Dumps never throw on text that is not UTF-8: an odd byte becomes U+FFFD.
std::string Dump(const JsonWriter& value) { return value.dump(-1, ' ', false, JsonWriter::error_handler_t::replace); }

std::optional<JsonWriter> ParseStored(const std::string& text) {
  // The last argument turns exceptions off; bad text yields a discarded value instead.
  JsonWriter value = JsonWriter::parse(text, nullptr, false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

// The part of `path` under `row`: for a row at Users/abc and the path Users/abc/items/2 it is
// items, 2. `row` must be an ancestor of `path`, or the offset runs past the end. The span owns
// nothing, so the segments must outlive it.
std::span<const std::string> Below(const NodePath& row, const NodePath& path) {
  return std::span<const std::string>(path.Segments()).subspan(row.Segments().size());
}

std::optional<std::size_t> Index(const std::string& segment, std::size_t size) {
  // Nine digits at most keep std::stoul in range, since 999999999 fits in 32 bits. With a size of
  // 3, "2" gives 2, while "3" and "x" give nothing.
  if (segment.empty() || segment.size() > 9 || segment.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  const std::size_t index = std::stoul(segment);
  if (index >= size) return std::nullopt;
  return index;
}

// The value `segments` below `node`; arrays are entered by their indices.
const JsonWriter* Find(const JsonWriter& node, std::span<const std::string> segments) {
  const JsonWriter* current = &node;
  for (const std::string& segment : segments) {
    if (current->is_object()) {
      const auto found = current->find(segment);
      if (found == current->end()) return nullptr;
      current = &*found;
      continue;
    }
    // A number, string, boolean or null has nothing below it, so the search ends there as not
    // found.
    const auto index = current->is_array() ? Index(segment, current->size()) : std::nullopt;
    if (!index) return nullptr;
    current = &(*current)[*index];
  }
  return current;
}

// A container written into becomes an object; an array keeps its elements under their indices.
void MakeObject(JsonWriter& node) {
  if (node.is_object()) return;
  JsonWriter object = JsonWriter::object();
  // ["a","b"] becomes {"0":"a","1":"b"}, so its elements are still found under the same segments.
  // A plain value has no children to keep and is replaced by an empty object.
  if (node.is_array()) {
    for (std::size_t i = 0; i < node.size(); ++i) object[std::to_string(i)] = node[i];
  }
  node = std::move(object);
}

// Puts `value` at `segments` below `node`. A null value removes what is there,
// and an object left empty goes with it, as a realtime database prunes them.
void Place(JsonWriter& node, std::span<const std::string> segments, const JsonWriter& value) {
  if (segments.empty()) {
    node = value;
    return;
  }
  // Stops a removal from turning a missing node or a plain value into an object on the way down.
  if (value.is_null() && !node.is_object()) return;
  MakeObject(node);
  const std::string& segment = segments.front();
  // Creates a null child when the key is absent; the recursion then fills it, or the check after
  // it erases it again.
  JsonWriter& child = node[segment];
  Place(child, segments.subspan(1), value);
  // Runs as the recursion unwinds, so pruning climbs. Removing a, b from {"a":{"b":1}} erases b,
  // then the empty a, and leaves {} for the caller to judge.
  if (child.is_null() || (child.is_object() && child.empty())) node.erase(segment);
}

std::string ReadFailure(const NodePath& path) {
  return "Reading " + path.Describe() + " from the embedded cloud store failed";
}
std::string WriteFailure(const NodePath& path) {
  return "Replacing " + path.Describe() + " in the embedded cloud store failed";
}

// An empty array counts as a value and is stored.
bool IsEmpty(const JsonWriter& value) { return value.is_null() || (value.is_object() && value.empty()); }

}  // namespace

EmbeddedStore::EmbeddedStore(fs::path folder) : folder_(std::move(folder)) {}

EmbeddedStore::~EmbeddedStore() {
  // Without this, callers still holding queued tasks would see them stay unfinished for good.
  Abandon("the embedded cloud store was closed before the task ran");
  Close();
}

void EmbeddedStore::Read(const NodePath& path, CloudTaskSource<NodeSnapshot> done) {
  // Exactly one of read and write is set in a job; Run takes a job without `read` to be a write
  // and uses `write` unchecked.
  jobs_.push_back(Job{.path = path, .json = {}, .read = std::move(done), .write = std::nullopt});
}

void EmbeddedStore::Write(const NodePath& path, std::string json, CloudTaskSource<void> done) {
  jobs_.push_back(Job{.path = path, .json = std::move(json), .read = std::nullopt, .write = std::move(done)});
}

void EmbeddedStore::Poll() {
  std::vector<Job> jobs;
  // The queue is emptied before the loop, so a job added meanwhile would wait for the next Poll
  // instead of disturbing the iteration.
  jobs.swap(jobs_);
  for (Job& job : jobs) Run(job);
}

void EmbeddedStore::Abandon(const std::string& cause) {
  std::vector<Job> jobs;
  jobs.swap(jobs_);
  for (Job& job : jobs) {
    if (job.read) job.read->Fail(CloudError::Of(ReadFailure(job.path), cause));
    if (job.write) job.write->Fail(CloudError::Of(WriteFailure(job.path), cause));
  }
}

void EmbeddedStore::Run(Job& job) {
  // Costs nothing once the store is open. After a failure it is tried again for each job, so one
  // bad attempt does not condemn the later ones.
  std::string cause = Open();
  if (job.read) {
    std::optional<NodeSnapshot> snapshot = cause.empty() ? ReadNode(job.path, cause) : std::nullopt;
    if (snapshot) return job.read->Complete(std::move(*snapshot));
    CloudError error = CloudError::Of(ReadFailure(job.path), cause);
    log::Warning(error.Describe() + ".");
    return job.read->Fail(std::move(error));
  }
  if (cause.empty() && WriteNode(job.path, job.json, cause)) return job.write->Complete();
  CloudError error = CloudError::Of(WriteFailure(job.path), cause);
  log::Warning(error.Describe() + ".");
  job.write->Fail(std::move(error));
}

std::string EmbeddedStore::Open() {
  if (db_ != nullptr) return {};
  std::error_code error;
  fs::create_directories(folder_, error);
  if (error) return "could not create the folder " + folder_.string() + ": " + error.message();
  const std::string file = File().string();
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    // SQLite usually hands back a connection even when opening fails. It holds the message, so
    // that is copied first, and it still has to be closed.
    const std::string why = Reason(db);
    sqlite3_close(db);
    return "could not open " + file + ": " + why;
  }
  // Set before the first statement, so the time-out is already in force for the set-up below.
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // Execute works on db_, so it is assigned before the store is known to be usable; Close sets it
  // back to null on failure, and the next Open starts afresh.
  db_ = db;
  std::string why;
  if (Execute("PRAGMA journal_mode=WAL", why) && Execute(kCreateTable, why)) return {};
  Close();
  return "the embedded cloud store " + file + " cannot be used: " + why;
}

void EmbeddedStore::Close() {
  // Closing null is harmless. A connection with live statements would refuse to close, but each
  // Statement here is a local that is finalised before its method returns.
  sqlite3_close(db_);
  db_ = nullptr;
}

bool EmbeddedStore::Execute(const char* sql, std::string& cause) {
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  cause = Reason(db_);
  return false;
}

bool EmbeddedStore::Change(const char* sql, const std::vector<std::string>& values, std::string& cause) {
  Statement statement(db_, sql);
  bool bound = statement.Prepared();
  // values[0] goes to ?1, values[1] to ?2 and so on; the first failed bind ends the loop and the
  // statement is not run.
  for (std::size_t i = 0; bound && i < values.size(); ++i) bound = statement.Bind(static_cast<int>(i) + 1, values[i]);
  // Done means the statement ran, not that it touched a row: deleting a path that has none also
  // succeeds.
  if (bound && statement.Step() == SQLITE_DONE) return true;
  cause = Reason(db_);
  return false;
}

std::optional<std::string> EmbeddedStore::RowAt(const std::string& key, std::string& cause) {
  Statement statement(db_, "SELECT json FROM nodes WHERE path = ?1");
  if (!statement.Prepared() || !statement.Bind(1, key)) {
    cause = Reason(db_);
    return std::nullopt;
  }
  const int step = statement.Step();
  if (step == SQLITE_ROW) return statement.Column(0);
  // No row leaves `cause` empty, which is how callers tell a missing row from a failed lookup.
  if (step != SQLITE_DONE) cause = Reason(db_);
  return std::nullopt;
}

std::optional<EmbeddedStore::Row> EmbeddedStore::RowAbove(const NodePath& path, std::string& cause) {
  // Starts at the parent, so the path's own row is not considered: for Users/abc/items it looks up
  // Users/abc, then Users, and stops before the root.
  for (NodePath up = path.Parent(); !up.IsRoot(); up = up.Parent()) {
    if (auto json = RowAt(up.EscapedText(), cause)) return Row{up, std::move(*json)};
    // Going on after a failed lookup could return a farther row, or none, as if the nearer one did
    // not exist.
    if (!cause.empty()) break;
  }
  return std::nullopt;
}

std::optional<NodeSnapshot> EmbeddedStore::ReadNode(const NodePath& path, std::string& cause) {
  if (auto own = RowAt(path.EscapedText(), cause)) return NodeSnapshot::Holding(path.Key(), std::move(*own));
  if (!cause.empty()) return std::nullopt;
  const auto row = RowAbove(path, cause);
  if (!cause.empty()) return std::nullopt;
  // With no row at or above the path, the node can exist only as rows written deeper down.
  if (!row) return GatherBelow(path, cause);
  const auto value = ParseStored(row->json);
  if (!value) {
    cause = "the stored value of " + row->path.Describe() + " is not JSON";
    return std::nullopt;
  }
  const JsonWriter* found = Find(*value, Below(row->path, path));
  if (found == nullptr || found->is_null()) return NodeSnapshot::Missing(path.Key());
  return NodeSnapshot::Holding(path.Key(), Dump(*found));
}

std::optional<NodeSnapshot> EmbeddedStore::GatherBelow(const NodePath& path, std::string& cause) {
  const std::string key = path.EscapedText();
  // Rows below sort between "key/" and "key0", since '0' follows '/'.
  Statement statement(db_, "SELECT path, json FROM nodes WHERE path > ?1 AND path < ?2 ORDER BY path");
  if (!statement.Prepared() || !statement.Bind(1, key + "/") || !statement.Bind(2, key + "0")) {
    cause = Reason(db_);
    return std::nullopt;
  }
  // Starts as null and becomes an object with the first value placed, so finding no rows ends as a
  // missing node.
  JsonWriter gathered;
  int step = SQLITE_ROW;
  while ((step = statement.Step()) == SQLITE_ROW) {
    // Cuts off the key and its slash: below Users, the row Users/abc/x leaves abc/x, which is then
    // split into segments.
    const auto below = NodePath::FromEscapedText(statement.Column(0).substr(key.size() + 1));
    const auto value = ParseStored(statement.Column(1));
    if (!below || !value) {
      cause = "a stored row below " + path.Describe() + " is damaged";
      return std::nullopt;
    }
    Place(gathered, below->Segments(), *value);
  }
  // The loop also ends on an error; without this check a partly gathered object would pass for the
  // whole node.
  if (step != SQLITE_DONE) {
    cause = Reason(db_);
    return std::nullopt;
  }
  if (IsEmpty(gathered)) return NodeSnapshot::Missing(path.Key());
  return NodeSnapshot::Holding(path.Key(), Dump(gathered));
}

bool EmbeddedStore::WriteNode(const NodePath& path, const std::string& json, std::string& cause) {
  // Takes the write lock before looking for an ancestor's row, so another process cannot add or
  // change rows between that lookup and the write based on it.
  if (!Execute("BEGIN IMMEDIATE", cause)) return false;
  const auto row = RowAbove(path, cause);
  bool written = cause.empty();
  if (written) written = row ? WriteInside(*row, path, json, cause) : WriteOwnRow(path, json, cause);
  if (written && Execute("COMMIT", cause)) return true;
  // A separate string, so a failing rollback cannot overwrite the reason the write failed. A
  // failed COMMIT is rolled back here too, leaving the connection ready for the next transaction.
  std::string ignored;
  Execute("ROLLBACK", ignored);
  return false;
}

bool EmbeddedStore::WriteInside(const Row& row, const NodePath& path, const std::string& json, std::string& cause) {
  const std::string key = row.path.EscapedText();
  auto value = ParseStored(row.json);
  const auto written = ParseStored(json);
  // A damaged row faults the write and is left as it is, because replacing it would lose whatever
  // else it held.
  if (!value || !written) {
    cause = "the stored value of " + row.path.Describe() + " is not JSON";
    return false;
  }
  // With {"a":1} stored at Users/abc, writing 5 at Users/abc/b stores {"a":1,"b":5}. Writing null
  // at Users/abc/a instead leaves {}, and the row is deleted.
  Place(*value, Below(row.path, path), *written);
  if (IsEmpty(*value)) return Change("DELETE FROM nodes WHERE path = ?1", {key}, cause);
  return Change("UPDATE nodes SET json = ?2 WHERE path = ?1", {key, Dump(*value)}, cause);
}

bool EmbeddedStore::WriteOwnRow(const NodePath& path, const std::string& json, std::string& cause) {
  const std::string key = path.EscapedText();
  // The node is replaced whole, so rows below it must go, or they would overlap the new row. This
  // relies on WriteNode's transaction: if a later step fails, its rollback brings them back.
  if (!Change("DELETE FROM nodes WHERE path > ?1 AND path < ?2", {key + "/", key + "0"}, cause)) return false;
  const auto value = ParseStored(json);
  if (!value) {
    cause = "the value is not JSON";
    return false;
  }
  // Null and {} are kept as the absence of a row, so a later read reports the node as missing.
  if (IsEmpty(*value)) return Change("DELETE FROM nodes WHERE path = ?1", {key}, cause);
  // Kept as the caller's own text, so a read gives back exactly what was written.
  return Change("INSERT OR REPLACE INTO nodes (path, json) VALUES (?1, ?2)", {key, json}, cause);
}

}  // namespace platform
