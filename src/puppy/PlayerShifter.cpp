/*
 * Places the puppy inside or beside an activity object, copying position and rotation from one of
 * two reference transforms. On enable it registers itself with the puppy, then checks the open
 * activity's bar.
 */
#include "puppy/PlayerShifter.h"

#include "data/PrefStrings.h"
#include "platform/core/Log.h"
#include "puppy/ActivityBar.h"
#include "puppy/PlayerController.h"
#include "puppy/PuppyHome.h"

void PlayerShifter::UpdatePosition(platform::Transform& transform, Get get) const {
  const platform::Transform* place = (get == Get::In ? getInPosition : getOutPosition).get();
  if (place == nullptr) {
    platform::log::Warning("PlayerShifter on " + gameObject().name() + " has no " + (get == Get::In ? "in" : "out") +
                           " place; give it both places.");
    return;
  }
  transform.SetPosition(place->position());
  transform.SetRotation(place->rotation());
}

void PlayerShifter::OnEnable() {
  PlayerController* puppy = PlayerController::instance.get();
  if (puppy == nullptr) return;
  // Registered before the bar is looked at, so the puppy gets its shifter even when no activity is
  // open.
  puppy->playerShifter = this;
  const PuppyHome* home = PuppyHome::instance.get();
  const ActivityBar* current = home != nullptr ? home->CurrentActivity() : nullptr;
  if (current == nullptr || current->ShownFill() < PrefStrings::MaxProgressFillAmount) return;
  UpdatePosition(puppy->transform(), Get::Out);
}
