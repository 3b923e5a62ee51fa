#pragma once
// What the game asks of the device: a stable identifier and whether the
// network can be reached. The identifier is the machine's id run through
// HMAC-SHA-256 with the game's own key, as 64 hex digits: stable on one
// machine, different from what other programs derive, and never the raw id.

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

struct DeviceSettings {
  // Not empty: UniqueIdentifier() gives exactly this (tests, scripted runs).
  std::string identifierOverride{};
  // false: the network counts as unreachable.
  bool networkReachable = true;

  // Read in order; the first that holds an id wins.
  std::vector<std::filesystem::path> machineIdFiles{"/etc/machine-id", "/var/lib/dbus/machine-id"};
  std::string appKey = "woofden/device-identifier/1";
  // Where a machine without an id keeps the random one made for it instead.
  // Empty: Storage::CloudFolder()/device-id, which a wipe of the data folder spares.
  std::filesystem::path fallbackIdFile{};
};

class Device {
 public:
  // Main thread; forgets the identifier worked out so far.
  static void Configure(const DeviceSettings& settings);

  // Main thread. Worked out once, then the same for the rest of the run.
  static std::string UniqueIdentifier();

  // Any thread.
  static bool IsNetworkReachable();
  // Tests cut the network and bring it back while a scene runs.
  static void SetNetworkReachable(bool reachable);
};

}  // namespace platform
