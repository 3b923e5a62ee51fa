#pragma once
// The AR view's button pictures: a camera for the photo and a house for the way home.

#include "scenes/art/Icons.h"

namespace art {

PictureRef CameraIcon();
PictureRef HomeIcon();

}  // namespace art
