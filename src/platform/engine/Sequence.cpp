/*
 * Passes control between nested coroutines and records what each wait is for. Awaiting a child
 * hands it the parent's task and jumps into it; when the child ends, control jumps back to the
 * parent. The task's current handle follows the innermost coroutine, so the whole chain can be
 * resumed from one place.
 */
#include "platform/engine/Sequence.h"

#include "platform/core/Log.h"
#include "platform/engine/SequenceRunner.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

namespace platform {

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle finished) const noexcept {
  const promise_type& promise = finished.promise();
  // A child that threw takes its whole sequence down with it.
  if (!promise.continuation || promise.task == nullptr || promise.task->failed) return std::noop_coroutine();
  // If A awaits B, the end of B makes A current and resumes it. The end of A has no continuation,
  // so the no-op handle returns control to whoever called resume().
  promise.task->current = promise.continuation;
  return promise.continuation;
}

void Sequence::promise_type::unhandled_exception() const {
  std::string what = "an unknown exception";
  try {
    // Rethrown only to learn its type; nothing leaves this function.
    throw;
  } catch (const std::exception& error) {
    what = error.what();
  } catch (...) {
  }
  log::Error("A sequence threw (" + what + ") and was stopped.");
  // The flag keeps the final awaiter from going on with the parent and makes the runner finish the
  // task.
  if (task != nullptr) task->failed = true;
}

bool Sequence::ChildAwaiter::await_ready() const noexcept {
  if (!child) {
    log::Warning("co_await of an empty Sequence (already started or moved) went on at once.");
    return true;
  }
  // A finished coroutine must not be resumed, so the parent goes straight on.
  return child.done();
}

std::coroutine_handle<> Sequence::ChildAwaiter::await_suspend(Handle parent) const noexcept {
  promise_type& promise = child.promise();
  // Every depth shares the parent's task, so a wait deep inside suspends the whole sequence.
  promise.task = parent.promise().task;
  promise.continuation = parent;
  if (promise.task != nullptr) promise.task->current = child;
  return child;
}

Sequence::Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
  if (this == &other) return *this;
  // The frame held so far is destroyed first, since overwriting its handle would leak it.
  if (handle_) handle_.destroy();
  handle_ = std::exchange(other.handle_, {});
  return *this;
}

Sequence::~Sequence() {
  if (handle_) handle_.destroy();
}

// The caller now owns the frame, and this object's destructor has nothing left to destroy.
Sequence::Handle Sequence::Release() { return std::exchange(handle_, {}); }

void Sequence::Suspend(Handle at, WaitKind kind, double seconds, std::function<bool()> condition) {
  SequenceTask* task = at.promise().task;
  if (task == nullptr) {
    log::Error("A Sequence waited without being started; start it with Component::StartSequence.");
    return;
  }
  // Tested apart because std::max would let NaN through to the deadline, every ordered comparison
  // with it being false.
  if (std::isnan(seconds)) {
    log::Warning("Seconds{NaN} in a sequence counts as no wait.");
    seconds = 0.0;
  }
  if (kind == WaitKind::Until && !condition) {
    log::Warning("Until{} with an empty condition counts as met.");
    condition = [] { return true; };
  }
  task->current = at;
  task->wait = kind;
  // At clock time 10, a wait of 2 gives 12 and a wait of -1 gives 10.
  task->deadline = task->clock.time() + std::max(seconds, 0.0);
  task->condition = std::move(condition);
  task->suspendedAt = task->clock.now();
}

}  // namespace platform
