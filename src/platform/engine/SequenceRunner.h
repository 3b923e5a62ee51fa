#pragma once
// Keeps the running sequences and resumes each in the step its wait belongs
// to. A stopped sequence's coroutine frames are destroyed as soon as nothing
// is running through them, never while they are.

#include "platform/engine/FrameClock.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class Component;

// One started sequence: its outermost coroutine, the innermost one to resume
// next and what that one waits for.
struct SequenceTask {
  SequenceTask(std::uint64_t id, Ref<Component> owner, Sequence::Handle root, const FrameClock& clock);
  SequenceTask(const SequenceTask&) = delete;
  SequenceTask& operator=(const SequenceTask&) = delete;
  ~SequenceTask();

  std::uint64_t id;
  Ref<Component> owner;
  Sequence::Handle root;
  std::coroutine_handle<> current;
  const FrameClock& clock;

  Sequence::WaitKind wait = Sequence::WaitKind::NextFrame;
  double deadline = 0.0;
  std::function<bool()> condition;
  FrameStamp suspendedAt;

  bool running = false;
  bool finished = false;  // ended, threw or stopped: never resumed again
  bool failed = false;
};

class SequenceRunner {
 public:
  explicit SequenceRunner(const FrameClock& clock) : clock_(clock) {}
  SequenceRunner(const SequenceRunner&) = delete;
  SequenceRunner& operator=(const SequenceRunner&) = delete;
  ~SequenceRunner();

  SequenceHandle Start(Component& owner, Sequence sequence);
  void Stop(const Component& owner, SequenceHandle handle);
  void StopAll(const Component& owner);

  // Step Late: NextFrame, Seconds and Until waits. Step Draw: EndOfFrame waits.
  void ResumeDue(FrameStep step);

 private:
  void Resume(SequenceTask& task);
  bool IsDue(SequenceTask& task, FrameStep step);
  bool ConditionHolds(SequenceTask& task);
  void Sweep();

  const FrameClock& clock_;
  std::vector<std::unique_ptr<SequenceTask>> tasks_;
  std::uint64_t nextId_ = 1;
  int passDepth_ = 0;  // a pass walks tasks_ by index, so nothing is erased meanwhile
};

}  // namespace platform
