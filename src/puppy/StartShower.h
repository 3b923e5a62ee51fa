#pragma once
// Starts the shower's water each time the shower is shown.

#include "platform/anim/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class StartShower : public platform::Component {
 public:
  static constexpr const char* kTrigger = "StartShower";

 protected:
  void Awake() override { anim = GetComponent<platform::Animator>(); }
  void OnEnable() override;

 private:
  platform::Ref<platform::Animator> anim;
};
