#pragma once
// Keeps the home's rings, happiness bar and mood faces in the palette the
// player chose, switching within a frame of the preference changing.

#include "home/HappinessBarController.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "scenes/art/CarePalette.h"
#include "scenes/art/HomeHud.h"

#include <array>
#include <optional>

class CareColours : public platform::Component {
 public:
  // Food, Sleep, Bath, Toilet, Play.
  std::array<platform::Ref<platform::Image>, art::kCareRings> rings;
  platform::Ref<platform::Image> happinessBar;
  platform::Ref<HappinessBarController> happiness;

  // Put on the home's interface, looking after its rings, happiness bar and faces.
  static CareColours& Attach(const art::HudParts& hud, HappinessBarController& happiness);

  // The palette the looks are in now; none before the first frame.
  std::optional<art::CarePalette> shown() const { return shown_; }

 protected:
  void LateUpdate() override;

 private:
  void Paint(art::CarePalette palette);

  std::optional<art::CarePalette> shown_;
};
