/*
 * Turns window events into script lines under running frame marks. The constructor writes the
 * head; after that Input, Clipboard and Screen call Reach to bring the mark up to their frame
 * before they write a line, and Ran and End move it when no input does. Lines are only appended,
 * so calls must come in frame order. Two values carry over between calls: the frames marked so far
 * and the screen size that points are scaled by.
 */
#include "app/SessionRecorder.h"

#include "app/ScriptInput.h"
#include "platform/core/DateText.h"
#include "platform/json/JsonWriter.h"

namespace {

// A tap count of 1 is left out: finger 0 at 960 540 gives "finger-down 0 960 540", and with a
// count of 2 "finger-down 0 960 540 2".
std::string Finger(const char* verb, const platform::WindowEvent& event, const std::string& point) {
  std::string line = std::string(verb) + " " + std::to_string(event.fingerId) + " " + point;
  if (event.tapCount != 1) line += " " + std::to_string(event.tapCount);
  return line;
}

}  // namespace

SessionRecorder::SessionRecorder(std::ostream& out, const Start& start) : out_(out), screen_(start.screen) {
  Line("# A Woofden session recorded with --record. Replay it with: woofden --headless --script FILE");
  Line("# in fresh --data-dir and --config-dir folders: the head puts the session's files there.");
  for (const std::string& note : start.notes) Line("# " + note);
  Line("seed " + std::to_string(start.seed));
  // NumberText keeps the exact double; a rounded step would let the replay's game time drift from
  // the session's.
  Line("fixed-dt " + ScriptInput::NumberText(start.frameDelta));
  Line("start-clock " + platform::DateText::Format(start.clock));
  if (!start.deviceId.empty()) Line("device-id " + start.deviceId);
  Line("screen " + std::to_string(start.screen.x) + " " + std::to_string(start.screen.y));
  if (start.playerFile) Line("player-file " + Quoted(*start.playerFile));
  if (start.playerBackup) Line("player-backup " + Quoted(*start.playerBackup));
  if (start.prefs) Line("prefs " + Quoted(*start.prefs));
}

void SessionRecorder::Input(std::int64_t frame, const platform::WindowEvent& event) {
  using Kind = platform::WindowEvent::Kind;
  const std::string at = Point(event.position);
  std::string line;
  switch (event.kind) {
    case Kind::PointerDown: line = "mouse-down " + at; break;
    case Kind::PointerUp: line = "mouse-up " + at; break;
    case Kind::PointerMove: line = "mouse-move " + at; break;
    case Kind::MouseButton:
      line = std::string(event.down ? "mouse-down " : "mouse-up ") + at + " " + ScriptInput::ButtonName(event.button);
      break;
    case Kind::Back: line = "back"; break;
    case Kind::Key:
      line = std::string(event.down ? "key-down " : "key-up ") + ScriptInput::KeyName(event.key);
      break;
    case Kind::Scroll:
      line = "wheel " + ScriptInput::NumberText(event.scroll) + " " + at;
      break;
    case Kind::Typed: line = "text " + Quoted(event.text); break;
    case Kind::EditKey:
      line = "edit-key " + ScriptInput::EditName(event.edit) + (event.shift ? " shift" : "") +
             (event.word ? " word" : "");
      break;
    case Kind::TouchBegan: line = Finger("finger-down", event, at); break;
    case Kind::TouchMoved: line = Finger("finger-move", event, at); break;
    case Kind::TouchEnded: line = Finger("finger-up", event, at); break;
    case Kind::FocusGained: line = "focus gained"; break;
    case Kind::FocusLost: line = "focus lost"; break;
    case Kind::Quit: return;  // the end of the file is the end of the session
  }
  // Quit has returned by now, so it leaves no frame line behind; End marks the last frame.
  Reach(frame);
  Line(line);
}

void SessionRecorder::Clipboard(std::int64_t frame, const std::string& text) {
  Reach(frame);
  Line("clipboard " + Quoted(text));
}

void SessionRecorder::Screen(std::int64_t frame, glm::ivec2 size) {
  // Dropping sizes below 1 keeps a zero width out of Point's scale. An accepted size applies to
  // the points written after its line.
  if (size == screen_ || size.x < 1 || size.y < 1) return;
  screen_ = size;
  Reach(frame);
  Line("screen " + std::to_string(size.x) + " " + std::to_string(size.y));
}

void SessionRecorder::Ran(std::int64_t frames) {
  // With the last mark at 0, the 60th quiet frame calls Reach(61), which writes "frame 60".
  if (frames - marked_ >= kQuietFrames) Reach(frames + 1);
}

void SessionRecorder::End(std::int64_t frames, const std::string& state, bool printState) {
  // Brings the script up to the last frame run even when nothing happened in it: with the mark at
  // 120 and 130 frames run, this writes "frame 130".
  Reach(frames + 1);
  Line(printState ? "# The session ended here, in this state:" : "# The game quit here, which ends the script, in this state:");
  Line("# " + state);
  if (printState) Line("print state");
}

// Input for frame N follows N - 1 finished frames, so the mark is one less than the argument:
// Reach(11) writes "frame 10", and more input for frame 11 adds no second mark.
void SessionRecorder::Reach(std::int64_t frame) {
  // The opening frame runs once the head is done; what reaches it belongs to the head.
  if (frame - 1 <= marked_) return;
  marked_ = frame - 1;
  Line("frame " + std::to_string(marked_));
}

void SessionRecorder::Line(const std::string& line) { out_ << line << '\n' << std::flush; }

// The window's text is UTF-8 already; a byte that is not would not survive the file, so it is marked instead.
std::string SessionRecorder::Quoted(const std::string& text) {
  // JSON escaping also turns line breaks into \n, so a whole player file fits on one script line.
  return platform::JsonWriter(text).dump(-1, ' ', false, platform::JsonWriter::error_handler_t::replace);
}

std::string SessionRecorder::Point(glm::vec2 screenPixel) const {
  return ScriptInput::PointText(screenPixel, static_cast<float>(screen_.x));
}
