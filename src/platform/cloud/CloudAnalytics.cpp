/*
 * Turns logged events into JSON lines appended to a file. While collection is undecided an event
 * goes to held_; once it is on, the main thread writes at once and other threads put theirs in
 * waiting_; once it is off, new events are dropped. Flush empties waiting_ through Write, which
 * stamps, appends and informs the sink. The mutex guards both queues, while the atomic state_ lets
 * LogEvent choose a route without locking.
 */
#include "platform/cloud/CloudAnalytics.h"

#include "platform/core/DateText.h"
#include "platform/core/Log.h"
#include "platform/core/WallClock.h"
#include "platform/json/JsonWriter.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace platform {
namespace {

JsonWriter Line(const AnalyticsEvent& event) {
  JsonWriter parameters = JsonWriter::object();
  for (const AnalyticsParameter& parameter : event.parameters) {
    // Stores the value as the type it holds, so a number stays a number in the JSON. Of two
    // parameters with the same name the later one wins.
    std::visit([&](const auto& value) { parameters[parameter.name] = value; }, parameter.value);
  }
  JsonWriter line;
  line["name"] = event.name;
  line["parameters"] = std::move(parameters);
  line["time"] = DateText::Format(event.time);
  return line;
}

bool AppendLine(const std::filesystem::path& file, const std::string& line) {
  std::error_code error;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  std::ofstream out(file, std::ios::app | std::ios::binary);
  out << line << '\n';
  // A failed write may show only when the buffer is flushed, so the result is read after this. A
  // folder that could not be made shows up here too, as a file that did not open.
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace

void CloudAnalytics::Configure(std::filesystem::path file) {
  state_ = kUndecided;
  // Whichever thread calls Configure counts as the main thread for LogEvent from then on.
  mainThread_ = std::this_thread::get_id();
  file_ = std::move(file);
  sink_ = nullptr;
  std::lock_guard lock(waitingMutex_);
  waiting_.clear();
  held_.clear();
}

void CloudAnalytics::SetCollectionEnabled(bool enabled) {
  std::lock_guard lock(waitingMutex_);
  state_ = enabled ? kOn : kOff;
  if (enabled) waiting_.insert(waiting_.end(), std::make_move_iterator(held_.begin()), std::make_move_iterator(held_.end()));
  // Switching off drops only what was held; events already in waiting_ were accepted and are still
  // written by the next Flush.
  held_.clear();
}

void CloudAnalytics::Hold(AnalyticsEvent event) {
  std::lock_guard lock(waitingMutex_);
  // Switched on or off meanwhile by another thread: follow the new state.
  if (state_ == kOff) return;
  if (state_ == kOn) {
    waiting_.push_back(std::move(event));
    return;
  }
  // Event 257 pushes out the oldest, so the queue stays at 256.
  if (held_.size() == kHeldEvents) held_.pop_front();
  held_.push_back(std::move(event));
}

void CloudAnalytics::LogEvent(std::string_view name) { LogEvent(name, std::vector<AnalyticsParameter>{}); }

void CloudAnalytics::LogEvent(std::string_view name, std::string_view parameter, std::int64_t value) {
  LogEvent(name, {AnalyticsParameter{std::string(parameter), value}});
}

void CloudAnalytics::LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) {
  if (state_ == kOff) return;
  if (name.empty()) {
    log::Warning("An analytics event without a name was dropped.");
    return;
  }
  const bool unnamed = std::any_of(parameters.begin(), parameters.end(),
                                   [](const AnalyticsParameter& parameter) { return parameter.name.empty(); });
  if (unnamed) {
    log::Warning("The analytics event " + std::string(name) + " was dropped: one of its parameters has no name.");
    return;
  }
  AnalyticsEvent event{.name = std::string(name), .parameters = std::move(parameters)};
  const bool onMainThread = std::this_thread::get_id() == mainThread_;
  if (state_ == kUndecided) {
    // Stamped when it happened; an event from another thread is stamped when written.
    if (onMainThread) event.time = WallClock::Now();
    return Hold(std::move(event));
  }
  if (onMainThread) {
    Flush();  // what other threads logged (or what was held) comes first
    return Write(std::move(event));
  }
  std::lock_guard lock(waitingMutex_);
  waiting_.push_back(std::move(event));
}

void CloudAnalytics::Flush() {
  std::vector<AnalyticsEvent> waiting;
  {
    std::lock_guard lock(waitingMutex_);
    // Writing happens after the lock is released, so slow file work does not block threads that
    // log, and a sink may log an event itself without locking the mutex twice.
    waiting.swap(waiting_);
  }
  for (AnalyticsEvent& event : waiting) Write(std::move(event));
}

void CloudAnalytics::Write(AnalyticsEvent event) {
  // A default time means not stamped yet; events held from the main thread keep the time they
  // happened.
  if (event.time == DateTime()) event.time = WallClock::Now();
  // The -1 keeps the event on one line, and replace substitutes invalid UTF-8 where the default
  // handler would throw.
  const std::string line = Line(event).dump(-1, ' ', false, JsonWriter::error_handler_t::replace);
  if (!AppendLine(file_, line))
    log::Warning("Could not add the analytics event " + event.name + " to " + file_.string() + ".");
  // The sink gets the event even when the file could not be written.
  if (sink_) sink_(event);
}

}  // namespace platform
