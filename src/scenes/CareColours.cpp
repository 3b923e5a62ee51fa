/*
 * Recolours the home's care display when the wanted palette differs from the one last painted.
 * Attach only fills in the references; the first LateUpdate does the first painting, since an
 * empty shown_ equals no palette.
 */
#include "scenes/CareColours.h"

#include "scenes/art/Moods.h"
#include "shell/DisplaySettings.h"

CareColours& CareColours::Attach(const art::HudParts& hud, HappinessBarController& happiness) {
  auto& colours = hud.happiness->AddComponent<CareColours>();
  for (std::size_t k = 0; k < colours.rings.size(); ++k) colours.rings[k] = hud.activities[k].ring;
  colours.happinessBar = hud.happinessBar;
  colours.happiness = happiness;
  return colours;
}

void CareColours::LateUpdate() {
  const art::CarePalette wanted =
      DisplaySettings::ColourBlindPalette() ? art::CarePalette::ColourBlind : art::CarePalette::Standard;
  if (shown_ != wanted) Paint(wanted);
}

void CareColours::Paint(art::CarePalette palette) {
  for (std::size_t k = 0; k < rings.size(); ++k) {
    if (platform::Image* ring = rings[k].get()) ring->SetColor(art::RingColour(k, palette));
  }
  if (platform::Image* bar = happinessBar.get()) bar->SetColor(art::HappinessColour(palette));
  // The happiness bar picks the face for its level every frame, so new faces show from the next one.
  if (HappinessBarController* mood = happiness.get()) {
    mood->loveEmot = art::LoveFace(palette);
    mood->happyEmot = art::HappyFace(palette);
    mood->sadEmot = art::SadFace(palette);
    mood->ChangeIcon(mood->Happiness());
  }
  // Recorded even when some of the widgets are gone, so a missing one does not cause a repaint
  // every frame.
  shown_ = palette;
}
