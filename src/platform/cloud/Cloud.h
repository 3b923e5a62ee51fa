#pragma once
// The cloud facility the game reaches: the dependency check, the signed-in
// user, the realtime database and analytics, all behind one static facade.
// Configure once at start (tests: before every case), Poll once per frame,
// Shutdown before the program ends.
//
// Threads: CheckAndFixDependenciesAsync runs its completion on a worker thread
// of this facility. From there the completion may switch analytics on, log
// events and set the database URL; those calls are safe on any thread.
// Everything else is main-thread only.

#include "platform/cloud/CloudAnalytics.h"
#include "platform/cloud/CloudAuth.h"
#include "platform/cloud/CloudDatabase.h"
#include "platform/cloud/CloudSettings.h"

#include <functional>
#include <string_view>

namespace platform {

enum class DependencyStatus { Available, Unavailable };

std::string_view DependencyStatusName(DependencyStatus status);

class Cloud {
 public:
  // Joins the workers and ends what is pending (as Shutdown), then starts
  // afresh with `settings`: the database URL, the user, analytics off.
  static void Configure(const CloudSettings& settings);

  // Checks the facility's dependencies on a worker thread and calls `onDone`
  // there with the outcome, never on the calling thread.
  static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone);

  static CloudAuth& Auth();
  static CloudDatabase& Database();
  static CloudAnalytics& Analytics();

  // Finishes database tasks and writes analytics events from other threads.
  static void Poll();

  // Waits until every dependency check started so far has run its completion.
  // Scripted runs and tests call it after each frame, so that a completion
  // lands in the same frame on every run; the game itself never waits.
  static void FinishDependencyChecks();

  // Waits for the workers, runs or faults what is pending and writes what is
  // waiting. The facility can be configured and used again afterwards.
  static void Shutdown();
};

}  // namespace platform
