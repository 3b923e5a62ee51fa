/*
 * Remembers the current storage paths, points the data, config and cloud folders into the
 * temporary folder, and restores the remembered paths in the destructor.
 */
#include "support/ScopedStorage.h"

namespace testsupport {

ScopedStorage::ScopedStorage() : saved_(platform::Storage::Paths()) {
  platform::Storage::Configure({.dataFolder = dir_ / "data",
                                .configFolder = dir_ / "config",
                                .cloudFolder = dir_ / "cloud",
                                .assetsFolder = platform::Storage::DefaultPaths().assetsFolder});
}

ScopedStorage::~ScopedStorage() { platform::Storage::Configure(saved_); }

}  // namespace testsupport
