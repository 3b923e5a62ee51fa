/*
 * Keeps the live tweens and moves them along once a frame. A tween waits out its delay, reads its
 * start value, then gets an eased share of the way each frame until its loops are used up, when it
 * comes to rest and its callbacks run. Ending only sets a flag: entries are erased at the close of
 * OnFrame, so indices and references stay good while callbacks add or kill tweens.
 */
#include "platform/tween/TweenRunner.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/EngineBound.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {
namespace {

EngineBound<TweenRunner> runners{FramePhase::Tweens};

// Deadlines count as met this close, like the engine's own waits.
constexpr double kTolerance = 1e-6;

// Where a finished tween rests: a yoyo that ran an even number of loops is back at its start.
float FinalShare(const TweenRecord& record) {
  // Two yoyo loops go out and back and rest at 0, three rest at 1. An endless tween (-1) that is
  // killed with completing also rests at 1, as -1 % 2 is not 0.
  return record.loopType == LoopType::Yoyo && record.loops % 2 == 0 ? 0.0f : 1.0f;
}

}  // namespace

void TweenRecord::SetTarget(Object& object) {
  target = Ref<Object>(object);
  targeted = true;
  // Cleared first, so a tween tied to a new object does not keep the owner of its old one.
  owner = nullptr;
  placeTarget = dynamic_cast<Transform*>(&object) != nullptr || dynamic_cast<RectTransform*>(&object) != nullptr;
  if (auto* gameObject = dynamic_cast<GameObject*>(&object)) owner = Ref<GameObject>(gameObject);
  if (auto* component = dynamic_cast<Component*>(&object)) owner = Ref<GameObject>(component->gameObject());
  if (auto* transform = dynamic_cast<Transform*>(&object)) owner = Ref<GameObject>(transform->gameObject());
}

TweenRunner* TweenRunner::Get() { return runners.Get(); }

TweenRunner* TweenRunner::Find() { return runners.Find(); }

TweenHandle TweenRunner::Add(TweenRecord record) {
  const std::uint64_t id = nextId_++;
  entries_.push_back(std::make_unique<Entry>(Entry{id, std::move(record)}));
  return TweenHandle(id);
}

TweenRecord* TweenRunner::Running(std::uint64_t id) {
  for (const auto& entry : entries_) {
    if (entry->id == id && !entry->ended && !TargetGone(*entry)) return &entry->record;
  }
  return nullptr;
}

void TweenRunner::Kill(std::uint64_t id, bool complete) {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& entry = *entries_[i];
    if (entry.id != id || entry.ended) continue;
    if (complete && !TargetGone(entry)) {
      Complete(entry);
    } else {
      entry.ended = true;
    }
    return;
  }
}

int TweenRunner::KillTarget(const Object& target, bool complete) {
  int killed = 0;
  // By index and count: completing one runs callbacks, which may add tweens.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& entry = *entries_[i];
    if (entry.ended || TargetGone(entry) || !Matches(entry, target)) continue;
    ++killed;
    if (complete) {
      Complete(entry);
    } else {
      entry.ended = true;
    }
  }
  return killed;
}

bool TweenRunner::HasTweens(const Object& target) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const auto& entry) {
    return !entry->ended && !TargetGone(*entry) && Matches(*entry, target);
  });
}

void TweenRunner::OnFrame(double dt) {
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) Advance(*entries_[i], dt);
  std::erase_if(entries_, [](const auto& entry) { return entry->ended || TargetGone(*entry); });
}

bool TweenRunner::Matches(const Entry& entry, const Object& target) {
  const TweenRecord& record = entry.record;
  if (record.targeted && record.target.id() == target.instanceId()) return true;
  if (dynamic_cast<const GameObject*>(&target) != nullptr) return record.owner.id() == target.instanceId();
  const GameObject* owner = nullptr;
  if (const auto* transform = dynamic_cast<const Transform*>(&target)) owner = &transform->gameObject();
  if (const auto* rect = dynamic_cast<const RectTransform*>(&target)) owner = &rect->gameObject();
  // Tweens on the object's other components have placeTarget false and are left alone here.
  return owner != nullptr && record.placeTarget && record.owner.id() == owner->instanceId();
}

void TweenRunner::Advance(Entry& entry, double dt) {
  if (entry.ended || TargetGone(entry)) return;
  const TweenRecord& record = entry.record;
  entry.elapsed += dt;
  if (entry.elapsed < record.delay - kTolerance) return;
  if (!entry.started) Start(entry);
  // The tolerance may start a tween a hair early; without the clamp run would be negative and the
  // loop number -1.
  const double run = std::max(0.0, entry.elapsed - record.delay);
  const bool forever = record.loops < 0;
  // A zero duration completes at once, even with endless loops, which also keeps the divisions
  // below from dividing by zero.
  if (record.duration <= 0.0 || (!forever && run >= record.duration * record.loops - kTolerance)) {
    Complete(entry);
    return;
  }
  // With a duration of 2 and a run of 3.5 this is loop 1 at share 0.75; a yoyo turns that into
  // 0.25. The flip comes before the ease, so the way back retraces the same curve.
  const double loop = std::floor(run / record.duration);
  float share = static_cast<float>((run - loop * record.duration) / record.duration);
  if (record.loopType == LoopType::Yoyo && static_cast<long long>(loop) % 2 == 1) share = 1.0f - share;
  record.apply(EaseValue(record.ease, share));
}

void TweenRunner::Start(Entry& entry) {
  entry.started = true;
  if (entry.record.begin) entry.record.begin();
}

void TweenRunner::Complete(Entry& entry) {
  // A tween completed during its delay has not read its start value yet, so that happens now.
  if (!entry.started) Start(entry);
  // Kill passes over ended entries, so a callback that kills its own tween cannot complete it
  // twice.
  entry.ended = true;
  entry.record.apply(FinalShare(entry.record));
  // The callbacks may add or kill tweens, which may move this entry's record; they are taken out first.
  for (const auto& callback : std::exchange(entry.record.onComplete, {})) callback();
}

}  // namespace platform
