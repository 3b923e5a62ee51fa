#include "platform/storage/Storage.h"

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"

#include <unistd.h>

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

// An installed game keeps its assets beside the executable or in ../share; a
// build tree uses the source tree's, and WOOFDEN_ASSETS overrides them all.
fs::path FindAssets() {
  const std::string set = Environment("WOOFDEN_ASSETS");
  if (!set.empty()) return set;
  const fs::path executable = ExecutableFolder();
  for (const fs::path& candidate : {executable / "assets", executable / ".." / "share" / "woofden"}) {
    if (HoldsAssets(candidate)) return fs::weakly_canonical(candidate);
  }
#ifdef WOOFDEN_SOURCE_ASSETS
  return WOOFDEN_SOURCE_ASSETS;
#else
  return executable / "assets";
#endif
}

StoragePaths& Current() {
  static StoragePaths paths = Storage::DefaultPaths();
  return paths;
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
      .assetsFolder = FindAssets(),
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
