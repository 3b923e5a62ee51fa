#pragma once
// The pictures of the settings fan and the advert buttons, drawn once on first
// use and shared: the gear, a paw for changing the puppy, the sound and music
// switches in both states, the way out, the tutorial's question mark, the
// options' sliders and the advert's play sign.

#include "scenes/art/Icons.h"

namespace art {

PictureRef GearIcon();
PictureRef PawIcon();
PictureRef SoundOnIcon();
PictureRef SoundOffIcon();
PictureRef MusicOnIcon();
PictureRef MusicOffIcon();
PictureRef LogOutIcon();
PictureRef TutorialIcon();
PictureRef OptionsIcon();
PictureRef AdvertIcon();

}  // namespace art
