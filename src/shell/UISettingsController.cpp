/*
 * Slides a group of buttons between their layout places and the settings button. Awake records the
 * places and folds the buttons at once, Show and Hide start the moves through MoveTo, and a
 * delayed call folds an open fan.
 */
#include "shell/UISettingsController.h"

#include "platform/tween/Tween.h"

namespace {

constexpr const char* kHide = "Hide";

// A button that is not set gives (0, 0), which goes unused, as MoveTo skips that button too.
glm::vec2 PositionOf(const UISettingsController::RectRef& button) {
  const platform::RectTransform* rect = button.get();
  return rect != nullptr ? rect->anchoredPosition() : glm::vec2(0.0f);
}

}  // namespace

void UISettingsController::Awake() {
  instance = *this;
  petChangeButtonPos = PositionOf(petChangeButtonRect);
  soundButtonPos = PositionOf(soundButtonRect);
  musicButtonPos = PositionOf(musicButtonRect);
  logoutButtonPos = PositionOf(logoutRect);
  tutorialButtonPos = PositionOf(tutorialRect);
  optionsButtonPos = PositionOf(optionsRect);
  for (const RectRef* button : {&petChangeButtonRect, &soundButtonRect, &musicButtonRect, &logoutRect, &tutorialRect,
                                &optionsRect}) {
    // Must follow the reads above, or the folded position would be recorded as the button's place.
    if (platform::RectTransform* rect = button->get()) rect->SetAnchoredPosition(Folded());
  }
}

void UISettingsController::OnDestroy() {
  // Clears the shared reference only if it is still this one, so a newer fan that took it over
  // keeps it.
  if (instance.get() == this) instance = nullptr;
}

glm::vec2 UISettingsController::Folded() const { return PositionOf(settingButtonRect); }

void UISettingsController::ShowSettings() {
  // Without this, opening at 0 seconds, closing at 3 and reopening at 5 would let the first timer
  // fold the fan at 10 instead of 15.
  CancelInvoke(kHide);
  if (settingsShown)
    Hide();
  else
    Show();
}

void UISettingsController::Show() {
  settingsShown = true;
  MoveTo(petChangeButtonRect, petChangeButtonPos);
  MoveTo(soundButtonRect, soundButtonPos);
  MoveTo(musicButtonRect, musicButtonPos);
  MoveTo(logoutRect, logoutButtonPos);
  MoveTo(tutorialRect, tutorialButtonPos);
  MoveTo(optionsRect, optionsButtonPos);
  const platform::Ref<UISettingsController> self(*this);
  Invoke(kHide, delay, [self] {
    if (UISettingsController* fan = self.get()) fan->Hide();
  });
}

void UISettingsController::Hide() {
  settingsShown = false;
  const glm::vec2 folded = Folded();
  for (const RectRef* button : {&petChangeButtonRect, &soundButtonRect, &musicButtonRect, &logoutRect, &tutorialRect,
                                &optionsRect})
    MoveTo(*button, folded);
}

void UISettingsController::MoveTo(const RectRef& button, glm::vec2 position) const {
  platform::RectTransform* rect = button.get();
  if (rect == nullptr) return;
  // A press in mid-move would otherwise leave two tweens pulling the same button to different
  // places.
  platform::Tween::Kill(*rect);
  platform::Tween::DOAnchorPos(*rect, position, kFanSeconds);
}
