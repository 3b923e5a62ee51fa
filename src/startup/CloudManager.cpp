/*
 * Awake registers the first manager and starts the dependency check; Update polls for the result
 * and either raises onCloudInitialized or logs an error. The callback only writes to a shared
 * Outcome and never touches the component.
 */
#include "startup/CloudManager.h"

#include "platform/cloud/Cloud.h"
#include "platform/core/Log.h"

CloudManager* CloudManager::Instance() {
  if (auto* manager = _instance.get()) return manager;
  platform::log::Error("CloudManager.Instance: no cloud manager in this run; lazy creation is not implemented.");
  return nullptr;
}

void CloudManager::Awake() {
  // A duplicate returns before it has an outcome, so its Update has nothing to do.
  if (_instance) {
    platform::log::Error("A CloudManager already exists; this one does nothing.");
    return;
  }
  DontDestroyOnLoad(gameObject());
  _instance = this;
  outcome = std::make_shared<Outcome>();
  std::shared_ptr<Outcome> shared = outcome;
  platform::Cloud::CheckAndFixDependenciesAsync([shared](platform::DependencyStatus status) {
    shared->available.store(status == platform::DependencyStatus::Available, std::memory_order_relaxed);
    shared->done.store(true, std::memory_order_release);
  });
}

// The event is raised on the main thread, where its listeners live.
void CloudManager::Update() {
  if (!outcome || !outcome->done.load(std::memory_order_acquire)) return;
  const bool available = outcome->available.load(std::memory_order_relaxed);
  // Dropping the outcome makes this a one-time step: later updates return at the first check.
  outcome.reset();
  if (!available) {
    platform::log::Error("The cloud manager could not initialise: the cloud services are not available.");
    return;
  }
  // Set before the event, so a listener that asks App() already gets true.
  _app = true;
  onCloudInitialized.Invoke();
}
