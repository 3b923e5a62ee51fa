#pragma once
// The tutorial's pointing hand, drawn once on first use: a cream glove with a
// dark outline, its index finger pointing up with the hand to the left of the
// tip (for what stands at the right edge), or down with the hand to the right
// (for what stands near the foot of the screen, mostly on the left).

#include "scenes/art/Icons.h"

#include <glm/vec2.hpp>

namespace art {

PictureRef FingerUpIcon();
PictureRef FingerDownIcon();
// Where the fingertip is in either picture, as a fraction of its size from the lower-left corner.
inline constexpr glm::vec2 kFingerUpTip{0.64f, 0.98f};
inline constexpr glm::vec2 kFingerDownTip{0.36f, 0.02f};

}  // namespace art
