/*
 * Hands write jobs to FileWriter and checks what reaches the disk, in which order, and what the
 * callbacks are told. Submit only queues a job; Flush, WriteNow and Shutdown are the points after
 * which the tests may look at the files. The queue is shared by the whole process, so the fixture
 * shuts it down after each test and the next Submit has to start it again. Callbacks hold
 * references to locals of the test, which is why those tests flush before they return.
 */
#include "platform/storage/FileWriter.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;

// Copies the text into a shared constant string, so the job does not depend on the caller's
// string. The options callable stays empty, and so does done unless one is given.
FileWriter::Job JobOf(const fs::path& path, const std::string& text,
                      std::function<void(const AtomicFile::WriteResult&)> done = {}) {
  return {.path = path, .text = std::make_shared<const std::string>(text), .options = {}, .done = std::move(done)};
}

class FileWriterTest : public ::testing::Test {
 protected:
  // The body of a destructor runs before the members are destroyed, so jobs still queued are
  // written while the temporary folder exists.
  ~FileWriterTest() override { FileWriter::Shutdown(); }
  testsupport::TempDir dir;
};

TEST_F(FileWriterTest, ABurstOfWritesToOneFileEndsWithTheNewestAndSkipsWhatWasOvertaken) {
  const fs::path file = dir / "record.json";
  // Atomic because the callback may run on another thread than the one that reads the count.
  std::atomic<int> written{0};
  for (int i = 1; i <= 300; ++i) {
    FileWriter::Submit(JobOf(file, std::to_string(i), [&](const AtomicFile::WriteResult& result) {
      EXPECT_TRUE(result);
      ++written;
    }));
  }
  FileWriter::Flush();
  EXPECT_EQ(ReadFile(file), "300");
  EXPECT_GE(written.load(), 1);
  // A job that was skipped does not call done, so the count stays below 300. This relies on the
  // loop queueing faster than the disk takes the writes.
  EXPECT_LT(written.load(), 300) << "a write not yet started gives way to a newer one";
}

TEST_F(FileWriterTest, WritesOfDifferentFilesAreAllMadeInTheOrderGiven) {
  std::vector<std::string> order;
  std::mutex mutex;
  const auto note = [&](std::string what) {
    // The name is captured by value because it is a parameter of note and is gone when the job
    // runs; the list and its mutex outlive the Flush below.
    return [&, what](const AtomicFile::WriteResult&) {
      std::lock_guard lock(mutex);
      order.push_back(what);
    };
  };
  FileWriter::Submit(JobOf(dir / "a.json", "a1", note("a1")));
  FileWriter::Submit(JobOf(dir / "b.json", "b1", note("b1")));
  // Goes to the same file as a1 but must not replace it in the queue, because b1 was handed over
  // in between. All three callbacks are therefore expected.
  FileWriter::Submit(JobOf(dir / "a.json", "a2", note("a2")));
  FileWriter::Flush();
  EXPECT_EQ(ReadFile(dir / "a.json"), "a2");
  EXPECT_EQ(ReadFile(dir / "b.json"), "b1");
  EXPECT_EQ(order, (std::vector<std::string>{"a1", "b1", "a2"}));
}

// What a job must keep (its backup) is decided when it is written, so that it
// sees the file the jobs before it left.
TEST_F(FileWriterTest, AJobDecidesWhatToKeepOnlyOnceTheJobsBeforeItAreOnTheDisk) {
  const fs::path file = dir / "record.json";
  FileWriter::Submit(JobOf(file, "first"));
  // Stands between the two writes of record.json, so that "first" is really written and not
  // overtaken by "second".
  FileWriter::Submit(JobOf(dir / "other.json", "x"));
  std::string seen;
  FileWriter::Submit({.path = file,
                      .text = std::make_shared<const std::string>("second"),
                      .options =
                          [&] {
                            // Runs when the job's turn comes. Called already in Submit, it could
                            // find no file yet, and seen would not be "first".
                            seen = ReadFile(file);
                            return AtomicFile::WriteOptions{.keepBackup = true};
                          },
                      .done = {}});
  FileWriter::Flush();
  EXPECT_EQ(seen, "first");
  EXPECT_EQ(ReadFile(AtomicFile::BackupPath(file)), "first");
  EXPECT_EQ(ReadFile(file), "second");
}

TEST_F(FileWriterTest, AWriteNowComesAfterEveryWriteHandedOverBeforeItAndSaysHowItWent) {
  const fs::path file = dir / "record.json";
  for (int i = 0; i < 20; ++i) FileWriter::Submit(JobOf(file, "queued " + std::to_string(i)));
  EXPECT_TRUE(FileWriter::WriteNow(JobOf(file, "now")));
  EXPECT_EQ(ReadFile(file), "now");
  // A folder in the file's place makes the write fail, and WriteNow returns that result directly,
  // with no callback needed.
  fs::create_directories(dir / "folder.json");
  const AtomicFile::WriteResult failed = FileWriter::WriteNow(JobOf(dir / "folder.json", "x"));
  EXPECT_FALSE(failed);
  EXPECT_FALSE(failed.reason.empty());
}

TEST_F(FileWriterTest, ShuttingDownWritesWhatIsLeftAndALaterWriteStartsAgain) {
  const fs::path file = dir / "record.json";
  FileWriter::Submit(JobOf(file, "before"));
  // No Flush comes before this, so "before" can only be on the disk because Shutdown empties the
  // queue first.
  FileWriter::Shutdown();
  EXPECT_EQ(ReadFile(file), "before");
  FileWriter::Submit(JobOf(file, "after"));
  FileWriter::Flush();
  EXPECT_EQ(ReadFile(file), "after");
}

}  // namespace
}  // namespace platform
