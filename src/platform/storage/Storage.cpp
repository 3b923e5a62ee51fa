#include "platform/storage/Storage.h"

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace platform {
namespace fs = std::filesystem;

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// $XDG_<kind>_HOME when set to an absolute path, otherwise ~/<fallback>.
fs::path XdgFolder(const char* variable, const char* fallback) {
  const fs::path set = Environment(variable);
  if (set.is_absolute()) return set;
  const std::string home = Environment("HOME");
  return fs::path(home.empty() ? "/tmp" : home) / fallback;
}

fs::path ExecutableFolder() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : self.parent_path();
}

bool HoldsAssets(const fs::path& folder) {
  std::error_code error;
  return !folder.empty() && fs::is_directory(folder / "Resources", error);
}

fs::path Resolved(const fs::path& folder) {
  std::error_code error;
  fs::path resolved = fs::weakly_canonical(folder, error);
  if (error) resolved = folder.lexically_normal();
  return resolved.has_filename() ? resolved : resolved.parent_path();
}

bool Inside(const fs::path& folder, const fs::path& tree) {
  if (folder.empty() || tree.empty()) return false;
  const fs::path inner = Resolved(folder);
  const fs::path outer = Resolved(tree);
  return std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end()).first == outer.end();
}

}  // namespace

AssetPlaces Storage::BuiltInAssetPlaces() {
  AssetPlaces places;
  places.chosen = Environment("WOOFDEN_ASSETS");
  places.executableFolder = ExecutableFolder();
#ifdef WOOFDEN_BUILD_FOLDER
  places.buildFolder = WOOFDEN_BUILD_FOLDER;
#endif
#ifdef WOOFDEN_SOURCE_ASSETS
  places.sourceAssets = WOOFDEN_SOURCE_ASSETS;
#endif
#ifdef WOOFDEN_DATA_FROM_BIN
  places.dataFromBin = WOOFDEN_DATA_FROM_BIN;
#endif
#ifdef WOOFDEN_INSTALLED_ASSETS
  places.installedAssets = WOOFDEN_INSTALLED_ASSETS;
#endif
  return places;
}

// A program in its build tree plays the source tree's data, so an edit there
// shows at the next start. An installed one looks beside itself first, so a
// tree copied elsewhere (a DESTDIR, a moved prefix) still finds its own data,
// then in the prefix it was built for.
AssetsSearch Storage::FindAssets(const AssetPlaces& places) {
  AssetsSearch search;
  auto tryPlace = [&search](const fs::path& folder) {
    if (folder.empty() || !search.found.empty()) return;
    search.tried.push_back(folder);
    if (HoldsAssets(folder)) search.found = fs::weakly_canonical(folder);
  };
  if (!places.chosen.empty()) {
    tryPlace(places.chosen);
    return search;
  }
  const fs::path& executable = places.executableFolder;
  if (!executable.empty()) tryPlace(executable / "assets");
  if (Inside(executable, places.buildFolder)) tryPlace(places.sourceAssets);
  if (!executable.empty() && !places.dataFromBin.empty()) tryPlace(executable / places.dataFromBin);
  tryPlace(places.installedAssets);
  return search;
}

std::string AssetsSearch::Explain() const {
  if (!found.empty()) return "The game's data is in " + found.string() + ".";
  std::string places;
  for (const fs::path& folder : tried) places += (places.empty() ? "" : ", ") + folder.lexically_normal().string();
  return "cannot find the game's data (a folder holding Resources/), looked in " +
         (places.empty() ? std::string("no place") : places) +
         ". Reinstall the game, or set WOOFDEN_ASSETS to the folder of its data.";
}

namespace {

StoragePaths& Current() {
  static StoragePaths paths = Storage::DefaultPaths();
  return paths;
}

// Without data, the first place tried, so what fails to load names where it looked.
fs::path AssetsFolder() {
  const AssetsSearch search = Storage::FindAssets(Storage::BuiltInAssetPlaces());
  if (!search.found.empty()) return search.found;
  return search.tried.empty() ? fs::path("assets") : search.tried.front();
}

}  // namespace

StoragePaths Storage::DefaultPaths() {
  const fs::path data = XdgFolder("XDG_DATA_HOME", ".local/share") / "woofden";
  return StoragePaths{
      .dataFolder = data,
      .configFolder = XdgFolder("XDG_CONFIG_HOME", ".config") / "woofden",
      // Beside the data folder, not in it: a player who wipes the game's data
      // still finds the cloud copy of the record.
      .cloudFolder = data.parent_path() / "woofden-cloud",
      .assetsFolder = AssetsFolder(),
  };
}

void Storage::Configure(const StoragePaths& paths) { Current() = paths; }

const StoragePaths& Storage::Paths() { return Current(); }

std::optional<std::string> Storage::LoadTextResource(std::string_view name) {
  if (name.empty() || name.find("..") != std::string_view::npos || name.front() == '/') {
    log::Warning("Refused to load the resource \"" + std::string(name) + "\": resource names stay inside Resources/.");
    return std::nullopt;
  }
  return AtomicFile::Read(ResourcesFolder() / (std::string(name) + ".json"));
}

}  // namespace platform
