/*
 * Calls each picture builder once and drops what it returns, because the call alone leaves the
 * result where a later scene's build finds it; the sound clips are parsed first in the same way.
 */
#include "scenes/Ahead.h"

#include "scenes/art/ArIcons.h"
#include "scenes/art/Icons.h"
#include "scenes/art/Moods.h"
#include "scenes/art/ShellIcons.h"
#include "scenes/art/StoreIcons.h"
#include "scenes/art/TutorialArt.h"
#include "scenes/templates/Sound.h"

namespace scenes {

void PrepareAhead() {
  templates::LoadSoundClips();
  // The home's heads-up display, its settings fan, the store's and the tutorial's pictures, and the AR button's.
  for (auto* picture : {art::FoodBowlIcon, art::BedIcon, art::BathIcon, art::ToiletIcon, art::BallIcon, art::CoinIcon,
                        art::GemIcon, art::StarIcon, art::Disc, art::GearIcon, art::PawIcon, art::SoundOnIcon,
                        art::SoundOffIcon, art::MusicOnIcon, art::MusicOffIcon, art::LogOutIcon, art::TutorialIcon,
                        art::OptionsIcon, art::AdvertIcon, art::ShopBagIcon, art::LockIcon, art::CheckBadge,
                        art::ChosenFrame, art::ArrowLeftIcon, art::ArrowRightIcon, art::SpinnerRing, art::FingerUpIcon,
                        art::FingerDownIcon, art::CameraIcon, art::HomeIcon})
    picture();
  // The mood faces are painted per palette, and this makes the standard set. The colour-blind
  // faces wait until CareColours::Paint asks for them.
  for (auto* face : {art::LoveFace, art::HappyFace, art::SadFace}) face(art::CarePalette::Standard);
}

}  // namespace scenes
