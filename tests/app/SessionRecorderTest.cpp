/*
 * Checks that a recorded session can be played again. SessionRecorder turns window events,
 * clipboard text and screen changes into script lines; one test compares that text word for word,
 * another has HeadlessRunner play it. ScriptInput holds both directions, from value to word and
 * from word back to value, so its round trips are tested apart. Calls on a recorder follow the
 * session: the constructor writes the head, inputs come with their frame number, and End closes
 * the script.
 */
#include "app/HeadlessRunner.h"
#include "app/ScriptInput.h"
#include "app/SessionRecorder.h"

#include "data/UserInfo.h"
#include "platform/core/WallClock.h"
#include "platform/prefs/Prefs.h"
#include "platform/storage/Storage.h"
#include "shell/NotificationAlertController.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

namespace {

using platform::WindowEvent;
using Kind = WindowEvent::Kind;

// Enough for events that need only a kind and a point. Focus, back and quit events pass 0, 0, and
// no point shows up in the text expected for them.
WindowEvent At(Kind kind, float x, float y) { return {kind, {x, y}}; }

WindowEvent Key(platform::KeyCode key, bool down) {
  WindowEvent event{Kind::Key};
  event.key = key;
  event.down = down;
  return event;
}

// Button 1 comes out as the word right at the end of its line; the lines for PointerDown and
// PointerUp name no button.
WindowEvent Other(int button, bool down, float x, float y) {
  WindowEvent event{Kind::MouseButton, {x, y}};
  event.button = button;
  event.down = down;
  return event;
}

// The tap count shows on the finger-down line: 2 taps end it with a 2. The move and end events in
// the exact-text test pass 1, and their lines carry no count.
WindowEvent Finger(Kind kind, int id, float x, float y, int taps) {
  WindowEvent event{kind, {x, y}};
  event.fingerId = id;
  event.tapCount = taps;
  return event;
}

// Each note becomes a # line of the head, and a device id gives a device-id line. The frame delta
// is printed with enough digits to read back as the same double. FromCivil's result is
// dereferenced at once, so the civil time given here must be a valid one.
SessionRecorder::Start AStart() {
  return {.seed = 42,
          .frameDelta = 1.0 / 60.0,
          .clock = *platform::DateTime::FromCivil(2026, 12, 25, 9, 30, 5),
          .deviceId = "device-1",
          .screen = {1280, 720},
          .notes = {"Played with --offline: replay it with --offline too."}};
}

// Frame lines lag the input by one: input for frame 2 stands under frame 1, because the script has
// run one frame when the second begins. End is not shifted, so End(20) writes frame 20. Points are
// scaled as if the screen were 1920 wide: at 1280 pixels the factor is 1.5, and 640, 360 becomes
// 960, 540.
TEST(SessionRecorder, WritesTheHeadThenEachInputUnderTheFrameItReachedThenTheEnd) {
  std::ostringstream out;
  SessionRecorder recorder(out, AStart());
  recorder.Input(2, At(Kind::FocusGained, 0, 0));
  recorder.Input(2, At(Kind::PointerMove, 640, 360));
  recorder.Input(5, At(Kind::PointerDown, 640, 360));
  // Fractions survive the scaling: 641 * 1.5 is 961.5 and 359.5 * 1.5 is 539.25.
  recorder.Input(5, At(Kind::PointerUp, 641, 359.5f));
  // Adds no line here, so soon after the frame 4 mark; the quiet session below shows when Ran does
  // write.
  recorder.Ran(5);
  recorder.Input(7, Other(1, true, 10, 20));
  recorder.Input(7, Other(1, false, 10, 20));
  recorder.Input(7, [] {
    WindowEvent wheel{Kind::Scroll, {100, 200}};
    wheel.scroll = -1.5f;
    return wheel;
  }());
  recorder.Input(8, Key(platform::KeyCode::LeftArrow, true));
  recorder.Input(9, Key(platform::KeyCode::LeftArrow, false));
  recorder.Input(9, At(Kind::Back, 0, 0));
  recorder.Input(10, [] {
    WindowEvent typed{Kind::Typed};
    // The inner quotes must come out with backslashes, while the two UTF-8 bytes of the accented
    // letter pass through unchanged.
    typed.text = "a \"b\" \xc3\xa9";
    return typed;
  }());
  recorder.Input(10, [] {
    WindowEvent edit{Kind::EditKey};
    edit.edit = WindowEvent::Edit::SelectAll;
    edit.shift = true;
    edit.word = true;
    return edit;
  }());
  // The line break is written as a backslash and an n, since a real one would split the script
  // line in two.
  recorder.Clipboard(10, "line one\nline two");
  recorder.Input(11, Finger(Kind::TouchBegan, 3, 320, 180, 2));
  recorder.Input(11, Finger(Kind::TouchMoved, 3, 330, 180, 1));
  recorder.Input(12, Finger(Kind::TouchEnded, 3, 330, 180, 1));
  // A resize changes the scale for later points: at 1440 pixels across, 720, 540 is written as
  // 960, 720. The second call repeats the same size and adds nothing, not even a frame 12 mark.
  recorder.Screen(12, {1440, 1080});
  recorder.Screen(13, {1440, 1080});
  recorder.Input(14, At(Kind::PointerDown, 720, 540));
  // Quit leaves no line of its own: in the expected text focus lost follows mouse-down directly.
  recorder.Input(14, At(Kind::Quit, 0, 0));
  recorder.Input(14, At(Kind::FocusLost, 0, 0));
  // With true the script closes with print state, so a replay prints its final state, to be
  // compared with the one kept in the comment above it.
  recorder.End(20, R"({"scene":"MainScene"})", true);

  EXPECT_EQ(out.str(),
            "# A Woofden session recorded with --record. Replay it with: woofden --headless --script FILE\n"
            "# in fresh --data-dir and --config-dir folders: the head puts the session's files there.\n"
            "# Played with --offline: replay it with --offline too.\n"
            "seed 42\n"
            "fixed-dt 0.016666666666666666\n"
            "start-clock 12/25/2026 09:30:05\n"
            "device-id device-1\n"
            "screen 1280 720\n"
            "frame 1\n"
            "focus gained\n"
            "mouse-move 960 540\n"
            "frame 4\n"
            "mouse-down 960 540\n"
            "mouse-up 961.5 539.25\n"
            "frame 6\n"
            "mouse-down 15 30 right\n"
            "mouse-up 15 30 right\n"
            "wheel -1.5 150 300\n"
            "frame 7\n"
            "key-down left\n"
            "frame 8\n"
            "key-up left\n"
            "back\n"
            "frame 9\n"
            "text \"a \\\"b\\\" \xc3\xa9\"\n"
            "edit-key select-all shift word\n"
            "clipboard \"line one\\nline two\"\n"
            "frame 10\n"
            "finger-down 3 480 270 2\n"
            "finger-move 3 495 270\n"
            "frame 11\n"
            "finger-up 3 495 270\n"
            "screen 1440 1080\n"
            "frame 13\n"
            "mouse-down 960 720\n"
            "focus lost\n"
            "frame 20\n"
            "# The session ended here, in this state:\n"
            "# {\"scene\":\"MainScene\"}\n"
            "print state\n");
}

// In 150 frames without input, Ran marks frames 60 and 120 and End adds 150. Passing false to End
// leaves out print state, because the quit has already ended the script by then.
TEST(SessionRecorder, AQuietSessionMarksItsFramesNowAndThenAndAGameThatQuitLeavesItsStateAComment) {
  std::ostringstream out;
  SessionRecorder recorder(out, {.screen = {800, 600}});
  for (std::int64_t frame = 1; frame <= 150; ++frame) recorder.Ran(frame);
  recorder.End(150, "{}", false);
  const std::string text = out.str();
  // The screen line is 15 characters long with its newline, so the tail starts right after the
  // last line of this head.
  const std::string tail = text.substr(text.find("screen 800 600\n") + 15);
  EXPECT_EQ(tail,
            "frame 60\n"
            "frame 120\n"
            "frame 150\n"
            "# The game quit here, which ends the script, in this state:\n"
            "# {}\n");
  EXPECT_EQ(text.find("device-id"), std::string::npos) << "no device id, no line for it";
}

TEST(SessionRecorder, AReturningPlayersHeadCarriesTheFilesTheSessionBeganWith) {
  std::ostringstream out;
  SessionRecorder::Start start = AStart();
  start.playerFile = "{\"coins\":5}\n";
  start.prefs = "{}";
  SessionRecorder recorder(out, start);
  const std::string text = out.str();
  // The file texts are quoted and escaped, so a newline inside one stays within its script line.
  // Searching for the three lines as one string also pins their order and that nothing stands
  // between them.
  EXPECT_NE(text.find("\nscreen 1280 720\nplayer-file \"{\\\"coins\\\":5}\\n\"\nprefs \"{}\"\n"), std::string::npos)
      << text;
  EXPECT_EQ(text.find("player-backup"), std::string::npos) << "no backup, no line for it";
}

// A position and the screen width that sets its scale; the height plays no part in the conversion.
struct Pixel {
  float x;
  float y;
  float width;
};

class ScriptPoint : public ::testing::TestWithParam<Pixel> {};

// The recorder writes the point of a pixel, the driver turns it back into a pixel: it must be the very same one.
TEST_P(ScriptPoint, ReadsBackAsTheVeryPixelItWasWrittenFor) {
  const Pixel pixel = GetParam();
  const std::string text = ScriptInput::PointText({pixel.x, pixel.y}, pixel.width);
  std::istringstream words(text);
  std::string x, y;
  words >> x >> y;
  const auto px = ScriptInput::Number(x);
  const auto py = ScriptInput::Number(y);
  ASSERT_TRUE(px && py) << text;
  const glm::vec2 back = ScriptInput::ToScreen(*px, *py, pixel.width);
  // The comparison is exact, so an error in the last bit fails. PointText must therefore write
  // enough digits even for a value such as 1/3 at width 1366.
  EXPECT_EQ(back.x, pixel.x) << text;
  EXPECT_EQ(back.y, pixel.y) << text;
}

// Half pixels, fractions with no exact binary form, a point left of the screen and widths from 3
// to 16384 each put a different strain on the rounding.
INSTANTIATE_TEST_SUITE_P(Screens, ScriptPoint,
                         ::testing::Values(Pixel{640.5f, 359.5f, 1280}, Pixel{0, 0, 1280}, Pixel{1279.5f, 719.5f, 1280},
                                           Pixel{683.25f, 384.75f, 1366}, Pixel{1.0f / 3.0f, 2.0f / 7.0f, 1366},
                                           Pixel{2559.5f, 1439.5f, 2560}, Pixel{123.456f, 789.012f, 1920},
                                           Pixel{-3.5f, 1000.125f, 800}, Pixel{0.1f, 0.7f, 3},
                                           Pixel{16383.9f, 9000.1f, 16384}));

// The loops cast plain numbers to the enums, so a new key code is covered once kKeyCodes counts
// it. Submit is the upper bound for editing keys: an enumerator placed after it would go untested.
// The last two checks refuse the numbers just outside the key range.
TEST(ScriptInputNames, EveryKeyAndEditingKeyAndButtonReadsBackAsItself) {
  for (int code = 0; code < platform::kKeyCodes; ++code) {
    const auto key = static_cast<platform::KeyCode>(code);
    EXPECT_EQ(ScriptInput::KeyNamed(ScriptInput::KeyName(key)), key) << ScriptInput::KeyName(key);
  }
  for (int edit = 0; edit <= static_cast<int>(WindowEvent::Edit::Submit); ++edit) {
    const auto code = static_cast<WindowEvent::Edit>(edit);
    EXPECT_EQ(ScriptInput::EditNamed(ScriptInput::EditName(code)), code) << ScriptInput::EditName(code);
  }
  for (int button = 0; button < platform::Input::kMouseButtons; ++button)
    EXPECT_EQ(ScriptInput::ButtonNamed(ScriptInput::ButtonName(button)), button);
  EXPECT_FALSE(ScriptInput::KeyNamed(std::to_string(platform::kKeyCodes)));
  EXPECT_FALSE(ScriptInput::KeyNamed("-1"));
}

// Every kind of line the recorder writes is one the driver plays: a recording never stops its own replay.
TEST(SessionRecorder, EveryLineItWritesIsOneTheHeadlessGamePlays) {
  const testsupport::TempDir dir;
  // The run below points the static storage paths at the temporary folders, so the current ones
  // are kept to be put back.
  const platform::StoragePaths saved = platform::Storage::Paths();
  std::ostringstream out;
  {
    SessionRecorder recorder(out, AStart());
    recorder.Input(2, At(Kind::FocusLost, 0, 0));
    recorder.Input(2, At(Kind::FocusGained, 0, 0));
    recorder.Input(3, At(Kind::PointerMove, 10, 10));
    recorder.Input(3, At(Kind::PointerDown, 10, 10));
    recorder.Input(4, At(Kind::PointerUp, 12, 10));
    // The first pass presses the buttons and keys, the second releases the same ones.
    for (const bool down : {true, false}) {
      recorder.Input(5, Other(1, down, 5, 5));
      recorder.Input(5, Other(2, down, 5, 5));
      recorder.Input(6, Key(platform::KeyCode::W, down));
      recorder.Input(6, Key(platform::KeyCode::Escape, down));
    }
    WindowEvent wheel{Kind::Scroll, {7, 7}};
    wheel.scroll = 0.25f;
    recorder.Input(7, wheel);
    recorder.Input(7, At(Kind::Back, 0, 0));
    WindowEvent typed{Kind::Typed};
    // Leading, doubled and trailing spaces would be lost if the line were simply split at blanks,
    // so this needs the quoted form.
    typed.text = "  two  spaces ";
    recorder.Input(8, typed);
    recorder.Clipboard(9, "\tpasted \"text\"\n");
    for (int edit = 0; edit <= static_cast<int>(WindowEvent::Edit::Submit); ++edit) {
      WindowEvent key{Kind::EditKey};
      key.edit = static_cast<WindowEvent::Edit>(edit);
      // Shift is set on the even codes only, so editing keys are played both with and without it.
      key.shift = edit % 2 == 0;
      recorder.Input(9, key);
    }
    recorder.Input(10, Finger(Kind::TouchBegan, 0, 50, 50, 3));
    recorder.Input(10, Finger(Kind::TouchMoved, 0, 60, 50, 3));
    recorder.Input(11, Finger(Kind::TouchEnded, 0, 60, 50, 1));
    recorder.Screen(11, {1440, 1080});
    recorder.End(30, "{}", true);
  }
  testsupport::WriteFile(dir / "session.script", out.str());
  Settings settings;
  settings.headless = true;
  settings.dataFolder = (dir / "data").string();
  settings.configFolder = (dir / "config").string();
  settings.scriptFile = (dir / "session.script").string();
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int exitCode = HeadlessRunner(settings).Run();
  // Both streams are taken back before the first check, as a capture still running would swallow
  // the test's own failure messages.
  const std::string errors = testing::internal::GetCapturedStderr();
  const std::string printed = testing::internal::GetCapturedStdout();
  // The paths go back before the reload, so that the preferences are not read again from the
  // temporary folders. The player and the pending alerts are static too and would otherwise carry
  // over into later tests.
  platform::Storage::Configure(saved);
  platform::Prefs::Reload();
  UserInfo::instance = std::make_shared<UserInfo>();
  NotificationAlertController::ClearPendingAlerts();
  EXPECT_EQ(exitCode, 0) << errors;
  // The state comes from the closing print state at the frame given to End. The comma ends the
  // number, so a frame 300 would not match.
  EXPECT_NE(printed.find("\"frame\":30,"), std::string::npos) << printed;
  EXPECT_NE(printed.find("\"now\":\"12/25/2026 09:30:05\""), std::string::npos)
      << "the clock starts where the head says, and half a second of frames moves it less than a second: " << printed;
  EXPECT_FALSE(platform::WallClock::IsFrozen()) << "the run gives the clock back";
}

}  // namespace
