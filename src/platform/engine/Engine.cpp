/*
 * Runs the frame: Step checks that it may run, then RunFrame moves the clock from step to step and
 * at each one calls the hooks and the members that drive components, sequences, delayed calls and
 * scenes. One pointer, shared by all engines, marks the live one; the constructor claims it if it
 * is free, and an engine that did not get it cannot step. Later steps see what earlier ones did in
 * the same frame, so reordering RunFrame changes what game code observes.
 */
#include "platform/engine/Engine.h"

#include "platform/core/Log.h"

#include <cmath>
#include <string>
#include <utility>

namespace platform {
namespace {

// Does not own the engine: set by the constructor and cleared by the same engine's destructor,
// after which a new engine can take the place.
Engine* live = nullptr;

// Both ends are tested because the enum's underlying type is int: a cast value such as -1 or 5
// would index outside the five hooks.
bool IsPhase(FramePhase phase) { return phase >= FramePhase::Input && phase <= FramePhase::Draw; }

// Clears the flag even if a callback throws, so the next Step is not refused.
struct SteppingFlag {
  explicit SteppingFlag(bool& flag) : flag(flag) { flag = true; }
  ~SteppingFlag() { flag = false; }
  bool& flag;
};

}  // namespace

Engine::Engine() {
  if (live != nullptr) {
    log::Error("A second Engine was made while one is live; the first one stays live and this one will not step. "
               "Destroy the first Engine before making another.");
    return;
  }
  live = this;
}

Engine::~Engine() {
  // Scenes go first, while the pointer is still set and the members are still alive, so teardown
  // callbacks can use Engine::Current().
  scenes_.UnloadAll();
  if (live == this) live = nullptr;
}

Engine* Engine::Current() { return live; }

void Engine::Step(double unscaledDelta) {
  if (live != this) {
    log::Error("Engine::Step refused: this engine is not the live one.");
    return;
  }
  if (stepping_) {
    log::Error("Engine::Step refused: a frame is already running. Consider Invoke or a sequence instead.");
    return;
  }
  if (!std::isfinite(unscaledDelta) || unscaledDelta < 0.0) {
    log::Warning("Engine::Step got a delta of " + std::to_string(unscaledDelta) + "; it counts as 0.");
    unscaledDelta = 0.0;
  }
  // Made only after the refusals above: in a refused nested Step its destructor would clear the
  // flag of the frame still running.
  const SteppingFlag stepping(stepping_);
  RunFrame(unscaledDelta);
}

void Engine::RunFrame(double unscaledDelta) {
  clock_.BeginFrame(unscaledDelta);
  Hooks(FramePhase::Input).Invoke(clock_.unscaledDeltaTime());

  clock_.EnterStep(FrameStep::Physics);
  while (clock_.TakeFixedStep()) Hooks(FramePhase::Physics).Invoke(clock_.fixedDeltaTime());

  clock_.EnterStep(FrameStep::Pointer);
  Hooks(FramePhase::Pointer).Invoke(clock_.unscaledDeltaTime());

  clock_.EnterStep(FrameStep::Update);
  life_.StartAndUpdate();

  clock_.EnterStep(FrameStep::Late);
  sequences_.ResumeDue(FrameStep::Late);
  calls_.RunDue();
  Hooks(FramePhase::Tweens).Invoke(clock_.deltaTime());
  life_.LateUpdate();

  clock_.EnterStep(FrameStep::Draw);
  Hooks(FramePhase::Draw).Invoke(clock_.unscaledDeltaTime());
  sequences_.ResumeDue(FrameStep::Draw);

  clock_.EnterStep(FrameStep::Cleanup);
  life_.DestroyPending();
  scenes_.LoadPending();
  clock_.EndFrame();
}

FrameHookToken Engine::AddFrameHook(FramePhase phase, std::function<void(double dt)> hook) {
  if (!IsPhase(phase)) {
    log::Error("AddFrameHook refused: " + std::to_string(static_cast<int>(phase)) + " is not a FramePhase.");
    return {};
  }
  // An empty hook gets an empty token from Subscribe, so the result tests false even though its
  // phase is filled in.
  return FrameHookToken{phase, Hooks(phase).Subscribe(std::move(hook))};
}

bool Engine::RemoveFrameHook(FrameHookToken token) {
  // A default token has id 0, which is never handed out because ids start at 1, so removing it
  // returns false.
  return IsPhase(token.phase) && Hooks(token.phase).Unsubscribe(token.token);
}

}  // namespace platform
