#include "data/PlayerFile.h"

#include "data/JSONSerializer.h"
#include "data/PrefStrings.h"
#include "platform/core/DateTime.h"
#include "platform/core/Log.h"
#include "platform/core/WallClock.h"

#include <sys/stat.h>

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

// What this run knows of the player file; touched on the main thread only.
struct Knowledge {
  fs::path path;                     // the file the rest is about
  std::optional<Identity> goodFile;  // the file on disk when we last read it whole or wrote it
  std::string lastText;              // what was last written, or loaded, for the live record
  bool lastWriteFailed = false;
};

Knowledge& Known() {
  static Knowledge known;
  const fs::path path = PlayerFile::Path();
  if (known.path != path) known = Knowledge{.path = path, .goodFile = std::nullopt, .lastText = {}, .lastWriteFailed = false};
  return known;
}

void RememberGoodFile() { Known().goodFile = IdentityOf(PlayerFile::Path()); }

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
  Reading reading = Classify(Path(), playerId);
  if (reading.kind == Kind::Record) {
    RememberGoodFile();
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
  Known().goodFile.reset();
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
  Knowledge& known = Known();
  if (known.goodFile) return;
  if (Classify(Path(), "").kind == Kind::Record) RememberGoodFile();
}

platform::AtomicFile::WriteResult PlayerFile::Write(const std::string& text, bool goodRecord) {
  Knowledge& known = Known();
  const bool oldIsGood = known.goodFile && known.goodFile == IdentityOf(Path());
  const auto result = platform::AtomicFile::Write(Path(), text, {.keepBackup = oldIsGood && goodRecord});
  if (result) {
    if (goodRecord) {
      RememberGoodFile();
    } else {
      // Repaired values must not push the last good record out of the backup.
      known.goodFile.reset();
    }
  }
  return result;
}

std::string PlayerFile::TextOf(UserInfo& record) {
  record.PrepareForWriting();
  return platform::JsonText(record.ToJson());
}

std::optional<std::string> PlayerFile::SaveRecord(UserInfo& record, platform::AtomicFile::WriteResult* written) {
  if (!record.loadedOrMadeThisRun) {
    platform::log::Warning("Not saving the player record: this run has not loaded it, so it would replace the "
                           "player's real record with an empty one.");
    return std::nullopt;
  }
  ++record.saveCount;
  std::string text = TextOf(record);
  const auto result = Write(text, record.repairedOnLoad.empty());
  Knowledge& known = Known();
  known.lastText = text;
  known.lastWriteFailed = !result;
  if (written != nullptr) *written = result;
  return text;
}

bool PlayerFile::HasUnsavedChanges(UserInfo& record) {
  const Knowledge& known = Known();
  return known.lastWriteFailed || TextOf(record) != known.lastText;
}

void PlayerFile::NoteInstalled(UserInfo& record, bool onDisk) {
  Knowledge& known = Known();
  known.lastText = TextOf(record);
  known.lastWriteFailed = !onDisk;
}
