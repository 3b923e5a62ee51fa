/*
 * Works out the device identifier on the first request, caches it, and holds a flag for network
 * reachability. An override from the settings is returned as it stands; otherwise the id comes
 * from the machine's files, or from a random one kept on disk, and goes through an HMAC keyed with
 * the app key. Settings must be in place before the first request, since the cached text is reused
 * until Configure clears it.
 */
#include "platform/device/Device.h"

#include "platform/core/Log.h"
#include "platform/device/Sha256.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Storage.h"

#include <atomic>
#include <cctype>
#include <cstdint>
#include <optional>
#include <random>

namespace platform {
namespace {

struct DeviceState {
  DeviceSettings settings;
  std::string identifier;  // empty until worked out
  // Atomic because it may be read off the main thread; the settings and the identifier have no
  // such guard.
  std::atomic<bool> reachable{true};
};

DeviceState& State() {
  static DeviceState state;
  return state;
}

std::string Trimmed(std::string_view text) {
  // std::isspace is undefined for negative values, so bytes from 0x80 up must arrive as unsigned
  // char.
  const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return std::string(text);
}

// A file that is absent, gives no text or holds only white space is passed over, so a blank first
// file still lets the second supply the id.
std::optional<std::string> MachineId(const std::vector<std::filesystem::path>& files) {
  for (const auto& file : files) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) continue;
    const auto text = AtomicFile::Read(file);
    if (!text) continue;
    std::string id = Trimmed(*text);
    if (!id.empty()) return id;
  }
  return std::nullopt;
}

// Four 32-bit words give 16 bytes, low byte first, so the id is 32 hex digits long.
std::string RandomId() {
  std::random_device device;
  std::string bytes;
  for (int i = 0; i < 4; ++i) {
    const std::uint32_t word = device();
    for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((word >> shift) & 0xFF);
  }
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  return Sha256::Hex({data, bytes.size()});
}

// A machine without an id gets a random one, kept so that it stays the same.
std::string FallbackId(const std::filesystem::path& file) {
  if (const auto kept = AtomicFile::Read(file)) {
    std::string id = Trimmed(*kept);
    if (!id.empty()) return id;
  }
  std::string id = RandomId();
  log::Warning("This machine has no machine id; the device identifier comes from a random one kept in " +
               file.string() + ".");
  // Trimmed drops the newline again on the next run, so the HMAC input stays the same. If the
  // write fails, this run still uses the new id.
  if (!AtomicFile::Write(file, id + "\n")) {
    log::Warning("The random machine id could not be kept; the device identifier will change next run.");
  }
  return id;
}

std::string WorkOut(const DeviceSettings& settings) {
  if (!settings.identifierOverride.empty()) return settings.identifierOverride;
  std::optional<std::string> id = MachineId(settings.machineIdFiles);
  if (!id) {
    const auto file = settings.fallbackIdFile.empty() ? Storage::CloudFolder() / "device-id" : settings.fallbackIdFile;
    id = FallbackId(file);
  }
  const Sha256::Digest digest = Sha256::Hmac(settings.appKey, *id);
  return Sha256::Hex(digest);
}

}  // namespace

void Device::Configure(const DeviceSettings& settings) {
  DeviceState& state = State();
  state.settings = settings;
  state.identifier.clear();
  state.reachable = settings.networkReachable;
}

std::string Device::UniqueIdentifier() {
  DeviceState& state = State();
  if (state.identifier.empty()) state.identifier = WorkOut(state.settings);
  return state.identifier;
}

bool Device::IsNetworkReachable() { return State().reachable; }

void Device::SetNetworkReachable(bool reachable) { State().reachable = reachable; }

}  // namespace platform
