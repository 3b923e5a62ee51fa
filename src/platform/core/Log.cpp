/*
 * Sends messages to stderr and to the registered sinks, with one mutex guarding the sinks, the ids
 * and the console level.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace platform::log {
namespace {

// The cloud's worker thread logs too, so the sinks and the console share one lock.
struct LogState {
  std::mutex mutex;
  std::map<int, Sink> sinks;
  int nextId = 1;
  Level consoleLevel = Level::Info;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(Level level) {
  switch (level) {
    case Level::Info: return "";
    case Level::Warning: return "warning: ";
    case Level::Error: return "error: ";
  }
  return "";
}

}  // namespace

void Write(Level level, std::string_view message) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  // The level filters the console alone; sinks receive every message.
  if (level >= state.consoleLevel) {
    // The length is passed along because a string_view need not end in a NUL.
    std::fprintf(stderr, "[woofden] %s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
  }
  // Sinks run with the lock held, so a sink must not call back into this log: the mutex is not
  // recursive.
  for (auto& [id, sink] : state.sinks) sink(level, message);
}

int AddSink(Sink sink) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  int id = state.nextId++;
  state.sinks.emplace(id, std::move(sink));
  return id;
}

void RemoveSink(int id) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  // Waits for a Write in progress, so once this returns the sink is not called again.
  state.sinks.erase(id);
}

void SetConsoleLevel(Level level) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.consoleLevel = level;
}

}  // namespace platform::log
