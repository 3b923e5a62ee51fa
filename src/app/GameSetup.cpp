#include "app/GameSetup.h"

#include "data/PrefStrings.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/storage/Storage.h"

#include <chrono>

namespace GameSetup {

void Apply(const Settings& settings) {
  platform::StoragePaths paths = platform::Storage::DefaultPaths();
  if (!settings.dataFolder.empty()) {
    paths.dataFolder = settings.dataFolder;
    // The cloud store stays beside whichever data folder is in use.
    paths.cloudFolder = paths.dataFolder.parent_path() / (paths.dataFolder.filename().string() + "-cloud");
  }
  if (!settings.configFolder.empty()) paths.configFolder = settings.configFolder;
  platform::Storage::Configure(paths);
  PrefStrings::Configure(settings.cloudUrl, settings.catalogUrl, platform::Storage::StreamingAssetsFolder().string());
  const auto seed = settings.seed.value_or(
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  platform::Random::Seed(seed);
  platform::log::Info("Random seed " + std::to_string(seed) + "; data in " + paths.dataFolder.string());
}

}  // namespace GameSetup
