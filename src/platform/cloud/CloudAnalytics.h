#pragma once
// Analytics events: nothing is collected until collection is switched on, and
// each collected event becomes one JSON line in the analytics file:
//   {"name":"AR_support","parameters":{"is_supported":1},"time":"12/22/2026 21:05:09"}
//
// Threads: every call but Configure, Flush and SetSink may come from any
// thread. The wall clock belongs to the main thread, so an event logged on
// another thread waits for the main thread's next Flush (Cloud::Poll) and is
// stamped and written there; events from the main thread are written at once.

#include "platform/core/DateTime.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

namespace platform {

using AnalyticsValue = std::variant<std::int64_t, double, std::string>;

struct AnalyticsParameter {
  std::string name;
  AnalyticsValue value;
};

struct AnalyticsEvent {
  std::string name;
  std::vector<AnalyticsParameter> parameters{};
  DateTime time{};
};

class CloudAnalytics {
 public:
  // The standard event of an app that has just opened.
  static constexpr std::string_view kAppOpenEvent = "app_open";

  // Main thread: collection undecided, nothing waiting, no sink, events to `file` from now on.
  void Configure(std::filesystem::path file);
  const std::filesystem::path& File() const { return file_; }

  // Until collection is switched on or off, events are held (the newest
  // kHeldEvents of them): the game logs its first events before its start-up
  // has switched collection on, and those must not be lost. Switching on
  // writes them at the next Flush; switching off drops them.
  void SetCollectionEnabled(bool enabled);
  bool IsCollectionEnabled() const { return state_ == kOn; }
  static constexpr std::size_t kHeldEvents = 256;

  // An event without a name, or with a parameter without one, is refused with a log line.
  void LogEvent(std::string_view name);
  void LogEvent(std::string_view name, std::string_view parameter, std::int64_t value);
  void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters);

  // Main thread: stamps and writes the events other threads logged.
  void Flush();

  // Main thread: also hands every written event to `sink` (tests); an empty one stops that.
  using Sink = std::function<void(const AnalyticsEvent&)>;
  void SetSink(Sink sink) { sink_ = std::move(sink); }

 private:
  void Write(AnalyticsEvent event);

  enum State { kUndecided, kOn, kOff };
  void Hold(AnalyticsEvent event);

  std::atomic<int> state_{kUndecided};
  std::thread::id mainThread_ = std::this_thread::get_id();
  std::filesystem::path file_;
  Sink sink_;
  std::mutex waitingMutex_;
  std::vector<AnalyticsEvent> waiting_;
  std::deque<AnalyticsEvent> held_;  // guarded by waitingMutex_
};

}  // namespace platform
