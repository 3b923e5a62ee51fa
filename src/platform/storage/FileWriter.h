#pragma once
// Durable writes off the main thread: one worker writes the files it is given
// through AtomicFile, in the order they were given. A write that has not
// started yet is replaced by a newer one of the same file, so the newest text
// always wins and a burst of saves costs one flush. Whoever ends the game
// waits for the last write; whoever reads a file waits for that file's writes.
// The browser build has one thread and writes at once.

#include "platform/storage/AtomicFile.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace platform {

class FileWriter {
 public:
  FileWriter() = delete;

  struct Job {
    std::filesystem::path path;
    // Shared, so that the text of a large record is made once and never copied on its way.
    std::shared_ptr<const std::string> text;
    // Asked on the worker, just before the write, what it must keep: the
    // files written before this one are on disk by then.
    std::function<AtomicFile::WriteOptions()> options;
    // Told on the worker, right after the write. A job replaced by a newer
    // one before it started is never written and never told.
    std::function<void(const AtomicFile::WriteResult&)> done;
  };

  // Hands the job over and returns at once.
  static void Submit(Job job);
  // Writes now, on the calling thread, after every job handed over before it:
  // for the rare write whose outcome must be known before going on.
  static AtomicFile::WriteResult WriteNow(Job job);
  // Returns once every job handed over so far is written (or has failed).
  static void Flush();
  // Flushes, then ends the worker (a later Submit starts a new one).
  static void Shutdown();
};

}  // namespace platform
