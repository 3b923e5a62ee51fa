#pragma once
// Calls that components ask for by name, to run once after a delay of game
// time (Component::Invoke). Due calls run in step Late, earliest deadline
// first, never in the step they were asked for in.

#include "platform/engine/FrameClock.h"
#include "platform/engine/Ref.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Component;

class DelayedCalls {
 public:
  explicit DelayedCalls(const FrameClock& clock) : clock_(clock) {}

  void Add(Component& owner, std::string name, double seconds, std::function<void()> call);
  void Cancel(const Component& owner, std::string_view name);
  void CancelAll(const Component& owner);
  bool IsPending(const Component& owner, std::string_view name) const;

  void RunDue();

 private:
  struct Call {
    std::uint64_t id;
    Ref<Component> owner;
    std::string name;
    double deadline;
    FrameStamp askedAt;
    std::function<void()> call;
    bool done;  // ran or was cancelled
  };

  void CancelWhere(const std::function<bool(const Call&)>& matches);
  bool IsDue(const Call& call) const;
  void RunOne(std::uint64_t id);
  void Prune();

  const FrameClock& clock_;
  std::vector<Call> calls_;
  std::uint64_t nextId_ = 1;
  bool running_ = false;
};

}  // namespace platform
