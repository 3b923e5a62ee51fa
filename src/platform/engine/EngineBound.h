#pragma once
// State that lives exactly as long as the live engine: it is made on first use
// and owned by a frame hook of that engine, so it goes with the engine's
// teardown. A test that makes a fresh engine therefore starts from fresh state,
// even when the new engine sits at the old one's address. A State with
// OnFrame(double dt) is also stepped by that hook in the given phase.

#include "platform/engine/Engine.h"

#include <memory>

namespace platform {

template <class State>
class EngineBound {
 public:
  explicit EngineBound(FramePhase phase) : phase_(phase) {}

  // The live engine's state, or nullptr when it has none yet.
  State* Find() const { return state_.lock().get(); }

  // The live engine's state, made on first use; nullptr with no live engine.
  State* Get() {
    if (State* existing = Find()) return existing;
    Engine* engine = Engine::Current();
    if (engine == nullptr) return nullptr;
    auto made = std::make_shared<State>();
    engine->AddFrameHook(phase_, [made](double dt) {
      if constexpr (requires { made->OnFrame(dt); }) made->OnFrame(dt);
    });
    state_ = made;
    return made.get();
  }

 private:
  FramePhase phase_;
  std::weak_ptr<State> state_;
};

}  // namespace platform
