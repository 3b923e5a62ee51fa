#pragma once
// An asynchronous cloud operation as its caller sees it. Nothing blocks: the
// caller keeps the task and looks at it once per frame; Cloud::Poll is what
// finishes it, always on the main thread and never inside the call that
// started it. Main thread only.

#include "platform/cloud/CloudError.h"

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace platform {

template <class T>
class CloudTaskSource;

template <class T>
class CloudTask {
 public:
  using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

  // A task that was never started: it never completes.
  CloudTask() = default;

  // Finished, whether it succeeded or faulted.
  bool IsCompleted() const { return state_ && state_->done; }
  bool IsFaulted() const { return IsCompleted() && state_->error.has_value(); }
  bool IsCompletedSuccessfully() const { return IsCompleted() && !state_->error.has_value(); }

  // The value of a task that succeeded; an empty value otherwise, so a faulted
  // read can never pass for data.
  const Value& Result() const requires(!std::is_void_v<T>) {
    static const Value kEmpty{};
    return IsCompletedSuccessfully() ? state_->result : kEmpty;
  }

  // The error of a faulted task; nothing otherwise.
  const CloudError* Error() const { return IsFaulted() ? &*state_->error : nullptr; }

 private:
  friend class CloudTaskSource<T>;
  struct State {
    bool done = false;
    Value result{};
    std::optional<CloudError> error;
  };
  explicit CloudTask(std::shared_ptr<State> state) : state_(std::move(state)) {}

  std::shared_ptr<State> state_;
};

// The side that finishes a task. Only the first Complete or Fail counts.
template <class T>
class CloudTaskSource {
 public:
  using Value = typename CloudTask<T>::Value;

  CloudTaskSource() : state_(std::make_shared<typename CloudTask<T>::State>()) {}

  CloudTask<T> Task() const { return CloudTask<T>(state_); }

  void Complete(Value value = {}) {
    if (state_->done) return;
    state_->result = std::move(value);
    state_->done = true;
  }

  void Fail(CloudError error) {
    if (state_->done) return;
    state_->error = std::move(error);
    state_->done = true;
  }

 private:
  std::shared_ptr<typename CloudTask<T>::State> state_;
};

}  // namespace platform
