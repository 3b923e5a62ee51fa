#pragma once
// The file utility of the player file and the packed JSON files. Writes are
// atomic and keep the previous good file as a backup, so a crash or a full disk
// never costs the player their record.

#include "platform/engine/Sequence.h"
#include "platform/json/JsonWriter.h"
#include "platform/storage/AtomicFile.h"

#include <memory>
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

  template <typename Record>
  static platform::AtomicFile::WriteResult Save(const std::string& filename, const Record& data) {
    return SaveFromString(filename, platform::JsonText(ToJson(data)));
  }
  // Replaces the file with `jsonData`; false (logged, old file untouched) when
  // that fails. The player file goes through PlayerFile, which keeps its backup.
  static platform::AtomicFile::WriteResult SaveFromString(const std::string& filename, const std::string& jsonData);

  // Copies a streaming asset into the writable data folder; addresses holding
  // "://" are fetched as web requests.
  static platform::Sequence ReadFromStreamingAssets(std::string fileName);
  // The same read into `text` (empty when it fails, logged), with nothing written.
  static platform::Sequence ReadStreamingAssetText(std::string fileName, std::shared_ptr<std::string> text);

  static std::optional<std::string> LoadJsonFromResources(const std::string& fileName);

  // Whether `text` is a JSON object: anything else would load as an empty record.
  static bool IsWholeRecord(std::string_view text);
};
