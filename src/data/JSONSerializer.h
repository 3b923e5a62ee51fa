#pragma once
// The file utility of the player file and the packed JSON files. Writes are
// atomic and keep the previous good file as a backup, so a crash or a full disk
// never costs the player their record.

#include "platform/engine/Sequence.h"
#include "platform/json/JsonWriter.h"

#include <optional>
#include <string>
#include <string_view>

class JSONSerializer {
 public:
  JSONSerializer() = delete;

  static std::string PathForFilename(const std::string& fileName);
  static bool PathExists(const std::string& filename);
  // The file's whole text; the empty text when it cannot be read.
  static std::string Load(const std::string& filename);
  // The file's text when it holds a whole JSON object; otherwise its backup's
  // when that does (logged); otherwise the file's own text, for the caller to refuse.
  static std::string LoadRecord(const std::string& filename);

  template <typename Record>
  static bool Save(const std::string& filename, const Record& data) {
    return SaveFromString(filename, platform::JsonText(ToJson(data)));
  }
  // Replaces the file with `jsonData`; false (logged, old file untouched) when that fails.
  static bool SaveFromString(const std::string& filename, const std::string& jsonData);

  // Copies a streaming asset into the writable data folder; addresses holding
  // "://" are fetched as web requests.
  static platform::Sequence ReadFromStreamingAssets(std::string fileName);

  static std::optional<std::string> LoadJsonFromResources(const std::string& fileName);

  // Whether `text` is a JSON object: anything else would load as an empty record.
  static bool IsWholeRecord(std::string_view text);
};
