/*
 * Finds, reads and writes files by bare name in the data folder, and reads packed JSON from the
 * resources or the streaming assets. The player file takes its own route: loads wait for queued
 * saves and writes go through PlayerFile, while other names go straight to AtomicFile. The
 * streaming reads are sequences that may span several frames, so they take their names by value.
 */
#include "data/JSONSerializer.h"

#include "data/PlayerFile.h"
#include "data/PrefStrings.h"
#include "platform/core/Log.h"
#include "platform/json/JsonNode.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Storage.h"
#include "platform/web/Web.h"

#include <filesystem>

namespace {

std::string RemoveEvery(std::string text, const std::string& part) {
  // `part` must not be empty, or the search would match forever. It resumes where the text was
  // cut, so a match formed across the cut stays: "a.js.jsonon" becomes "a.json".
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
  return text;
}

}  // namespace

bool JSONSerializer::IsWholeRecord(std::string_view text) {
  const auto parsed = platform::JsonNode::TryParse(text);
  return parsed && parsed->IsObject();
}

std::string JSONSerializer::PathForFilename(const std::string& fileName) {
  return (platform::Storage::DataFolder() / fileName).string();
}

bool JSONSerializer::PathExists(const std::string& filename) {
  // With an error code the check answers false on a failure instead of throwing; a folder of that
  // name also gives false.
  std::error_code error;
  return std::filesystem::is_regular_file(PathForFilename(filename), error);
}

std::string JSONSerializer::Load(const std::string& filename) {
  // A save still on its way is part of what the player file holds.
  if (filename == PrefStrings::DB_FILENAME) PlayerFile::WaitForWrites();
  return platform::AtomicFile::Read(PathForFilename(filename)).value_or(std::string());
}

platform::AtomicFile::WriteResult JSONSerializer::SaveFromString(const std::string& filename,
                                                                 const std::string& jsonData) {
  if (filename == PrefStrings::DB_FILENAME) return PlayerFile::Write(jsonData);
  return platform::AtomicFile::Write(PathForFilename(filename), jsonData);
}

std::optional<std::string> JSONSerializer::LoadJsonFromResources(const std::string& fileName) {
  return platform::Storage::LoadTextResource("Data/" + RemoveEvery(fileName, ".json"));
}

platform::Sequence JSONSerializer::ReadStreamingAssetText(std::string fileName, std::shared_ptr<std::string> text) {
  const std::string source = (platform::Storage::StreamingAssetsFolder() / fileName).string();
  if (source.find("://") != std::string::npos) {
    std::shared_ptr<platform::WebRequest> request = platform::Web::Get(source);
    // The plain pointer stays valid because `request`, kept in the suspended sequence, owns the
    // object throughout the wait.
    const platform::WebRequest* watched = request.get();
    co_await platform::Until{[watched] { return watched->isDone(); }};
    if (!request->succeeded()) {
      platform::log::Error("Could not read the packed " + fileName + " from " + source + ": " + request->error() + ".");
    }
    *text = request->text();
    co_return;
  }
  auto read = platform::AtomicFile::Read(source);
  if (!read) platform::log::Error("The packed " + fileName + " is missing from " + source + ".");
  *text = read.value_or(std::string());
}

platform::Sequence JSONSerializer::ReadFromStreamingAssets(std::string fileName) {
  // Shared with the inner sequence, so the text it fills in outlives its suspension.
  auto text = std::make_shared<std::string>();
  co_await ReadStreamingAssetText(fileName, text);
  // Always the data folder, whatever OfflineBackupDataPath says.
  const std::string destination = (platform::Storage::DataFolder() / fileName).string();
  platform::AtomicFile::Write(destination, *text);
}
