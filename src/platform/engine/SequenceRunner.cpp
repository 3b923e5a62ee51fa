/*
 * Owns the started sequences and resumes those whose wait is over. Start runs a sequence up to its
 * first wait, and ResumeDue picks it up in later steps. Ending takes two stages: a task is marked
 * finished, then Sweep destroys it once no pass is walking the list and the task is not running. A
 * sequence can therefore stop itself.
 */
#include "platform/engine/SequenceRunner.h"

#include "platform/core/Log.h"
#include "platform/engine/Component.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

namespace platform {

SequenceTask::SequenceTask(std::uint64_t id, Ref<Component> owner, Sequence::Handle root, const FrameClock& clock)
    : id(id), owner(owner), root(root), current(root), clock(clock) {
  // The promise keeps this task's address, so the task must stay where it is; the runner holds it
  // by unique_ptr for that.
  root.promise().task = this;
}

// A child awaited as a temporary belongs to a Sequence object inside its parent's frame, so
// destroying the root takes it along.
SequenceTask::~SequenceTask() { root.destroy(); }

SequenceRunner::~SequenceRunner() {
  // Frames may run code as they go; let them find an empty runner.
  auto tasks = std::move(tasks_);
  tasks_.clear();
}

SequenceHandle SequenceRunner::Start(Component& owner, Sequence sequence) {
  auto task = std::make_unique<SequenceTask>(nextId_++, Ref<Component>(owner), sequence.Release(), clock_);
  SequenceTask& started = *task;
  tasks_.push_back(std::move(task));
  // Copied out before Sweep, which may free the task: a sequence that never waits has already
  // ended by then.
  const SequenceHandle handle{started.id};
  Resume(started);
  Sweep();
  return handle;
}

void SequenceRunner::Stop(const Component& owner, SequenceHandle handle) {
  auto found = std::find_if(tasks_.begin(), tasks_.end(), [handle](const auto& task) { return task->id == handle.id; });
  // Ids start at 1, so an empty handle ends here, as does that of a sequence already swept.
  if (found == tasks_.end()) return;
  if ((*found)->owner.id() != owner.instanceId()) {
    log::Warning("StopSequence ignored a sequence started by another component; stop it through that component.");
    return;
  }
  (*found)->finished = true;
  Sweep();
}

void SequenceRunner::StopAll(const Component& owner) {
  for (auto& task : tasks_) {
    if (task->owner.id() == owner.instanceId()) task->finished = true;
  }
  Sweep();
}

void SequenceRunner::ResumeDue(FrameStep step) {
  // A count and not a flag, so that a nested pass would not let Sweep erase entries under the
  // outer one.
  ++passDepth_;
  // Sequences started during the pass are appended; their stamp keeps them waiting.
  for (std::size_t i = 0; i < tasks_.size(); ++i) {
    SequenceTask& task = *tasks_[i];
    // Resuming a coroutine that is not suspended is undefined, so one that is running is passed
    // over.
    if (task.finished || task.running) continue;
    const Component* owner = task.owner.get();
    // A Ref still resolves until the end of the frame, so an owner already marked for destruction
    // is tested for separately.
    if (owner == nullptr || owner->destroyPending()) {
      task.finished = true;
      continue;
    }
    if (IsDue(task, step)) Resume(task);
  }
  --passDepth_;
  Sweep();
}

void SequenceRunner::Resume(SequenceTask& task) {
  task.running = true;
  task.current.resume();
  task.running = false;
  // The end of a child only moves control to its parent; the task ends with its root. A child that
  // threw leaves the root unfinished, hence the second test.
  if (task.root.done() || task.failed) task.finished = true;
}

bool SequenceRunner::IsDue(SequenceTask& task, FrameStep step) {
  const FrameStamp now = clock_.now();
  // An EndOfFrame awaited in the Draw step of frame 5 is not due in that same step, but in the
  // Draw step of frame 6.
  if (!(task.suspendedAt < now)) return false;
  switch (task.wait) {
    case Sequence::WaitKind::NextFrame:
      // The frame test matters for a wait made before this frame's Late step: one from Update of
      // frame 7 is due in Late of frame 8.
      return step == FrameStep::Late && now.frame > task.suspendedAt.frame;
    case Sequence::WaitKind::Seconds:
      return step == FrameStep::Late && clock_.Reached(task.deadline);
    case Sequence::WaitKind::Until:
      // The condition comes last, so it is not called before a later frame.
      return step == FrameStep::Late && now.frame > task.suspendedAt.frame && ConditionHolds(task);
    case Sequence::WaitKind::EndOfFrame:
      return step == FrameStep::Draw;
  }
  return false;
}

// An exception must not get out of here: it would skip the decrement of passDepth_ in ResumeDue,
// and Sweep would do nothing from then on.
bool SequenceRunner::ConditionHolds(SequenceTask& task) {
  try {
    return task.condition();
  } catch (const std::exception& error) {
    log::Error(std::string("The condition of an Until threw (") + error.what() + "); its sequence was stopped.");
  } catch (...) {
    log::Error("The condition of an Until threw; its sequence was stopped.");
  }
  task.failed = true;
  task.finished = true;
  return false;
}

void SequenceRunner::Sweep() {
  if (passDepth_ > 0) return;
  // Stable, so the remaining sequences are still resumed in the order they were started.
  auto ended = std::stable_partition(tasks_.begin(), tasks_.end(),
                                     [](const auto& task) { return !task->finished || task->running; });
  std::vector<std::unique_ptr<SequenceTask>> doomed(std::make_move_iterator(ended), std::make_move_iterator(tasks_.end()));
  tasks_.erase(ended, tasks_.end());
  // `doomed` goes out of scope here, destroying the frames now that no list points at them.
}

}  // namespace platform
