/*
 * Starts the cloud dependency check in one of two ways. Init hands the result from the callback to
 * a waiting sequence through a shared Outcome, then sets the user component; InitOld only reports
 * a failure and touches neither the user nor the checking flag.
 */
#include "startup/CloudInit.h"

#include "platform/cloud/Cloud.h"
#include "platform/cloud/CloudAnalytics.h"
#include "platform/core/Log.h"

namespace {

void ReportUnavailable(platform::DependencyStatus status) {
  platform::log::Error("The cloud services are not available: " +
                       std::string(platform::DependencyStatusName(status)) + ".");
}

}  // namespace

void CloudInit::Start() {
  if (useTimedSequence) {
    StartSequence(Init());
  } else {
    InitOld();
  }
}

void CloudInit::InitOld() {
  platform::Cloud::CheckAndFixDependenciesAsync([](platform::DependencyStatus status) {
    platform::Cloud::Analytics().SetCollectionEnabled(true);
    if (status != platform::DependencyStatus::Available) ReportUnavailable(status);
  });
}

platform::Sequence CloudInit::Init() {
  checking = true;
  // The callback holds its own share, so it can still write its result after this component is
  // gone.
  std::shared_ptr<Outcome> shared = outcome;
  platform::Cloud::CheckAndFixDependenciesAsync([shared](platform::DependencyStatus status) {
    platform::Cloud::Analytics().SetCollectionEnabled(true);
    if (status == platform::DependencyStatus::Available) {
      shared->succeeded.store(true, std::memory_order_relaxed);
    } else {
      ReportUnavailable(status);
    }
    shared->isCompleted.store(true, std::memory_order_release);
  });
  const Outcome* watched = shared.get();
  co_await platform::Until{[watched] { return watched->isCompleted.load(std::memory_order_acquire); }};
  // Reading success with relaxed order is enough, because the acquire load that ended the wait
  // already made it visible.
  if (auto* user = currentUser.get()) user->SetEnabled(watched->succeeded.load(std::memory_order_relaxed));
  checking = false;
}
