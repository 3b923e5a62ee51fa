#pragma once
// Where the game's files live: the writable data folder, the preference folder,
// the embedded cloud store, and the read-only assets installed with the game.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct StoragePaths {
  std::filesystem::path dataFolder;       // writable: the player file, analytics
  std::filesystem::path configFolder;     // writable: the preference file
  std::filesystem::path cloudFolder;      // writable: the embedded cloud store, beside the data folder
  std::filesystem::path assetsFolder;     // read-only: StreamingAssets/ and Resources/ below it
};

// The places the game's packed data may be, in the order they are tried.
struct AssetPlaces {
  std::filesystem::path chosen;            // WOOFDEN_ASSETS: when set, the only place
  std::filesystem::path executableFolder;  // the running program's folder
  std::filesystem::path buildFolder;       // the build tree the program was built in
  std::filesystem::path sourceAssets;      // the source tree's data, for a program in its build tree
  std::filesystem::path dataFromBin;       // the installed data's folder, relative to the program's
  std::filesystem::path installedAssets;   // the install prefix's data folder
};

struct AssetsSearch {
  std::filesystem::path found;  // empty when no place holds the data
  std::vector<std::filesystem::path> tried;
  // What a player reads when the data is missing: where the game looked, and what to do.
  std::string Explain() const;
};

class Storage {
 public:
  // The places of this build: where it was built and where it installs.
  static AssetPlaces BuiltInAssetPlaces();
  static AssetsSearch FindAssets(const AssetPlaces& places);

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
