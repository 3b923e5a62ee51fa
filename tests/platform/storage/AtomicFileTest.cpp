/*
 * Runs AtomicFile on real files in a temporary folder and judges it by what is left on disk, by
 * the returned result and by the log. Most cases write through AtomicFile, then compare the file,
 * its backup and the full folder listing, so that a leftover temporary counts as a failure.
 * Trouble is staged with the operating system's own means: hard links, a file-size limit in a
 * forked child, held locks, and a file or folder in the wrong place. The last test checks
 * temporary names alone and touches no disk.
 */
#include "platform/storage/AtomicFile.h"

#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

namespace platform {
namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::WriteFile;

// Sorted because directory_iterator gives entries in no fixed order. Names starting with a dot are
// listed too, so a forgotten ".record.json.<pid>.tmp" makes an exact comparison fail.
std::vector<std::string> FolderNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class AtomicFileTest : public ::testing::Test {
 protected:
  testsupport::TempDir dir;
  // Must stay below dir: members are initialised in the order they are declared, and this path is
  // built from dir. Nothing is created here, so each test starts without the file.
  fs::path file = dir / "record.json";
};

TEST_F(AtomicFileTest, WritesReplacesAndCreatesTheFolder) {
  const fs::path nested = dir / "a" / "b" / "record.json";
  ASSERT_TRUE(AtomicFile::Write(nested, "first"));
  ASSERT_TRUE(AtomicFile::Write(nested, "second"));
  EXPECT_EQ(AtomicFile::Read(nested).value_or(""), "second");
  // The exact list also shows that replacing "first" made no backup, since neither write asked for
  // one.
  EXPECT_EQ(FolderNames(nested.parent_path()), std::vector<std::string>{"record.json"});
}

TEST_F(AtomicFileTest, ReadOfAMissingFileIsNothing) { EXPECT_FALSE(AtomicFile::Read(dir / "none").has_value()); }

TEST_F(AtomicFileTest, KeepsTheOldFileAsBackupOnlyWhenAsked) {
  const AtomicFile::WriteOptions keep{.keepBackup = true};
  ASSERT_TRUE(AtomicFile::Write(file, "{1}", keep));
  EXPECT_FALSE(fs::exists(AtomicFile::BackupPath(file))) << "no old file, no backup";
  ASSERT_TRUE(AtomicFile::Write(file, "{2}", keep));
  EXPECT_EQ(ReadFile(AtomicFile::BackupPath(file)), "{1}");
  // At this point the backup holds "{1}". Writing "{3}" without keepBackup replaces "torn" and
  // leaves that backup alone; the next write asks again, so "{3}" is what moves into the backup.
  WriteFile(file, "torn");  // broken by something outside the game, so the caller does not ask
  ASSERT_TRUE(AtomicFile::Write(file, "{3}"));
  EXPECT_EQ(ReadFile(AtomicFile::BackupPath(file)), "{1}") << "a broken file must not push out the good backup";
  EXPECT_EQ(ReadFile(file), "{3}");
  ASSERT_TRUE(AtomicFile::Write(file, "{4}", keep));
  EXPECT_EQ(ReadFile(AtomicFile::BackupPath(file)), "{3}");
  EXPECT_EQ(FolderNames(dir.Path()), (std::vector<std::string>{"record.json", "record.json.bak"}));
}

// A save that died right after keeping its backup leaves the backup as the very
// file it keeps; the next save must not leave its link behind.
TEST_F(AtomicFileTest, ABackupThatIsAlreadyTheFileLeavesNoLinkBehind) {
  WriteFile(file, "{1}");
  // Both names now stand for one inode. POSIX rename succeeds without doing anything when its two
  // names are links to the same file, so a link made under a temporary name could survive such a
  // rename. The folder listing below would show it.
  ASSERT_EQ(::link(file.c_str(), AtomicFile::BackupPath(file).c_str()), 0);
  ASSERT_TRUE(AtomicFile::Write(file, "{2}", {.keepBackup = true}));
  EXPECT_EQ(FolderNames(dir.Path()), (std::vector<std::string>{"record.json", "record.json.bak"}));
  // With a shared inode, writing in place would change the backup too. "{1}" surviving here means
  // the new text went into a file of its own.
  EXPECT_EQ(ReadFile(AtomicFile::BackupPath(file)), "{1}");
}

// A full disk, made with a file-size limit in a child process so that it works
// even for root, who ignores folder permissions.
TEST_F(AtomicFileTest, AFullDiskLeavesTheOldFileByteForByteAndTheNextSaveTriesAgain) {
  const std::string old = "{\"coins\":1000}\n";
  WriteFile(file, old);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // By default SIGXFSZ kills a process that writes past its limit. Ignored, it lets the write
    // call fail with an error, which is the path under test. The limit is 4 bytes and the text has
    // 4096, so the write cannot finish.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{4, 4};
    setrlimit(RLIMIT_FSIZE, &limit);
    // The exit code is turned round: 0 means that Write reported failure. _exit skips destructors
    // and exit handlers, so the child does not tear down its copy of the fixture or carry on with
    // the parent's test run.
    _exit(AtomicFile::Write(file, std::string(4096, 'x')) ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // WEXITSTATUS means something only after a normal exit, so a child ended by a signal has to stop
  // the test here.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write must report failure";
  EXPECT_EQ(ReadFile(file), old);
  EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"record.json"}) << "no temporary left behind";
  // The limit was set in the child alone, so the parent can write to the same path again.
  EXPECT_TRUE(AtomicFile::Write(file, "{\"coins\":5}"));
  EXPECT_EQ(ReadFile(file), "{\"coins\":5}");
}

