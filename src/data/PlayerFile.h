#pragma once
// The player file as this run knows it. Whether the file on disk is a good
// record is learnt when it is read or written here, never by reading it back
// on a save. A file that is not a good record of this player is moved aside
// under a new name, never written over, so whatever it held can still be had.

#include "data/UserInfo.h"
#include "platform/json/JsonNode.h"
#include "platform/storage/AtomicFile.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class PlayerFile {
 public:
  PlayerFile() = delete;

  enum class Kind {
    Record,      // a whole record of the player
    Missing,     // no file (or something that is not a file stands there)
    Broken,      // empty, not JSON, or JSON that is not a record
    Foreign,     // a whole record of another player
    Unreadable,  // there, but it could not be read
  };

  struct Reading {
    Kind kind = Kind::Missing;
    std::string text;        // the record's own text, for Kind::Record
    platform::JsonNode json;  // the same, parsed
    std::string problem;     // what is wrong with it, in detail, for the log
    std::filesystem::path setAsideAs;  // where a broken or foreign file went; empty when it stayed
  };

  static std::filesystem::path Path();
  static std::filesystem::path BackupPath();

  // The player file, for the player `playerId` ("" takes a record of any id).
  // A file that is not a whole record of that player is moved aside first.
  static Reading Read(const std::string& playerId);
  // The backup when it is a whole record of `playerId`; it is never moved.
  static Reading ReadBackup(const std::string& playerId);
  // What a reading is, in the player's words: "is missing", "is damaged", ...
  static std::string Describe(const Reading& reading);

  // A first start writes a new record without having read the file there;
  // this looks at that file once, so that the write can keep it as the backup.
  static void CheckBeforeFirstWrite();

  // Writes `text` over the player file now, after any save still on its way,
  // for the writes whose outcome must be known before going on (a restore, a
  // first start). The file it replaces is kept as the backup only when this
  // run knows it to be a good record: it read it whole, or wrote it from a
  // record with nothing repaired.
  static platform::AtomicFile::WriteResult Write(const std::string& text, bool goodRecord = true);

  // Saves the live record: refused (nothing, logged) unless this run loaded or
  // made it. Counts the save in the record, hands the text to the writer that
  // puts it on the disk off the main thread, and returns it, which is also
  // what goes to the cloud. How the write went comes from TakeSaveOutcome.
  static std::shared_ptr<const std::string> SaveRecord(UserInfo& record);
  // How the latest save that has reached the disk (or failed to) went, once; nothing when none has since.
  static std::optional<platform::AtomicFile::WriteResult> TakeSaveOutcome();
  // Returns once every save handed over so far is on the disk or has failed.
  static void WaitForWrites();
  // Whether the record differs from what was last saved for it (or that save failed).
  static bool HasUnsavedChanges(UserInfo& record);
  // A record has just been installed from `onDisk` text that the file holds
  // (or, when false, that could not be written): what later saves compare with.
  static void NoteInstalled(UserInfo& record, bool onDisk);

  // The text of a record as it is written.
  static std::string TextOf(const UserInfo& record);
};
