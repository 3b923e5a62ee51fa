#pragma once
// Files that a crash or a full disk can never leave torn: the new text goes to a
// temporary file in the same folder, is flushed to the disk, and is renamed
// over the old one; then the folder itself is flushed so the rename sticks.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class AtomicFile {
 public:
  struct WriteOptions {
    // Before the old file is replaced, keep it as BackupPath(path). The caller
    // says so only when it knows the old file is good, so a broken file never
    // pushes out a good backup; the old file is never read here to find out.
    bool keepBackup;  // no initialiser here, so that `{}` can be the default argument below
  };

  // Whether a write reached the disk, and if not, why not (for the player's message).
  struct WriteResult {
    bool ok = false;
    std::string reason;
    operator bool() const { return ok; }  // NOLINT: a result reads as its success
  };

  // Replaces `path` with `text`, creating its folder. On failure the old file is
  // left byte for byte as it was, the reason is logged, and false comes back.
  static WriteResult Write(const std::filesystem::path& path, std::string_view text, const WriteOptions& options = {});

  // Moves `path` out of the way, to "<path>.<tag>", or "<path>.<tag>-2" and so
  // on when that name is taken: never over another file. The new path, or
  // nothing (logged) when the file could not be moved.
  static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path, const std::string& tag);

  // The whole file, or nothing when it does not exist or cannot be read (logged when it exists).
  static std::optional<std::string> Read(const std::filesystem::path& path);

  static std::filesystem::path BackupPath(const std::filesystem::path& path);

  // Temporary files of `path` left by a process that died while writing; removed
  // before every write. Those of a live process are left alone.
  static void RemoveStaleTemporaries(const std::filesystem::path& path);
  static bool IsTemporaryOf(const std::filesystem::path& candidate, const std::filesystem::path& path);
};

}  // namespace platform
