#pragma once
// Files that a crash or a full disk can never leave torn: the new text goes to a
// temporary file in the same folder, is flushed to the disk, and is renamed
// over the old one; then the folder itself is flushed so the rename sticks.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class AtomicFile {
 public:
  struct WriteOptions {
    // Before the old file is replaced, keep it as BackupPath(path), but only when
    // this says it is good (so a broken file never pushes out a good backup).
    // Empty: no backup.
    std::function<bool(std::string_view oldText)> keepAsBackupIf;
  };

  // Replaces `path` with `text`, creating its folder. On failure the old file is
  // left byte for byte as it was, the reason is logged, and false comes back.
  static bool Write(const std::filesystem::path& path, std::string_view text, const WriteOptions& options = {});

  // The whole file, or nothing when it does not exist or cannot be read (logged when it exists).
  static std::optional<std::string> Read(const std::filesystem::path& path);

  static std::filesystem::path BackupPath(const std::filesystem::path& path);

  // Temporary files of `path` left by a process that died while writing; removed
  // before every write. Those of a live process are left alone.
  static void RemoveStaleTemporaries(const std::filesystem::path& path);
  static bool IsTemporaryOf(const std::filesystem::path& candidate, const std::filesystem::path& path);
};

}  // namespace platform
