/*
 * Keeps integers and texts in a map filled from a JSON file at construction, and answers reads
 * from that map alone. The setters and DeleteKey go through Change, which calls Save when the map
 * changed or an earlier state is still unsaved; DeleteAll applies the same test itself. Save
 * rewrites the whole file from the map. Text that could not be read in full waits in brokenText_,
 * and Save tries to copy it to a side file before writing.
 */
#include "platform/prefs/PrefStore.h"

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <vector>

namespace platform {
namespace {

using nlohmann::json;

// Unsigned numbers are tested first because is_number_integer is also true for them, and a huge
// one would wrap when read as int64. So 3000000000 fails against 2147483647 in the first line, -5
// is judged by the signed range, and 1.0 is refused as a floating-point number.
bool FitsInt(const json& value) {
  if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<int>::max();
  if (!value.is_number_integer()) return false;
  const auto number = value.get<std::int64_t>();
  return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

// The file is JSON, and JSON text is UTF-8: anything else could never be written.
bool IsUtf8(std::string_view text) {
  // The serializer itself is the test: dump throws type_error on invalid UTF-8. Without this check
  // the same exception would come out of the dump in Save.
  try {
    (void)json(std::string(text)).dump();
    return true;
  } catch (const json::type_error&) {
    return false;
  }
}

std::string JoinKeys(const std::vector<std::string>& keys) {
  std::string joined;
  // The keys a and b come out as "a", "b"; only the first one goes without the leading comma.
  for (const auto& key : keys) joined += (joined.empty() ? "\"" : ", \"") + key + "\"";
  return joined;
}

}  // namespace

PrefStore::PrefStore(std::filesystem::path file) : file_(std::move(file)) { Load(); }

int PrefStore::GetInt(std::string_view key, int defaultValue) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return defaultValue;
  const int* value = std::get_if<int>(&found->second);
  return value ? *value : defaultValue;
}

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return std::string(defaultValue);
  const std::string* value = std::get_if<std::string>(&found->second);
  return value ? *value : std::string(defaultValue);
}

bool PrefStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PrefStore::SetInt(std::string_view key, int value) { Change(key, Value(value)); }

void PrefStore::SetString(std::string_view key, std::string_view value) { Change(key, Value(std::string(value))); }

void PrefStore::DeleteKey(std::string_view key) { Change(key, std::nullopt); }

void PrefStore::DeleteAll() {
  // Taken before the clear, which would hide it. Clearing an empty store writes nothing unless an
  // earlier state is still unsaved.
  const bool changed = !values_.empty();
  values_.clear();
  if (changed || unsaved_) Save();
}

void PrefStore::Load() {
  const auto text = AtomicFile::Read(file_);
  if (text) KeepReadableValues(*text);
}

void PrefStore::KeepReadableValues(const std::string& text) {
  // The false turns exceptions off, so malformed text yields a discarded value that the next line
  // can test.
  const json document = json::parse(text, nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    log::Error("The preference file " + file_.string() +
               " is not a JSON object; the preferences start empty. The file stays as it is until the next "
               "change, which sets it aside as " + file_.filename().string() + ".broken.");
    brokenText_ = text;
    // Makes the next accepted change save even if it leaves the map as it was, such as deleting a
    // missing key.
    unsaved_ = true;
    return;
  }
  std::vector<std::string> dropped;
  for (const auto& [key, value] : document.items()) {
    if (value.is_string()) {
      values_.emplace(key, value.get<std::string>());
    } else if (FitsInt(value)) {
      values_.emplace(key, value.get<int>());
    } else {
      // Lands here for true, null, 1.5, nested objects and arrays, and integers outside the range
      // of int.
      dropped.push_back(key);
    }
  }
  if (dropped.empty()) return;
  log::Error("The preference file " + file_.string() + " holds values that are neither integers nor texts under " +
             JoinKeys(dropped) + "; they read as missing. The next change sets the file aside as " +
             file_.filename().string() + ".broken.");
  brokenText_ = text;
  unsaved_ = true;
}

// The one path for setting and deleting a single key: an empty optional means delete. Both the key
// and a text value must pass IsUtf8 before the map is touched, so a refused call leaves memory and
// file unchanged.
void PrefStore::Change(std::string_view key, std::optional<Value> value) {
  if (!IsUtf8(key) || (value && std::holds_alternative<std::string>(*value) &&
                       !IsUtf8(std::get<std::string>(*value)))) {
    log::Error("Refused to change the preference \"" + std::string(key) +
               "\": keys and texts must be UTF-8 to be kept in the preference file.");
    return;
  }
  bool changed = false;
  const auto found = values_.find(key);
  if (!value) {
    changed = found != values_.end();
    if (changed) values_.erase(found);
  } else if (found == values_.end() || found->second != *value) {
    changed = true;
    values_.insert_or_assign(std::string(key), std::move(*value));
  }
  // After a failed write, setting the same value again still gets here with unsaved_ true and
  // retries.
  if (changed || unsaved_) Save();
}

void PrefStore::Save() {
  // Runs before the write below, which replaces the content this text was read from.
  if (brokenText_) SetAsideBrokenFile();
  json document = json::object();
  for (const auto& entry : values_) {
    const std::string& key = entry.first;
    std::visit([&document, &key](const auto& v) { document[key] = v; }, entry.second);
  }
  unsaved_ = !AtomicFile::Write(file_, document.dump(2) + "\n");
  if (unsaved_) {
    log::Warning("The preferences keep the change in memory for this run; the next change tries to save again.");
  }
}

// The player or another build may have put something there we cannot read;
// it is kept beside the file rather than lost when we write our own state.
void PrefStore::SetAsideBrokenFile() {
  std::filesystem::path aside = file_;
  aside += ".broken";
  // On failure brokenText_ keeps its text, so the next Save tries again.
  if (!AtomicFile::Write(aside, *brokenText_)) return;
  log::Info("Set the unreadable preference file aside as " + aside.string() + ".");
  brokenText_.reset();
}

}  // namespace platform
