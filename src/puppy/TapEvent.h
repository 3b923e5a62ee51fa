#pragma once
// A tap at a screen point: x and y in pixels from the lower left, z always 0.

#include "platform/engine/Event.h"

#include <glm/vec3.hpp>

using TapEvent = platform::Event<glm::vec3>;
