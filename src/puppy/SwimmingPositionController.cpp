/*
 * Passes the positions of both lane ends to the current puppy on each enable; without a puppy it
 * does nothing.
 */
#include "puppy/SwimmingPositionController.h"

#include "platform/core/Log.h"
#include "puppy/PlayerController.h"

void SwimmingPositionController::OnEnable() {
  playerController = PlayerController::instance;
  PlayerController* puppy = playerController.get();
  if (puppy == nullptr) return;
  const platform::Transform* left = swimmingLeftPosition.get();
  const platform::Transform* right = swimmingRightPosition.get();
  // Both ends are checked before the call, so the puppy cannot receive half a lane.
  if (left == nullptr || right == nullptr) {
    platform::log::Warning("SwimmingPositionController on " + gameObject().name() +
                           " needs both lane ends; the puppy keeps its old lane.");
    return;
  }
  puppy->ChangeSwimmingPosition(left->position(), right->position());
}
