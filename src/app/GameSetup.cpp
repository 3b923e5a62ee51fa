/*
 * Turns one Settings value into the process-wide state of the platform layer and returns the
 * random seed in use. Small helpers translate the folder, user and AR texts, and Apply hands the
 * results over in a fixed order. Storage comes early because the preferences and the asset folder
 * name are read through it.
 */
#include "app/GameSetup.h"

#include "data/PrefStrings.h"
#include "platform/ar/ArSupport.h"
#include "platform/cloud/Cloud.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/device/Device.h"
#include "platform/prefs/Prefs.h"
#include "platform/storage/Storage.h"

#include <chrono>

namespace GameSetup {
namespace {

platform::StoragePaths Folders(const Settings& settings) {
  platform::StoragePaths paths = platform::Storage::DefaultPaths();
  if (!settings.dataFolder.empty()) {
    // A data folder of saves/run1 puts the cloud store in saves/run1-cloud, so runs with
    // differently named data folders keep separate stores.
    paths.dataFolder = settings.dataFolder;
    // The cloud store stays beside whichever data folder is in use.
    paths.cloudFolder = paths.dataFolder.parent_path() / (paths.dataFolder.filename().string() + "-cloud");
  }
  if (!settings.configFolder.empty()) paths.configFolder = settings.configFolder;
  return paths;
}

std::optional<platform::CloudUser> SignedInUser(const std::string& text) {
  if (text.empty()) return std::nullopt;
  // The first colon splits id from email and later ones stay in the email: "u1:a:b" gives u1 and
  // a:b.
  const auto colon = text.find(':');
  if (colon == std::string::npos) return platform::CloudUser{.userId = text, .email = "no_email"};
  return platform::CloudUser{.userId = text.substr(0, colon), .email = text.substr(colon + 1)};
}

// "declined" is a device that needs the AR services and whose install fails or is turned down.
platform::ArSettings ArDevice(const std::string& text) {
  if (text == "unsupported") return {.deviceAnswer = platform::ArSessionState::Unsupported};
  if (text == "needs-install") return {.deviceAnswer = platform::ArSessionState::NeedsInstall};
  if (text == "declined") return {.deviceAnswer = platform::ArSessionState::NeedsInstall, .installSucceeds = false};
  // Empty text and unknown words end up here too, so a misspelt answer counts as ready.
  return {.deviceAnswer = platform::ArSessionState::Ready};
}

}  // namespace

std::uint64_t Apply(const Settings& settings) {
  platform::Application::Reset();
  const platform::StoragePaths paths = Folders(settings);
  platform::Storage::Configure(paths);
  // Must follow Storage::Configure, since the preferences file lies in the config folder set
  // there.
  platform::Prefs::Reload();
  PrefStrings::Configure(settings.cloudUrl, settings.catalogUrl, platform::Storage::StreamingAssetsFolder().string());
  platform::Cloud::Configure({.databaseUrl = settings.cloudUrl,
                              .token = settings.cloudToken,
                              .signedInUser = SignedInUser(settings.signedInUser)});
  platform::Device::Configure({.identifierOverride = settings.deviceId, .networkReachable = !settings.offline});
  platform::ArSupport::Configure(ArDevice(settings.arAnswer));
  // Only an absent seed falls back to the clock; a given 0 is used as it is.
  const auto seed = settings.seed.value_or(
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  platform::Random::Seed(seed);
  platform::log::Info("Random seed " + std::to_string(seed) + "; data in " + paths.dataFolder.string() +
                       "; game data from " + paths.assetsFolder.string());
  return seed;
}

}  // namespace GameSetup
