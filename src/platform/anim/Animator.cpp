/*
 * Runs a one-layer state machine over named, timed states. States are added first, then the
 * transitions between them, and the first state added is the default. SetTrigger only queues a
 * name; while the component is enabled, a frame hook calls Advance, which takes a triggered
 * transition, moves the clock, follows an exit transition if the state has ended, and applies the
 * pose. Play jumps straight to a state, but its pose also waits for the next Advance.
 */
#include "platform/anim/Animator.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

bool Animator::AddState(AnimatorState state) {
  // Transitions find their states by name, so a duplicate could never be reached, and the Any
  // State name is reserved as the wildcard source.
  if (state.name.empty() || state.name == kAnyState || HasState(state.name)) {
    log::Warning("Animator::AddState refused the state '" + state.name + "' on " + Where() +
                 ": state names are unique, not empty and not \"Any State\".");
    return false;
  }
  // The length is a divisor in ApplyPose and GetCurrentAnimatorStateInfo, so zero must not get in.
  if (!(std::isfinite(state.length) && state.length > 0.0f)) {
    log::Warning("Animator::AddState refused the state '" + state.name + "' on " + Where() + ": a length of " +
                 std::to_string(state.length) + " seconds is not positive.");
    return false;
  }
  states_.push_back(std::move(state));
  return true;
}

bool Animator::HasState(std::string_view name) const { return IndexOf(name).has_value(); }

bool Animator::AddTransition(std::string_view from, std::string_view trigger, std::string_view to) {
  if ((from != kAnyState && !HasState(from)) || !HasState(to) || trigger.empty()) {
    log::Warning("Animator::AddTransition refused '" + std::string(from) + "' --" + std::string(trigger) + "--> '" +
                 std::string(to) + "' on " + Where() + ": both states must be added first, and the trigger named.");
    return false;
  }
  transitions_.push_back(Transition{std::string(from), std::string(trigger), std::string(to)});
  return true;
}

bool Animator::AddExitTransition(std::string_view from, std::string_view to) {
  const std::optional<std::size_t> source = IndexOf(from);
  // Advance looks for an exit only in states that don't loop, so an exit from a looping one would
  // never be taken.
  if (!source || !HasState(to) || states_[*source].loop) {
    log::Warning("Animator::AddExitTransition refused '" + std::string(from) + "' --> '" + std::string(to) + "' on " +
                 Where() + ": both states must be added first, and a looping state never ends.");
    return false;
  }
  exits_.push_back(Transition{std::string(from), {}, std::string(to)});
  return true;
}

void Animator::Play(std::string_view stateName, int layer, std::optional<float> normalizedTime) {
  if (!CheckLayer(layer == -1 ? 0 : layer, "Play")) return;
  const std::optional<std::size_t> state = IndexOf(stateName);
  if (!state) {
    log::Warning("Animator::Play: " + Where() + " has no state '" + std::string(stateName) + "'; nothing changes.");
    return;
  }
  if (normalizedTime && !(std::isfinite(*normalizedTime) && *normalizedTime >= 0.0f)) {
    log::Warning("Animator::Play refused a normalised time of " + std::to_string(*normalizedTime) + " for '" +
                 std::string(stateName) + "' on " + Where() + ".");
    return;
  }
  // Without a time, playing the current state lets it run on. An explicit time restarts it even
  // then: 0.25 in a 2 s state sets the clock to 0.5 s.
  if (!normalizedTime) {
    if (*state != current_) Enter(*state, 0.0);
    return;
  }
  Enter(*state, static_cast<double>(*normalizedTime) * states_[*state].length);
}

void Animator::SetTrigger(std::string_view trigger) {
  const bool used = std::any_of(transitions_.begin(), transitions_.end(),
                                [&](const Transition& transition) { return transition.trigger == trigger; });
  if (!used) {
    log::Warning("Animator::SetTrigger: no transition on " + Where() + " takes the trigger '" + std::string(trigger) +
                 "'; it is ignored.");
    return;
  }
  // A trigger set twice before it is taken counts once.
  if (std::find(triggers_.begin(), triggers_.end(), trigger) == triggers_.end()) triggers_.emplace_back(trigger);
}

