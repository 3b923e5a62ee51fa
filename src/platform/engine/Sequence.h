#pragma once
// Timed sequences: C++20 coroutines that a component starts with
// StartSequence. Inside one:
//   co_await NextFrame{};        resumes in the next frame, after Update
//   co_await Seconds{2.0};       after that much game time (scaled)
//   co_await Until{condition};   in the first later frame where it holds
//   co_await EndOfFrame{};       after this frame is drawn
//   co_await OtherSequence();    runs the other one to its end first
// A sequence never resumes in the frame step that suspended it. One that throws
// is logged and stopped.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace platform {

struct SequenceTask;

class Sequence {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle finished) const noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    SequenceTask* task = nullptr;
    std::coroutine_handle<> continuation;

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() const;
  };

  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept;
    std::coroutine_handle<> await_suspend(Handle parent) const noexcept;
    void await_resume() const noexcept {}
  };

  Sequence() = default;
  Sequence(Sequence&& other) noexcept;
  Sequence& operator=(Sequence&& other) noexcept;
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence();

  // Whether it still holds a coroutine (a started or moved-from one does not).
  explicit operator bool() const { return static_cast<bool>(handle_); }
  ChildAwaiter operator co_await() const noexcept { return ChildAwaiter{handle_}; }

 private:
  friend class SequenceRunner;
  friend struct SequenceTask;
  friend struct NextFrame;
  friend struct Seconds;
  friend struct Until;
  friend struct EndOfFrame;

  enum class WaitKind { NextFrame, Seconds, Until, EndOfFrame };
  static void Suspend(Handle at, WaitKind kind, double seconds = 0.0, std::function<bool()> condition = {});

  explicit Sequence(Handle handle) : handle_(handle) {}
  Handle Release();

  Handle handle_;
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle at) const { Sequence::Suspend(at, Sequence::WaitKind::NextFrame); }
  void await_resume() const noexcept {}
};

struct Seconds {
  template <class Number>
    requires std::is_arithmetic_v<Number>
  constexpr Seconds(Number value) : seconds(static_cast<double>(value)) {}

  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle at) const { Sequence::Suspend(at, Sequence::WaitKind::Seconds, seconds); }
  void await_resume() const noexcept {}

  double seconds;
};

// g++ 12 may destroy a temporary closure in a co_await expression twice, so a
// condition written in place may capture only pointers and references
// ([this], [&flag]). A closure that owns something (a shared_ptr, a string)
// must be a named variable, passed as it is.
struct Until {
  template <class Condition>
    requires std::is_lvalue_reference_v<Condition> ||
             std::is_trivially_destructible_v<std::remove_cvref_t<Condition>>
  Until(Condition&& met) : condition(std::forward<Condition>(met)) {}
  Until() = default;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle at) { Sequence::Suspend(at, Sequence::WaitKind::Until, 0.0, std::move(condition)); }
  void await_resume() const noexcept {}

  std::function<bool()> condition;
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle at) const { Sequence::Suspend(at, Sequence::WaitKind::EndOfFrame); }
  void await_resume() const noexcept {}
};

// Names a started sequence, for StopSequence.
struct SequenceHandle {
  std::uint64_t id = 0;

  explicit operator bool() const { return id != 0; }
  bool operator==(const SequenceHandle&) const = default;
};

}  // namespace platform
