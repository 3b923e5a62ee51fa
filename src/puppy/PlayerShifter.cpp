#include "puppy/PlayerShifter.h"

#include "data/PrefStrings.h"
#include "home/ActivityProgressController.h"
#include "home/GameController.h"
#include "platform/core/Log.h"
#include "puppy/PlayerController.h"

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
  puppy->playerShifter = this;
  const GameController* home = GameController::instance.get();
  const ActivityProgressController* current = home != nullptr ? home->currentActivityProgressController.get() : nullptr;
  if (current == nullptr || current->ShownFill() < PrefStrings::MaxProgressFillAmount) return;
  UpdatePosition(puppy->transform(), Get::Out);
}
