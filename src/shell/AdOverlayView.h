#pragma once
// Draws the local advert provider's overlay: while an advert runs, a panel over
// everything with its kind, the countdown and a close button, and the player's
// close goes back to the provider.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class AdOverlayView : public platform::Component {
 public:
  platform::Ref<platform::GameObject> panel;
  platform::Ref<platform::Text> titleText;
  platform::Ref<platform::Text> countdownText;
  platform::Ref<platform::GameObject> closeButton;
  // Filled as the advert plays, as a video's progress bar; may be absent.
  platform::Ref<platform::Image> progressBar;

  // An interstitial can be closed once it has run this long.
  static constexpr double kInterstitialCloseAfter = 1.0;

  void OnClickClose();

 protected:
  void Update() override;

 private:
  double shownFor = 0;  // seconds the current advert has been on screen
  double length = 0;    // the countdown it started with
};
