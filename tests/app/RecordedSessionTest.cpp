/*
 * Plays the desktop game under a virtual display through a shell script that records it, then
 * replays the recording with the headless executable and expects the same printed state and the
 * same player file. All of it shares one temporary folder: the desktop sessions use it as their
 * home, and each replay gets a subfolder and output files under its own name. Order matters, since
 * the second desktop session starts from the player data the first one left, and the last replay
 * uses a shortened copy of the first recording.
 */
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// The shell's own lookup answers here: `command -v` exits with zero when it finds the program, and
// its output is thrown away because only the status counts.
bool Installed(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// Single quotes keep spaces and dollar signs from the shell. The text must hold no single quote
// itself, since nothing is escaped.
std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// Without a newline `find` gives npos, and `substr` then returns the whole text.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// The desktop game under a virtual display, played by xdotool's mouse and
// keys with --record on, then the recording replayed by the headless game.
class RecordedSession : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so a machine without these tools
    // reports a skip instead of a failure.
    for (const char* tool : {"xvfb-run", "xdotool"}) {
      if (!Installed(tool))
        GTEST_SKIP() << tool << " is missing, so no desktop session can be played; scripts/install-deps installs it.";
    }
  }

  // The headless game replaying `script` in folders of its own; what it printed.
  std::string Replay(const std::string& script, const std::string& name) {
    const std::string folder = (dir / name).string();
    // The two output files lie beside the replay's folder, not in it: the shell opens them before
    // the game starts, when that folder may not exist yet.
    const std::string command = "env ASAN_OPTIONS=detect_leaks=0 HOME=" + Quoted(folder) + " " +
                                Quoted(WOOFDEN_EXECUTABLE) + " --headless --data-dir " + Quoted(folder + "/data") +
                                " --config-dir " + Quoted(folder + "/config") + " --script " + Quoted(script) + " > " +
                                Quoted(folder + ".out") + " 2> " + Quoted(folder + ".log");
    // An ASSERT cannot be used in a function that returns a value, so a failed replay is noted
    // here and its output is returned all the same.
    EXPECT_EQ(std::system(command.c_str()), 0) << testsupport::ReadFile(folder + ".log");
    return testsupport::ReadFile(folder + ".out");
  }

  testsupport::TempDir dir;
};

TEST_F(RecordedSession, ANewAndThenAReturningPlayersSessionsReplayHeadlessToTheSameStateAndPlayerFile) {
  const std::string folder = dir.Path().string();
  const std::string recording = folder + "/session.script";
  // Mesa's software renderer keeps allocations for the life of the process, which the leak checker would report.
  const std::string command = "cd " + Quoted(folder) + " && env ASAN_OPTIONS=detect_leaks=0 LIBGL_ALWAYS_SOFTWARE=1 HOME=" +
                              Quoted(folder) + " xvfb-run -a -s '-screen 0 1280x720x24' sh " +
                              Quoted(WOOFDEN_RECORDED_SESSION_PLAYER) + " " + Quoted(WOOFDEN_EXECUTABLE) + " " +
                              Quoted(recording) + " " + Quoted(folder) + " > player.log 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << testsupport::ReadFile(dir / "player.log")
                                             << testsupport::ReadFile(dir / "recorded.log");
  // 143 is 128 + 15, the shell's way of reporting SIGTERM.
  EXPECT_EQ(testsupport::ReadFile(dir / "recorded.exit"), "exit 143\n") << "SIGTERM stops the game as closing it does";

  const std::string script = testsupport::ReadFile(recording);
  // The newlines tie each entry to the start of a line, its end, or both. "right\n" has none in
  // front, so it matches any line that ends in that word.
  for (const char* line : {"\nseed 5\n", "\nscreen 1280 720\n", "\nmouse-down ", "\nmouse-up ", "right\n",
                           "\nwheel 1 ", "\nkey-down left\n", "\nkey-up left\n", "\nback\n"}) {
    EXPECT_NE(script.find(line), std::string::npos) << "the recording lacks \"" << line << "\":\n" << script;
  }
  // 13 is the length of "\nprint state\n", 11 characters and two newlines. On a shorter script the
  // subtraction below would wrap round and `substr` would throw, hence the ASSERT.
  ASSERT_GE(script.size(), 13u);
  EXPECT_EQ(script.substr(script.size() - 13), "\nprint state\n") << script;

  const std::string recorded = testsupport::ReadFile(dir / "recorded.out");
  EXPECT_NE(recorded.find("\"scene\":\"MainScene\""), std::string::npos) << recorded;
  // The first line the session printed must stand in the script as a comment, where a replay
  // passes over it.
  EXPECT_NE(script.find("# " + FirstLine(recorded) + "\n"), std::string::npos)
      << "the recording carries the state it ended in";

  // The whole output is compared, so one differing value in the printed state fails the test.
  EXPECT_EQ(Replay(recording, "replay"), recorded);
  const std::string playerFile = testsupport::ReadFile(dir / "data" / "Woofden_UserDB.json");
  ASSERT_FALSE(playerFile.empty());
  EXPECT_EQ(testsupport::ReadFile(dir / "replay" / "data" / "Woofden_UserDB.json"), playerFile);

  // The same player comes back: the recording carries the files the session began with, so a fresh folder replays it.
  const std::string again = folder + "/again.script";
  // The folder is the same as before, so the first session's player files are still in it when
  // this one starts.
  const std::string returning = "cd " + Quoted(folder) +
                                " && env ASAN_OPTIONS=detect_leaks=0 LIBGL_ALWAYS_SOFTWARE=1 HOME=" + Quoted(folder) +
                                " xvfb-run -a -s '-screen 0 1280x720x24' sh " +
                                Quoted(WOOFDEN_RECORDED_SESSION_PLAYER) + " " + Quoted(WOOFDEN_EXECUTABLE) + " " +
                                Quoted(again) + " " + Quoted(folder) + " returning > again.log 2>&1";
  ASSERT_EQ(std::system(returning.c_str()), 0) << testsupport::ReadFile(dir / "again.log")
                                               << testsupport::ReadFile(dir / "returning.log");
  const std::string againScript = testsupport::ReadFile(again);
  for (const char* line : {"\nplayer-file \"", "\nprefs \""})
    EXPECT_NE(againScript.find(line), std::string::npos) << "the recording lacks \"" << line << "\":\n" << againScript;
  const std::string back = testsupport::ReadFile(dir / "returning.out");
  EXPECT_NE(back.find("\"scene\":\"MainScene\""), std::string::npos) << back;
  EXPECT_EQ(Replay(again, "again"), back);
  EXPECT_EQ(testsupport::ReadFile(dir / "again" / "data" / "Woofden_UserDB.json"),
            testsupport::ReadFile(dir / "data" / "Woofden_UserDB.json"));

  // A session that crashed leaves its lines up to then, and they replay as far as they go.
  const std::string cut = script.substr(0, script.find("\nmouse-up ") + 1);
  // The + 1 above keeps the newline before the first mouse-up, so the cut ends on a whole line and
  // the added command gets a line of its own.
  testsupport::WriteFile(dir / "cut.script", cut + "print state\n");
  EXPECT_NE(Replay((dir / "cut.script").string(), "cut").find("\"scene\":\"PuppySelectionScene\""), std::string::npos);
}

}  // namespace