TEST_F(AtomicFileTest, AFolderThatCannotBeMadeFailsWithAClearLine) {
  // A regular file in the middle of a path stops the folder from being created, whatever the
  // user's permissions.
  WriteFile(dir / "blocker", "a file where a folder should be");
  testsupport::LogCapture log;
  const auto result = AtomicFile::Write(dir / "blocker" / "record.json", "{}");
  EXPECT_FALSE(result);
  EXPECT_NE(result.reason.find("cannot create the folder"), std::string::npos) << result.reason;
  EXPECT_TRUE(log.Contains("Could not save")) << "the reason must reach the log";
  EXPECT_EQ(ReadFile(dir / "blocker"), "a file where a folder should be");
}

// A writer holds a lock on its temporary; a process id alone cannot say, since
// a dead writer's id may already belong to another process.
TEST_F(AtomicFileTest, StaleTemporariesOfDeadWritersAreRemovedAndLockedOnesKept) {
  // Carries the id of this running process, yet must be removed: nobody holds its lock, and the
  // lock decides, not the id.
  const fs::path stale = dir / (".record.json." + std::to_string(getpid()) + ".tmp");
  // A temporary of the backup, not of the file itself; a write of record.json has to sweep both
  // kinds.
  const fs::path staleBackup = dir / ".record.json.bak.1.tmp";
  const fs::path live = dir / ".record.json.999999.tmp";
  const fs::path other = dir / ".other.json.1.tmp";
  for (const auto& path : {stale, staleBackup, live, other}) WriteFile(path, "partial");
  // flock ties a lock to the open file description, not to the process. A second open of the same
  // file in this process therefore meets the lock as a stranger would, and no child is needed to
  // play the other writer. Read-only access is enough for LOCK_EX.
  const int held = ::open(live.c_str(), O_RDONLY);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  ASSERT_TRUE(AtomicFile::Write(file, "{}"));
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_FALSE(fs::exists(staleBackup));
  EXPECT_TRUE(fs::exists(live)) << "a writer may still be busy with it";
  EXPECT_TRUE(fs::exists(other)) << "another file's temporaries are not ours";
  ::close(held);
}

TEST_F(AtomicFileTest, AFolderInThePlaceOfTheFileFailsWithItsReason) {
  // A regular file cannot be renamed over a folder, so the write has to give up, keep the folder
  // and clear away its temporary.
  fs::create_directories(file);
  const auto result = AtomicFile::Write(file, "{}");
  EXPECT_FALSE(result);
  EXPECT_FALSE(result.reason.empty());
  EXPECT_TRUE(fs::is_directory(file));
  EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"record.json"}) << "no temporary left behind";
}

TEST_F(AtomicFileTest, MovingAsideNeverReplacesWhatWasMovedAsideBefore) {
  WriteFile(file, "first");
  EXPECT_EQ(AtomicFile::MoveAside(file, "broken"), fs::path(file.string() + ".broken"));
  WriteFile(file, "second");
  // The plain suffix is taken by now, so the next name gets a number, starting at 2. Both earlier
  // contents stay readable.
  EXPECT_EQ(AtomicFile::MoveAside(file, "broken"), fs::path(file.string() + ".broken-2"));
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(ReadFile(file.string() + ".broken"), "first");
  EXPECT_EQ(ReadFile(file.string() + ".broken-2"), "second");
  testsupport::LogCapture log;
  EXPECT_FALSE(AtomicFile::MoveAside(dir / "none", "broken").has_value());
  EXPECT_TRUE(log.Contains("Could not set")) << "the reason must reach the log";
}

// The accepted form is a dot, the full file name, a dot, digits and ".tmp". An empty id and "12a"
// fail on the digits. The ".bak.123.tmp" name fails because it belongs to the backup path, which
// has to be asked about separately.
TEST(AtomicFileNames, TemporariesAreRecognisedByNameAndPid) {
  const fs::path file = "/data/Woofden_UserDB.json";
  EXPECT_TRUE(AtomicFile::IsTemporaryOf("/data/.Woofden_UserDB.json.123.tmp", file));
  EXPECT_FALSE(AtomicFile::IsTemporaryOf("/data/.Woofden_UserDB.json..tmp", file));
  EXPECT_FALSE(AtomicFile::IsTemporaryOf("/data/.Woofden_UserDB.json.12a.tmp", file));
  EXPECT_FALSE(AtomicFile::IsTemporaryOf("/data/Woofden_UserDB.json", file));
  EXPECT_FALSE(AtomicFile::IsTemporaryOf("/data/.Woofden_UserDB.json.bak.123.tmp", file));
}

}  // namespace
}  // namespace platform
