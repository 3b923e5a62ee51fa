#pragma once
// One preference file: integers and texts under keys, all of it in memory and
// every change written through to the file at once. Main thread only.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

class PrefStore {
 public:
  // Reads `file` now; a missing file is an empty store.
  explicit PrefStore(std::filesystem::path file);

  const std::filesystem::path& File() const { return file_; }

  // The value under `key`, or `defaultValue` when the key is missing or holds the other kind.
  int GetInt(std::string_view key, int defaultValue) const;
  std::string GetString(std::string_view key, std::string_view defaultValue) const;
  bool HasKey(std::string_view key) const;

  // Each replaces whatever the key held, of either kind, and writes the file.
  void SetInt(std::string_view key, int value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

 private:
  using Value = std::variant<int, std::string>;

  void Load();
  void KeepReadableValues(const std::string& text);
  void Change(std::string_view key, std::optional<Value> value);
  void Save();
  void SetAsideBrokenFile();

  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> values_;
  // The file does not hold what is in memory: the last write failed, or the file was broken.
  bool unsaved_ = false;
  // The text of a file that could not be read whole, kept until it is set aside beside the file.
  std::optional<std::string> brokenText_;
};

}  // namespace platform
