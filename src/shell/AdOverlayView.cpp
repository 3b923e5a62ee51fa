/*
 * Polls the advert provider on each update and mirrors its overlay in the panel, texts, bar and
 * close button. shownFor and length belong to one advert and return to zero while none is shown.
 */
#include "shell/AdOverlayView.h"

#include "platform/ads/Ads.h"
#include "platform/engine/Time.h"

#include <cmath>

namespace {

// Rounds up, so 2.1 reads 3 and 0 appears only when no time is left.
std::string WholeSeconds(double seconds) { return std::to_string(static_cast<int>(std::ceil(std::max(0.0, seconds)))); }

}  // namespace

void AdOverlayView::Update() {
  const platform::AdOverlay overlay = platform::Ads::Provider().Overlay();
  if (auto* shown = panel.get(); shown != nullptr && shown->activeSelf() != overlay.shown) shown->SetActive(overlay.shown);
  if (!overlay.shown) {
    shownFor = 0;
    length = 0;
    return;
  }
  // Taken before any time is counted, as the bar's full length: with length 15 and 6 s left, the
  // fill is 0.6.
  if (shownFor == 0) length = overlay.secondsLeft;
  shownFor += platform::Time::unscaledDeltaTime();
  const bool rewarded = overlay.kind == platform::AdKind::RewardedVideo;
  if (auto* text = titleText.get()) text->SetText(rewarded ? "Rewarded Video" : "Advertisement");
  if (auto* text = countdownText.get()) {
    text->SetText(rewarded ? "Your reward in " + WholeSeconds(overlay.secondsLeft) + " s"
                           : "Back to your puppy in " + WholeSeconds(overlay.secondsLeft) + " s");
  }
  if (auto* bar = progressBar.get(); bar != nullptr && length > 0)
    bar->SetFillAmount(static_cast<float>(1.0 - overlay.secondsLeft / length));
  // A rewarded video is closable from its first update.
  const bool closable = rewarded || shownFor >= kInterstitialCloseAfter;
  if (auto* button = closeButton.get(); button != nullptr && button->activeSelf() != closable) {
    button->SetActive(closable);
  }
}

void AdOverlayView::OnClickClose() { platform::Ads::Provider().Close(); }
