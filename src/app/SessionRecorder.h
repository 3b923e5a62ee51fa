#pragma once
// Writes what the player does in a desktop session as a script that the
// script driver replays to the same end: a head with what the session started
// from (seed, frame delta, wall clock, device id, screen size, the player
// file, its backup and the preferences), then every
// press, release, move, key, typed text, pasted clipboard, finger and focus
// change under the frame it reached, and at the end the state the session ended in. Each line
// is flushed as it is written, so a session that crashes still leaves a
// script that replays up to where it stopped.

#include "platform/core/DateTime.h"
#include "platform/render/Window.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

class SessionRecorder {
 public:
  // A session with no input for this many frames still marks where it is, so a crash replays to near its moment.
  static constexpr std::int64_t kQuietFrames = 60;

  struct Start {
    std::uint64_t seed = 0;
    double frameDelta = 1.0 / 60.0;
    platform::DateTime clock{};  // whole seconds: the head writes no fraction
    std::string deviceId{};
    glm::ivec2 screen{1, 1};
    // Comment lines for whoever replays it: settings the replay must be given too.
    std::vector<std::string> notes{};
    // The files a returning player's session began with, when there were any: the replay starts from them.
    std::optional<std::string> playerFile{};
    std::optional<std::string> playerBackup{};
    std::optional<std::string> prefs{};
  };

  // Writes the head.
  SessionRecorder(std::ostream& out, const Start& start);

  // `frame` is the frame the input reaches: one more than the frames run so far.
  void Input(std::int64_t frame, const platform::WindowEvent& event);
  // What the system's clipboard held as a paste reached frame `frame`: a replay has no clipboard of its own.
  void Clipboard(std::int64_t frame, const std::string& text);
  // The screen's size as the frame `frame` drew it; written only when it changed.
  void Screen(std::int64_t frame, glm::ivec2 size);
  // After each frame: marks a quiet stretch now and then.
  void Ran(std::int64_t frames);
  // The end of a session that ran `frames` frames and ended in `state` (print state's line). A session the game
  // quit itself ends its script there, so the state then stays a comment; otherwise `print state` shows it again.
  void End(std::int64_t frames, const std::string& state, bool printState);

 private:
  // Makes the lines that follow reach frame `frame`.
  void Reach(std::int64_t frame);
  void Line(const std::string& line);
  std::string Point(glm::vec2 screenPixel) const;
  static std::string Quoted(const std::string& text);

  std::ostream& out_;
  glm::ivec2 screen_;
  // The frames the script has run up to here; its head runs before the first.
  std::int64_t marked_ = 0;
};
