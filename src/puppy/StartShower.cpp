/*
 * Fires the animator's trigger on each enable, using the component that Awake looked up.
 */
#include "puppy/StartShower.h"

#include "platform/core/Log.h"

void StartShower::OnEnable() {
  platform::Animator* animator = anim.get();
  if (animator == nullptr) {
    platform::log::Warning("StartShower on " + gameObject().name() + " has no Animator beside it to start.");
    return;
  }
  animator->SetTrigger(kTrigger);
}
