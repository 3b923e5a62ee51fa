#pragma once
// What the AR view puts into the room: the puppies (each breed's model at the
// size the AR placement expects, a body to touch and a soft shadow under its
// feet), the marker of the spot it goes to, and the look of a found plane.

#include "platform/engine/Template.h"

#include <string>

namespace art {

// The AR placement shrinks what it makes to a hundredth, as models made in
// centimetres are; ours are made that much larger, so a puppy stands about a
// third of a metre tall on a real floor.
platform::Template ArPuppy(std::string breed);
platform::Template ArMarker();
platform::Template ArPlanePiece();

}  // namespace art
