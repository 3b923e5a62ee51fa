#pragma once
// The home's settings: a gear under the level badge that fans out, in a row to
// its right, the buttons to change the puppy, switch the sound and the music,
// log out, see the tutorial again and open the Options panel.

#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "shell/UISettingsController.h"
#include "sound/AudioController.h"

class TutorialController;

namespace templates {

struct SettingsFanParts {
  UISettingsController* fan = nullptr;
  platform::Button* gear = nullptr;
};

// Among the interface's pieces right after `after`, so the panels that open over the home cover it.
SettingsFanParts SettingsFan(platform::Scene& scene, platform::Transform& after, AudioController& sound,
                             TutorialController& tutorial);

// Signs the player out, their record saved first, and opens the sign-in screen.
void LogOut();

// How far from the screen's left edge the open fan's row reaches, in canvas units.
float SettingsFanOpenRight();

}  // namespace templates
