#pragma once
// Marks a widget that keeps the interface behind it from the pointer but lets
// taps and flicks through to the world: a screen-wide blocker that must not
// stop the player from tapping the puppy or throwing its toy.

#include "platform/engine/Component.h"

namespace platform {

class LetsTapsThrough : public Component {};

}  // namespace platform
