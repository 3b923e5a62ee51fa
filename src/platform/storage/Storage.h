#pragma once
// Where the game's files live: the writable data folder, the preference folder,
// the embedded cloud store, and the read-only assets installed with the game.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct StoragePaths {
  std::filesystem::path dataFolder;       // writable: the player file, analytics
  std::filesystem::path configFolder;     // writable: the preference file
  std::filesystem::path cloudFolder;      // writable: the embedded cloud store, beside the data folder
  std::filesystem::path assetsFolder;     // read-only: StreamingAssets/ and Resources/ below it
};

class Storage {
 public:
  // The folders a run uses unless told otherwise: XDG folders for what is
  // written, and the assets found beside the executable.
  static StoragePaths DefaultPaths();

  static void Configure(const StoragePaths& paths);
  static const StoragePaths& Paths();

  static std::filesystem::path DataFolder() { return Paths().dataFolder; }
  static std::filesystem::path ConfigFolder() { return Paths().configFolder; }
  static std::filesystem::path CloudFolder() { return Paths().cloudFolder; }
  static std::filesystem::path StreamingAssetsFolder() { return Paths().assetsFolder / "StreamingAssets"; }
  static std::filesystem::path ResourcesFolder() { return Paths().assetsFolder / "Resources"; }

  // A packed text resource by name, as "Data/Woofden_LevelDB" for
  // Resources/Data/Woofden_LevelDB.json; nothing when there is none.
  static std::optional<std::string> LoadTextResource(std::string_view name);
};

}  // namespace platform
