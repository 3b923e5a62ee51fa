#include "data/PlayerFile.h"

#include "data/JSONSerializer.h"
#include "data/PrefStrings.h"
#include "platform/core/DateText.h"
#include "platform/core/DateTime.h"
#include "platform/core/Log.h"
#include "platform/core/WallClock.h"

#include "platform/storage/FileWriter.h"

#include <sys/stat.h>

#include <mutex>
#include <utility>
#include <vector>

#include <cstdio>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// A file as the disk knows it: every atomic write makes a new inode, so a file
// that someone else replaced or edited no longer matches what we remember.
struct Identity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  long long modifiedNs = 0;
  friend bool operator==(const Identity&, const Identity&) = default;
};

std::optional<Identity> IdentityOf(const fs::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return Identity{info.st_dev, info.st_ino, info.st_size,
                  static_cast<long long>(info.st_mtim.tv_sec) * 1'000'000'000LL + info.st_mtim.tv_nsec};
}

// What this run knows of the player file on disk. The worker that writes the
// saves reads and updates it too, so it is only touched under its lock.
struct DiskKnowledge {
  std::mutex mutex;
  fs::path path;                                         // the file the rest is about
  std::optional<Identity> goodFile;                      // the file as we last read it whole or wrote it
  std::vector<platform::AtomicFile::WriteResult> saves;  // saves the worker has finished, oldest first
};

// Never destroyed: a write in flight at exit may still report to it.
DiskKnowledge& Disk() {
  static DiskKnowledge* disk = new DiskKnowledge;
  return *disk;
}

// Call with the lock held: the knowledge of another file (a test's, another folder's) is none of ours.
DiskKnowledge& DiskOf(const fs::path& path) {
  DiskKnowledge& disk = Disk();
  if (disk.path != path) {
    disk.path = path;
    disk.goodFile.reset();
    disk.saves.clear();
  }
  return disk;
}

// What the main thread knows of its own saves.
struct Knowledge {
  fs::path path;
  std::shared_ptr<const std::string> lastText;  // what was last handed to the disk, or loaded, for the live record
  bool lastWriteFailed = false;
  std::optional<platform::AtomicFile::WriteResult> untold;  // the last finished save, until someone asks
};

Knowledge& Known() {
  static Knowledge known;
  const fs::path path = PlayerFile::Path();
  if (known.path != path) known = Knowledge{.path = path, .lastText = nullptr, .lastWriteFailed = false, .untold = {}};
  return known;
}

void RememberGoodFile(const fs::path& path) {
  DiskKnowledge& disk = Disk();
  std::lock_guard lock(disk.mutex);
  DiskOf(path).goodFile = IdentityOf(path);
}

void ForgetGoodFile(const fs::path& path) {
  DiskKnowledge& disk = Disk();
  std::lock_guard lock(disk.mutex);
  DiskOf(path).goodFile.reset();
}

// A write of the player file, decided and told on whichever thread makes it.
// The file it replaces is kept as the backup only when it is still the one we
// know to be good; `goodRecord` false (repaired values) never becomes the good
// file, so the last good record stays in the backup.
platform::FileWriter::Job PlayerFileJob(std::shared_ptr<const std::string> text, bool goodRecord, bool reportSave) {
  const fs::path path = PlayerFile::Path();
  return {
      .path = path,
      .text = std::move(text),
      .options =
          [path, goodRecord] {
            DiskKnowledge& disk = Disk();
            std::lock_guard lock(disk.mutex);
            const DiskKnowledge& known = DiskOf(path);
            const bool oldIsGood = known.goodFile && known.goodFile == IdentityOf(path);
            return platform::AtomicFile::WriteOptions{.keepBackup = oldIsGood && goodRecord};
          },
      .done =
          [path, goodRecord, reportSave](const platform::AtomicFile::WriteResult& result) {
            DiskKnowledge& disk = Disk();
            std::lock_guard lock(disk.mutex);
            DiskKnowledge& known = DiskOf(path);
            if (result) known.goodFile = goodRecord ? IdentityOf(path) : std::nullopt;
            if (reportSave) known.saves.push_back(result);
          },
  };
}

// Takes in what the worker has finished since the last look.
void CollectFinishedSaves() {
  Knowledge& known = Known();
  std::vector<platform::AtomicFile::WriteResult> finished;
  {
    DiskKnowledge& disk = Disk();
    std::lock_guard lock(disk.mutex);
    finished.swap(DiskOf(known.path).saves);
  }
  if (finished.empty()) return;
  known.lastWriteFailed = !finished.back().ok;
  known.untold = finished.back();
}

std::string Stamp() {
  const platform::DateTime now = platform::WallClock::Now();
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(), now.Day(), now.Hour(),
                now.Minute(), now.Second());
  return text;
}

