/*
 * Turns each parameterless call into a PlayAll with a fixed state name and start time. Nothing is
 * remembered between calls, so they can come in any order.
 */
#pragma once
// One state on four puppy models at once, for binding to buttons.

#include "platform/anim/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <string_view>

class ButtonClick : public platform::Component {
 public:
  platform::Ref<platform::Animator> anim;
  platform::Ref<platform::Animator> anim2;
  platform::Ref<platform::Animator> anim3;
  platform::Ref<platform::Animator> anim4;

  void Run() { PlayAll("Run", kPastTheEnd); }
  void Idle() { PlayAll("Idle", 0.0f); }
  void Sit() { PlayAll("Sit", kPastTheEnd); }
  void Walk() { PlayAll("Walk", kPastTheEnd); }
  void Eat() { PlayAll("Eat", kPastTheEnd); }
  void Sleep() { PlayAll("Sleep", kPastTheEnd); }
  void Barking() { PlayAll("Barking", kPastTheEnd); }
  void Play() { PlayAll("Play", kPastTheEnd); }
  void Jump() { PlayAll("Jump", kPastTheEnd); }

 private:
  // Normalized time counts in clip lengths, so this asks for a start three lengths in; Idle alone
  // starts at 0.
  static constexpr float kPastTheEnd = 3.0f;

  void PlayAll(std::string_view state, float normalizedTime) const;
};
