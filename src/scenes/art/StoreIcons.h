#pragma once
// The store's and the item panels' own interface pictures, drawn once on
// first use: the shopping bag, the padlock of a locked item, the badge of the
// item in use, the frame of a chosen item, and the page arrows.

#include "scenes/art/Icons.h"

namespace art {

PictureRef ShopBagIcon();
PictureRef LockIcon();
PictureRef CheckBadge();
// A rounded green frame with a cream inside: behind a chosen item's picture.
PictureRef ChosenFrame();
PictureRef ArrowLeftIcon();
PictureRef ArrowRightIcon();
// A ring with a gap, for the store's spinner while pictures come in.
PictureRef SpinnerRing();

}  // namespace art
