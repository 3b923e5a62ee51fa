/*
 * Keeps the user, the database and analytics in one static state, made with default settings on
 * first use. A dependency check takes its outcome from the settings and hands it to a worker
 * thread, or in the browser build calls the completion directly. Finished workers stay in the list
 * until JoinWorkers collects them, which Shutdown, and through it Configure, does first.
 */
#include "platform/cloud/Cloud.h"

#include "platform/core/Log.h"
#include "platform/storage/Storage.h"

#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {
namespace {

// Fills in only the paths left empty; a path the caller gave is kept.
CloudSettings Resolved(CloudSettings settings) {
  if (settings.analyticsFile.empty()) settings.analyticsFile = Storage::DataFolder() / "analytics.jsonl";
  if (settings.embeddedStoreFolder.empty()) settings.embeddedStoreFolder = Storage::CloudFolder();
  return settings;
}

struct CloudState {
  CloudState() { Apply(Resolved({})); }
  // Destroying a thread that is still joinable ends the program, and the workers may be using the
  // members below, so they are joined before those go.
  ~CloudState() { JoinWorkers(); }

  void Apply(const CloudSettings& settings) {
    failDependencyCheck = settings.failDependencyCheck;
    auth.Configure(settings.signedInUser);
    database.Configure(settings);
    analytics.Configure(settings.analyticsFile);
  }

  // Takes the list out under the lock but joins without it: a completion that starts another check
  // needs the same mutex, and both sides would wait forever. A check started after the swap is
  // left for the next call.
  void JoinWorkers() {
    std::vector<std::thread> joining;
    {
      std::lock_guard lock(workersMutex);
      joining.swap(workers);
    }
    for (std::thread& worker : joining) worker.join();
  }

  bool failDependencyCheck = false;
  CloudAuth auth;
  CloudDatabase database;
  CloudAnalytics analytics;
  std::mutex workersMutex;
  std::vector<std::thread> workers;
};

CloudState& State() {
  static CloudState state;
  return state;
}

void RunCompletion(const std::function<void(DependencyStatus)>& onDone, DependencyStatus status) {
  // An exception leaving a thread would end the whole game.
  try {
    onDone(status);
  } catch (const std::exception& error) {
    log::Error(std::string("The cloud dependency check's completion failed: ") + error.what());
  }
}

}  // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::Unavailable: return "Unavailable";
  }
  return "Unknown";
}

void Cloud::Configure(const CloudSettings& settings) {
  // Has to come before Apply, which clears the analytics queue: waiting events are still written
  // to the old file here.
  Shutdown();
  State().Apply(Resolved(settings));
}

void Cloud::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) {
  if (!onDone) {
    log::Warning("Cloud::CheckAndFixDependenciesAsync needs a completion; nothing was started.");
    return;
  }
  CloudState& state = State();
  // Decided on the calling thread, so the worker carries a plain value and never reads the
  // unguarded setting.
  const DependencyStatus status =
      state.failDependencyCheck ? DependencyStatus::Unavailable : DependencyStatus::Available;
#ifdef __EMSCRIPTEN__
  // The browser build has one thread; the completion only raises a flag that
  // the main thread polls, so running it now changes no order the game sees.
  RunCompletion(onDone, status);
#else
  std::lock_guard lock(state.workersMutex);
  state.workers.emplace_back([onDone = std::move(onDone), status] { RunCompletion(onDone, status); });
#endif
}

CloudAuth& Cloud::Auth() { return State().auth; }
CloudDatabase& Cloud::Database() { return State().database; }
CloudAnalytics& Cloud::Analytics() { return State().analytics; }

void Cloud::Poll() {
  State().database.Poll();
  State().analytics.Flush();
}

void Cloud::FinishDependencyChecks() { State().JoinWorkers(); }

void Cloud::Shutdown() {
  CloudState& state = State();
  // Workers go first because their completions may still log events; the flush below then writes
  // those too.
  state.JoinWorkers();
  state.database.Abandon("the cloud facility shut down before the task finished");
  state.analytics.Flush();
}

}  // namespace platform
