#pragma once
// The animation state machine of one object: named states, each with a length
// in seconds, a loop flag and an optional pose, which is called every frame
// with the state's share of its length (wrapped for a looping state, held at 1
// once a state that does not loop has ended) to set the rig. One layer, 0.
// The first state added is the default one; the animator is in it from the
// start, and again after its object is deactivated and activated.
// It advances in the Tweens phase, after every Update, with scaled game time
// times its speed; triggers set during a frame are looked at then. Playing a
// state takes effect at once.

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct AnimatorState {
  std::string name;
  float length = 1.0f;
  bool loop = false;
  std::function<void(float t)> pose;
};

struct AnimatorStateInfo {
  std::string name;
  float length = 0.0f;
  // Time in the state over its length; it runs on past 1, so 2.5 is half way
  // through a looping state's third pass.
  float normalizedTime = 0.0f;

  bool IsName(std::string_view stateName) const { return name == stateName; }
};

class Animator : public Component {
 public:
  // The name for transitions that leave any state.
  static constexpr std::string_view kAnyState = "Any State";

  // Refused, with a log line, for an empty or taken name or a length that is not positive.
  bool AddState(AnimatorState state);
  bool HasState(std::string_view name) const;
  // When `trigger` is set in `from` (or any state, for kAnyState), go to `to`.
  // Transitions from any state are looked at first, then the state's own, each in the order added.
  bool AddTransition(std::string_view from, std::string_view trigger, std::string_view to);
  // When `from`, a state that does not loop, reaches its end, go on to `to`.
  bool AddExitTransition(std::string_view from, std::string_view to);

  // With a normalised time, the state starts there (for one that does not
  // loop, past 1 means it has ended). Without one, a state already playing
  // carries on and another starts from its beginning, so asking every frame
  // for the state that plays does not freeze it. Layer -1 is the default
  // layer, 0. An unknown state or layer is refused with a log line.
  void Play(std::string_view stateName, int layer = -1, std::optional<float> normalizedTime = std::nullopt);
  // A trigger stays set until a transition takes it or it is reset.
  void SetTrigger(std::string_view trigger);
  void ResetTrigger(std::string_view trigger);

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  float speed() const { return speed_; }
  // 0 or more; others are refused with a log line.
  void SetSpeed(float speed);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Transition {
    std::string from;
    std::string trigger;
    std::string to;
  };

  void Advance(double dt);
  // The transition from the current state that a set trigger takes, if any.
  const Transition* TriggeredTransition() const;
  const std::string* ExitTarget() const;
  void Enter(std::size_t state, double seconds);
  void ApplyPose() const;
  std::optional<std::size_t> IndexOf(std::string_view name) const;
  bool CheckLayer(int layer, const char* what) const;
  std::string Where() const;

  std::vector<AnimatorState> states_;
  std::vector<Transition> transitions_;
  std::vector<Transition> exits_;
  std::vector<std::string> triggers_;  // set, in the order they were set
  std::size_t current_ = 0;
  double seconds_ = 0.0;  // in the current state
  float speed_ = 1.0f;
  bool wasDisabled_ = false;
  FrameHookToken hook_;
};

}  // namespace platform
