#pragma once
// The developers' log: plain lines, no format of its own. Anything the player
// must know goes through the game's alerts instead.

#include <functional>
#include <string_view>

namespace platform::log {

enum class Level { Info, Warning, Error };

void Write(Level level, std::string_view message);

inline void Info(std::string_view message) { Write(Level::Info, message); }
inline void Warning(std::string_view message) { Write(Level::Warning, message); }
inline void Error(std::string_view message) { Write(Level::Error, message); }

// A sink sees every line; tests use one to check what was reported. Sinks are
// called under the log's lock, so they must not log themselves.
using Sink = std::function<void(Level, std::string_view)>;
int AddSink(Sink sink);
void RemoveSink(int id);

// Lines below this level are dropped from the standard error stream (sinks still see them).
void SetConsoleLevel(Level level);

}  // namespace platform::log