void Animator::ResetTrigger(std::string_view trigger) { std::erase(triggers_, trigger); }

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (!CheckLayer(layer, "GetCurrentAnimatorStateInfo") || states_.empty()) return {};
  const AnimatorState& state = states_[current_];
  // The normalised time isn't wrapped or capped: 3 s into a 2 s state reads 1.5, whether it loops
  // or not.
  return AnimatorStateInfo{state.name, state.length, static_cast<float>(seconds_ / state.length)};
}

void Animator::SetSpeed(float speed) {
  if (!(std::isfinite(speed) && speed >= 0.0f)) {
    log::Warning("Animator::SetSpeed refused " + std::to_string(speed) + " on " + Where() + ": speeds are 0 or more.");
    return;
  }
  speed_ = speed;
}

void Animator::OnEnable() {
  // Coming back from inactive starts over from the default state, with no trigger left over from before.
  if (wasDisabled_) {
    current_ = 0;
    seconds_ = 0.0;
    triggers_.clear();
  }
  if (Engine* engine = Engine::Current())
    hook_ = engine->AddFrameHook(FramePhase::Tweens, [this](double dt) { Advance(dt); });
}

void Animator::OnDisable() {
  wasDisabled_ = true;
  if (Engine* engine = Engine::Current()) engine->RemoveFrameHook(hook_);
  hook_ = {};
}

void Animator::Advance(double dt) {
  if (states_.empty()) return;
  // At most one triggered transition is taken per frame. A trigger that the current state has no
  // use for stays queued until some state takes it or ResetTrigger removes it.
  if (const Transition* transition = TriggeredTransition()) {
    const std::string to = transition->to;
    std::erase(triggers_, transition->trigger);
    Enter(*IndexOf(to), 0.0);
  }
  // A state just entered by a trigger gets the whole frame's time. At speed 0 the clock stands
  // still, yet triggers are still followed.
  seconds_ += dt * static_cast<double>(speed_);
  const double length = states_[current_].length;
  if (!states_[current_].loop && seconds_ >= length) {
    // What is left of the frame is spent in the next state.
    if (const std::string* to = ExitTarget()) Enter(*IndexOf(*to), seconds_ - length);
  }
  ApplyPose();
}

const Animator::Transition* Animator::TriggeredTransition() const {
  auto taken = [this](const Transition& transition) {
    return std::find(triggers_.begin(), triggers_.end(), transition.trigger) != triggers_.end();
  };
  // Any State transitions win over those of the current state, and within each group the one added
  // first wins. An Any State transition may also lead back into the current state and restart it.
  for (const Transition& transition : transitions_) {
    if (transition.from == kAnyState && taken(transition)) return &transition;
  }
  for (const Transition& transition : transitions_) {
    if (transition.from == states_[current_].name && taken(transition)) return &transition;
  }
  return nullptr;
}

const std::string* Animator::ExitTarget() const {
  for (const Transition& exit : exits_) {
    if (exit.from == states_[current_].name) return &exit.to;
  }
  return nullptr;
}

void Animator::Enter(std::size_t state, double seconds) {
  current_ = state;
  seconds_ = seconds;
}

void Animator::ApplyPose() const {
  const AnimatorState& state = states_[current_];
  if (!state.pose) return;
  const double share = seconds_ / state.length;
  // A looping pose wraps and a single-run pose holds its end: 2.5 s into a 2 s state gives 0.25
  // when looping and 1 otherwise.
  state.pose(static_cast<float>(state.loop ? share - std::floor(share) : std::min(share, 1.0)));
}

std::optional<std::size_t> Animator::IndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name == name) return i;
  }
  return std::nullopt;
}

bool Animator::CheckLayer(int layer, const char* what) const {
  if (layer == 0) return true;
  log::Warning(std::string("Animator::") + what + ": " + Where() + " has layer 0 only, not " + std::to_string(layer) +
               ".");
  return false;
}

std::string Animator::Where() const { return "the animator of '" + gameObject().name() + "'"; }

}  // namespace platform
