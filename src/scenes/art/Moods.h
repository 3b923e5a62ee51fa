#pragma once
// The three faces of the happiness icon, drawn to be told apart at a glance:
// a heart with a face for love, a smiling face, a sad face with a tear.

#include "platform/web/Picture.h"
#include "scenes/art/CarePalette.h"

#include <memory>

namespace art {

std::shared_ptr<const platform::Picture> LoveFace(CarePalette palette = CarePalette::Standard);
std::shared_ptr<const platform::Picture> HappyFace(CarePalette palette = CarePalette::Standard);
std::shared_ptr<const platform::Picture> SadFace(CarePalette palette = CarePalette::Standard);

}  // namespace art
