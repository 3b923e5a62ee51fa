#include "platform/storage/AtomicFile.h"

#include "platform/core/Log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace platform {
namespace fs = std::filesystem;

namespace {

// Temporaries are named ".<file>.<pid>.tmp", unique to each process. A writer
// holds a lock on its temporary (or, for the backup's link, on the file it
// links) until it is renamed; one whose lock can be taken was left by a writer
// that died, whatever has become of its process id since.
constexpr std::string_view kTemporarySuffix = ".tmp";

std::string TemporaryName(const fs::path& path, long pid) {
  return "." + path.filename().string() + "." + std::to_string(pid) + std::string(kTemporarySuffix);
}

std::string Reason() { return std::strerror(errno); }

// Closes the descriptor on every path out of a write.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd = -1) : fd_(fd) {}
  ~FileDescriptor() { Close(); }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  FileDescriptor& operator=(FileDescriptor&& other) noexcept {
    Close();
    fd_ = other.fd_;
    other.fd_ = -1;
    return *this;
  }
  int Get() const { return fd_; }
  bool Close() {
    if (fd_ < 0) return true;
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool SyncFolder(const fs::path& folder) {
  FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return fd.Get() >= 0 && ::fsync(fd.Get()) == 0;
}

// Writes `text` into a new file at `temporary`, flushed to the disk, and keeps
// it locked (open in `fd`) until the caller has renamed it.
bool WriteTemporary(const fs::path& temporary, std::string_view text, mode_t mode, FileDescriptor& fd) {
  fd = FileDescriptor(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode));
  if (fd.Get() < 0 || ::flock(fd.Get(), LOCK_EX) != 0) return false;
  return WriteAll(fd.Get(), text) && ::fsync(fd.Get()) == 0;
}

// Whether no live writer holds the temporary: its lock can be taken.
bool IsAbandoned(const fs::path& temporary) {
  FileDescriptor fd(::open(temporary.c_str(), O_RDONLY | O_CLOEXEC));
  return fd.Get() >= 0 && ::flock(fd.Get(), LOCK_EX | LOCK_NB) == 0;
}

mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) return info.st_mode & 0777;
  return 0644;
}

// A file system without hard links (the browser's, in memory) gets a whole
// copy of the old text under the temporary name instead, renamed the same way.
bool CopyBackup(const fs::path& path, const fs::path& backup, const fs::path& temporary) {
  const std::optional<std::string> oldText = AtomicFile::Read(path);
  FileDescriptor copy;
  const bool renamed = oldText && WriteTemporary(temporary, *oldText, ModeOf(path), copy) &&
                       ::rename(temporary.c_str(), backup.c_str()) == 0;
  if (!renamed) ::unlink(temporary.c_str());
  return renamed;
}

// Keeps the current file as the backup without ever leaving a moment with no
// whole backup: a hard link under a temporary name, then a rename over the old backup.
bool RefreshBackup(const fs::path& path, const fs::path& backup, const fs::path& temporary) {
  ::unlink(temporary.c_str());
  // The link shares the file's lock, so holding it marks the link as ours.
  FileDescriptor held(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (held.Get() < 0 || ::flock(held.Get(), LOCK_EX) != 0) return false;
  if (::link(path.c_str(), temporary.c_str()) != 0) {
    if (errno == EMLINK || errno == EPERM || errno == ENOTSUP || errno == ENOSYS)
      return CopyBackup(path, backup, temporary);
    return false;
  }
  const bool renamed = ::rename(temporary.c_str(), backup.c_str()) == 0;
  // When the backup already is this very file (a save died after keeping it),
  // the rename succeeds without doing anything and the link stays behind.
  ::unlink(temporary.c_str());
  return renamed;
}

void KeepBackup(const fs::path& path, const AtomicFile::WriteOptions& options, const fs::path& temporary) {
  if (!options.keepBackup) return;
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return;
  if (!RefreshBackup(path, AtomicFile::BackupPath(path), temporary)) {
    log::Warning("Could not keep " + path.string() + " as a backup: " + Reason() +
                 ". The save goes on; the previous backup stays.");
  }
}

}  // namespace

