/*
 * Keeps named calls in one list and runs those whose deadline has come. RunDue first collects the
 * ids of the due calls and then looks each one up again, so a callback may add or cancel calls
 * during the pass. Finished and cancelled entries are only marked done at first; Prune erases
 * them, and during a pass it waits until the end.
 */
#include "platform/engine/DelayedCalls.h"

#include "platform/core/Log.h"
#include "platform/engine/Component.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

void DelayedCalls::Add(Component& owner, std::string name, double seconds, std::function<void()> call) {
  if (!call) {
    log::Warning("Invoke(\"" + name + "\") ignored: the call is empty.");
    return;
  }
  // std::max returns its first argument when that is NaN, so without this step the deadline would
  // be NaN too.
  if (std::isnan(seconds)) {
    log::Warning("Invoke(\"" + name + "\") got a delay of NaN; it counts as no delay.");
    seconds = 0.0;
  }
  // At time 10 a delay of 2.5 gives a deadline of 12.5, and a delay of -3 gives 10.
  const double deadline = clock_.time() + std::max(seconds, 0.0);
  calls_.push_back(Call{nextId_++, Ref<Component>(owner), std::move(name), deadline, clock_.now(), std::move(call), false});
}

void DelayedCalls::Cancel(const Component& owner, std::string_view name) {
  CancelWhere([&](const Call& call) { return call.owner.id() == owner.instanceId() && call.name == name; });
}

void DelayedCalls::CancelAll(const Component& owner) {
  CancelWhere([&](const Call& call) { return call.owner.id() == owner.instanceId(); });
}

bool DelayedCalls::IsPending(const Component& owner, std::string_view name) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& call) {
    return !call.done && call.owner.id() == owner.instanceId() && call.name == name;
  });
}

void DelayedCalls::RunDue() {
  std::vector<std::pair<double, std::uint64_t>> due;
  for (const Call& call : calls_) {
    if (IsDue(call)) due.emplace_back(call.deadline, call.id);
  }
  // Pairs sort by deadline, then by id. Ids grow with each Add, so calls with equal deadlines run
  // in the order they were asked for: (5.0, 3) before (5.0, 7).
  std::sort(due.begin(), due.end());
  running_ = true;
  for (const auto& [deadline, id] : due) RunOne(id);
  running_ = false;
  Prune();
}

void DelayedCalls::CancelWhere(const std::function<bool(const Call&)>& matches) {
  for (Call& call : calls_) {
    if (matches(call)) call.done = true;
  }
  Prune();
}

bool DelayedCalls::IsDue(const Call& call) const {
  // A call with no delay has reached its deadline at once; the stamp test is what holds it back
  // until a later step.
  return !call.done && call.askedAt < clock_.now() && clock_.Reached(call.deadline);
}

void DelayedCalls::RunOne(std::uint64_t id) {
  auto found = std::find_if(calls_.begin(), calls_.end(), [id](const Call& call) { return call.id == id; });
  if (found == calls_.end() || found->done) return;
  // Set before the call runs, so IsPending asked from inside the callback no longer counts this
  // entry. A call whose owner is gone or about to go is used up without running.
  found->done = true;
  const Component* owner = found->owner.get();
  if (owner == nullptr || owner->destroyPending()) return;
  // The call may ask for more calls, which can move the list; run it from here.
  std::function<void()> call = std::move(found->call);
  call();
}

void DelayedCalls::Prune() {
  if (running_) return;
  std::erase_if(calls_, [](const Call& call) { return call.done; });
}

}  // namespace platform
