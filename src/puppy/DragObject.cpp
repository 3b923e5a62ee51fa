/*
 * Turns a pixel drag into a world move on x and y, held within limits; depth stays as it was.
 */
#include "puppy/DragObject.h"

#include "data/PrefStrings.h"
#include "puppy/PuppyHome.h"

#include <algorithm>

namespace {

// Limits set the wrong way round in a scene still make a range.
float Clamp(float value, float a, float b) { return std::clamp(value, std::min(a, b), std::max(a, b)); }

}  // namespace

void DragObject::Drag(glm::vec2 deltaPos) {
  if (!allowDragging) return;
  const PuppyHome* home = PuppyHome::instance.get();
  const bool livingRoom = home != nullptr && home->ActiveActivity() == PrefStrings::SleepID;
  // Chosen again on each drag, so a value set in limitYMovement itself is overwritten; with no
  // home the normal limits apply.
  limitYMovement = livingRoom ? limitYMovementLivingRoom : limitYMovementNormal;
  glm::vec3 position = transform().position();
  // With the defaults, 10 pixels from x 4.5 ask for 5.5 and stop at 5.
  position.x = Clamp(position.x + deltaPos.x * dragSpeed, limitXMovement.x, limitXMovement.y);
  position.y = Clamp(position.y + deltaPos.y * dragSpeed, startingPos.y + limitYMovement.x, startingPos.y + limitYMovement.y);
  transform().SetPosition(position);
}