fs::path AtomicFile::BackupPath(const fs::path& path) { return fs::path(path.string() + ".bak"); }

bool AtomicFile::IsTemporaryOf(const fs::path& candidate, const fs::path& path) {
  const std::string name = candidate.filename().string();
  const std::string prefix = "." + path.filename().string() + ".";
  if (name.size() <= prefix.size() + kTemporarySuffix.size()) return false;
  if (name.compare(0, prefix.size(), prefix) != 0) return false;
  if (!name.ends_with(kTemporarySuffix)) return false;
  const std::string pid = name.substr(prefix.size(), name.size() - prefix.size() - kTemporarySuffix.size());
  return !pid.empty() && pid.find_first_not_of("0123456789") == std::string::npos;
}

void AtomicFile::RemoveStaleTemporaries(const fs::path& path) {
  std::error_code error;
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (IsTemporaryOf(entry.path(), path) && IsAbandoned(entry.path())) fs::remove(entry.path(), error);
  }
}

AtomicFile::WriteResult AtomicFile::Write(const fs::path& path, std::string_view text, const WriteOptions& options) {
  std::error_code error;
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  fs::create_directories(folder, error);
  if (error) {
    log::Error("Could not save " + path.string() + ": cannot create the folder (" + error.message() +
               "). Check that " + folder.string() + " is writable; the next save tries again.");
    return {.ok = false, .reason = "cannot create the folder " + folder.string() + " (" + error.message() + ")"};
  }
  RemoveStaleTemporaries(path);
  RemoveStaleTemporaries(BackupPath(path));
  const fs::path temporary = folder / TemporaryName(path, ::getpid());
  const auto failed = [&](std::string reason) {
    ::unlink(temporary.c_str());
    log::Error("Could not save " + path.string() + ": " + reason +
               ". The previous file is unchanged; the next save tries again.");
    return WriteResult{.ok = false, .reason = std::move(reason)};
  };
  FileDescriptor lock;
  if (!WriteTemporary(temporary, text, ModeOf(path), lock)) return failed(Reason());
  KeepBackup(path, options, folder / TemporaryName(BackupPath(path), ::getpid()));
  if (::rename(temporary.c_str(), path.c_str()) != 0) return failed(Reason());
  if (!SyncFolder(folder)) {
    log::Warning("Saved " + path.string() + " but could not flush its folder: " + Reason() + ".");
  }
  return {.ok = true, .reason = {}};
}

std::optional<fs::path> AtomicFile::MoveAside(const fs::path& path, const std::string& tag) {
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  for (int attempt = 1; attempt <= 100; ++attempt) {
    const fs::path aside(path.string() + "." + tag + (attempt == 1 ? std::string() : "-" + std::to_string(attempt)));
    // A hard link never replaces what is there, so nothing set aside before is lost.
    if (::link(path.c_str(), aside.c_str()) == 0) {
      ::unlink(path.c_str());
      SyncFolder(folder);
      return aside;
    }
    if (errno == EEXIST) continue;
    // Without hard links (the browser's file system) one player's game runs
    // at a time, so a look before the rename is enough.
    if (errno == EMLINK || errno == EPERM || errno == ENOTSUP || errno == ENOSYS) {
      std::error_code taken;
      if (fs::exists(aside, taken)) continue;
      if (::rename(path.c_str(), aside.c_str()) == 0) return aside;
    }
    log::Error("Could not set " + path.string() + " aside as " + aside.string() + ": " + Reason() + ".");
    return std::nullopt;
  }
  log::Error("Could not set " + path.string() + " aside: a hundred files of that name are in the way.");
  return std::nullopt;
}

std::optional<std::string> AtomicFile::Read(const fs::path& path) {
  std::error_code error;
  if (!fs::exists(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    log::Error("Could not read " + path.string() + ": " + Reason() + ".");
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    log::Error("Could not read " + path.string() + " to its end.");
    return std::nullopt;
  }
  return text.str();
}

}  // namespace platform
