#pragma once
// Frames of the cloud facility for tests: poll until a task has finished, as
// the game's frame loop would, but never for longer than a few seconds.

#include "platform/cloud/Cloud.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace cloudtest {

// Every task here ends well before this, whatever the server does.
inline constexpr std::chrono::seconds kPatience{5};

inline bool PollUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    platform::Cloud::Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

template <class T>
bool Settle(const platform::CloudTask<T>& task) {
  const bool done = PollUntil([&] { return task.IsCompleted(); });
  EXPECT_TRUE(done) << "the task did not finish within the patience";
  return done;
}

// The cause of a faulted task's only failure; "" when the task did not fault that way.
template <class T>
std::string CauseOf(const platform::CloudTask<T>& task) {
  const platform::CloudError* error = task.Error();
  if (error == nullptr || !error->isAggregate || error->failures.size() != 1) return "";
  const auto& cause = error->failures.front().innerCause;
  return cause ? cause->message : "";
}

}  // namespace cloudtest
