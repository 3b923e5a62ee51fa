#pragma once
// The home's interface pictures, drawn once on first use and shared: the five
// activities, the two currencies and the level star.

#include "platform/web/Picture.h"

#include <memory>

namespace art {

using PictureRef = std::shared_ptr<const platform::Picture>;

PictureRef FoodBowlIcon();
PictureRef BedIcon();
PictureRef BathIcon();
PictureRef ToiletIcon();
PictureRef BallIcon();
PictureRef CoinIcon();
PictureRef GemIcon();
PictureRef StarIcon();
// A white disc to tint: round button faces.
PictureRef Disc();

}  // namespace art