// Reads `path` and says what it is, without moving anything.
PlayerFile::Reading Classify(const fs::path& path, const std::string& playerId) {
  PlayerFile::Reading reading;
  std::error_code error;
  const auto status = fs::status(path, error);
  if (!fs::exists(status)) return reading;
  if (!fs::is_regular_file(status)) {
    reading.problem = "is not a file";
    return reading;
  }
  const std::optional<std::string> text = platform::AtomicFile::Read(path);
  if (!text) {
    reading.kind = PlayerFile::Kind::Unreadable;
    reading.problem = "could not be read";
    return reading;
  }
  reading.kind = PlayerFile::Kind::Broken;
  if (text->empty()) {
    reading.problem = "is empty";
    return reading;
  }
  std::string parseError;
  const auto parsed = platform::JsonNode::TryParse(*text, &parseError);
  if (!parsed) {
    reading.problem = "is not JSON (" + parseError + ")";
    return reading;
  }
  if (!parsed->IsObject()) {
    reading.problem = "holds JSON but not a player record";
    return reading;
  }
  const platform::JsonNode uuid = (*parsed)["UUID"];
  if (!playerId.empty() && uuid.IsString() && !uuid.AsString().empty() && uuid.AsString() != playerId) {
    reading.kind = PlayerFile::Kind::Foreign;
    reading.problem = "belongs to another player";
    return reading;
  }
  reading.kind = PlayerFile::Kind::Record;
  reading.text = *text;
  reading.json = *parsed;
  return reading;
}

const char* AsideTag(PlayerFile::Kind kind) {
  switch (kind) {
    case PlayerFile::Kind::Foreign: return "other-player";
    case PlayerFile::Kind::Unreadable: return "unreadable";
    default: return "broken";
  }
}

}  // namespace

fs::path PlayerFile::Path() { return JSONSerializer::PathForFilename(PrefStrings::DB_FILENAME); }

fs::path PlayerFile::BackupPath() { return platform::AtomicFile::BackupPath(Path()); }

PlayerFile::Reading PlayerFile::Read(const std::string& playerId) {
  // A save on its way to the disk is part of what the file holds.
  WaitForWrites();
  Reading reading = Classify(Path(), playerId);
  if (reading.kind == Kind::Record) {
    RememberGoodFile(Path());
    return reading;
  }
  if (reading.kind == Kind::Missing) return reading;
  // Whatever is there may be all that is left of someone's record: it goes aside, never under a save.
  if (auto aside = platform::AtomicFile::MoveAside(Path(), std::string(AsideTag(reading.kind)) + "-" + Stamp())) {
    reading.setAsideAs = *aside;
    platform::log::Warning("The player file " + reading.problem + "; it was set aside as " + aside->string() + ".");
  } else {
    platform::log::Error("The player file " + reading.problem + " and could not be set aside; it is left as it is.");
  }
  ForgetGoodFile(Path());
  return reading;
}

PlayerFile::Reading PlayerFile::ReadBackup(const std::string& playerId) { return Classify(BackupPath(), playerId); }

std::string PlayerFile::Describe(const Reading& reading) {
  switch (reading.kind) {
    case Kind::Record: return "holds a whole record";
    case Kind::Missing: return reading.problem.empty() ? "is missing" : reading.problem;
    case Kind::Broken: return "is damaged";
    case Kind::Foreign: return "belongs to another player";
    case Kind::Unreadable: return "could not be read";
  }
  return reading.problem;
}

void PlayerFile::CheckBeforeFirstWrite() {
  WaitForWrites();
  {
    DiskKnowledge& disk = Disk();
    std::lock_guard lock(disk.mutex);
    if (DiskOf(Path()).goodFile) return;
  }
  if (Classify(Path(), "").kind == Kind::Record) RememberGoodFile(Path());
}

platform::AtomicFile::WriteResult PlayerFile::Write(const std::string& text, bool goodRecord) {
  return platform::FileWriter::WriteNow(PlayerFileJob(std::make_shared<const std::string>(text), goodRecord, false));
}

std::string PlayerFile::TextOf(const UserInfo& record) { return record.ToJsonText(); }

std::shared_ptr<const std::string> PlayerFile::SaveRecord(UserInfo& record) {
  if (!record.loadedOrMadeThisRun) {
    platform::log::Warning("Not saving the player record: this run has not loaded it, so it would replace the "
                           "player's real record with an empty one.");
    return nullptr;
  }
  ++record.saveCount;
  record.lastSaveTime = platform::DateText::Format(platform::WallClock::Now());
  auto text = std::make_shared<const std::string>(TextOf(record));
  Known().lastText = text;
  platform::FileWriter::Submit(PlayerFileJob(text, record.repairedOnLoad.empty(), true));
  return text;
}

std::optional<platform::AtomicFile::WriteResult> PlayerFile::TakeSaveOutcome() {
  CollectFinishedSaves();
  return std::exchange(Known().untold, std::nullopt);
}

void PlayerFile::WaitForWrites() { platform::FileWriter::Flush(); }

bool PlayerFile::HasUnsavedChanges(UserInfo& record) {
  CollectFinishedSaves();
  const Knowledge& known = Known();
  return known.lastWriteFailed || !known.lastText || TextOf(record) != *known.lastText;
}

void PlayerFile::NoteInstalled(UserInfo& record, bool onDisk) {
  CollectFinishedSaves();
  Knowledge& known = Known();
  known.lastText = std::make_shared<const std::string>(TextOf(record));
  known.lastWriteFailed = !onDisk;
}
