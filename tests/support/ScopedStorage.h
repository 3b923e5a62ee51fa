#pragma once
// Points every storage folder of the game into a fresh temporary folder for the
// life of a test, with the real packed assets of the source tree.

#include "platform/storage/Storage.h"
#include "support/TempDir.h"

namespace testsupport {

class ScopedStorage {
 public:
  ScopedStorage();
  ~ScopedStorage();
  ScopedStorage(const ScopedStorage&) = delete;
  ScopedStorage& operator=(const ScopedStorage&) = delete;

  const TempDir& Dir() const { return dir_; }
  std::filesystem::path DataFolder() const { return platform::Storage::DataFolder(); }

 private:
  TempDir dir_;
  platform::StoragePaths saved_;
};

}  // namespace testsupport
