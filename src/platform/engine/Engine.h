#pragma once
// The engine: it owns the scenes, the id slots, the clock, the sequences, the
// delayed calls and the frame hooks, and runs one frame per Step:
//   1 Input     time advances, then the Input hooks
//   2 Physics   the Physics hooks, once per fixed step of fixedDeltaTime
//   3 Pointer   the Pointer hooks
//   4 Update    Start of components not yet started, then Update, in creation order
//   5 Late      sequences resume, due delayed calls run, the Tweens hooks, then LateUpdate
//   6 Draw      the Draw hooks, then EndOfFrame waits resume
//   7 Cleanup   pending destroys, then a pending scene load
// Components made during a frame get Start and Update from the next frame on.
// One engine is live at a time (Engine::Current()); destroying it ends every
// object with OnDisable and OnDestroy.

#include "platform/engine/DelayedCalls.h"
#include "platform/engine/Event.h"
#include "platform/engine/FrameClock.h"
#include "platform/engine/LifeCycle.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SequenceRunner.h"
#include "platform/engine/SlotTable.h"

#include <array>
#include <cstddef>
#include <functional>

namespace platform {

// Where a hook runs in the frame. Physics hooks get the fixed delta, Tweens
// hooks the scaled delta, the others the unscaled delta.
enum class FramePhase { Input, Physics, Pointer, Tweens, Draw };

struct FrameHookToken {
  FramePhase phase = FramePhase::Input;
  EventToken token;

  explicit operator bool() const { return static_cast<bool>(token); }
};

class Engine {
 public:
  Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  // The live engine, or nullptr.
  static Engine* Current();

  // Runs one frame. A negative or non-finite delta counts as 0 (with a log
  // line); a Step from inside a frame, or on an engine that is not the live
  // one, is refused.
  void Step(double unscaledDelta);

  // Hooks run in the order they were added; one may add or remove hooks while it runs.
  FrameHookToken AddFrameHook(FramePhase phase, std::function<void(double dt)> hook);
  bool RemoveFrameHook(FrameHookToken token);

  // How many components the frame's Start, Update and LateUpdate passes walk:
  // the live ones that still want the call, however many objects exist.
  struct Ticking {
    std::size_t starting = 0;
    std::size_t updating = 0;
    std::size_t lateUpdating = 0;
  };
  Ticking ticking() const {
    return {life_.startingCount(), life_.updatingCount(), life_.lateUpdatingCount()};
  }

  SceneManager& scenes() { return scenes_; }
  FrameClock& clock() { return clock_; }
  const FrameClock& clock() const { return clock_; }

 private:
  friend class BuildScope;
  friend class Component;
  friend class GameObject;
  friend class LifeCycle;
  friend class Object;
  friend class Scene;
  friend class SceneManager;
  friend class Transform;

  Event<double>& Hooks(FramePhase phase) { return hooks_[static_cast<std::size_t>(phase)]; }
  void RunFrame(double unscaledDelta);

  SlotTable slots_;
  FrameClock clock_;
  SequenceRunner sequences_{clock_};
  DelayedCalls calls_{clock_};
  LifeCycle life_{*this};
  std::array<Event<double>, 5> hooks_;
  SceneManager scenes_{*this};
  bool stepping_ = false;
};

}  // namespace platform
