#include "tutorial/TutorialFingerPointController.h"

#include "platform/tween/Tween.h"

void TutorialFingerPointController::OnEnable() {
  if (platform::Image* image = fingerPoint.get()) image->SetSprite(fingerPointSprite);
  if (platform::Text* text = contentText.get()) text->SetText(content);
  if (hasValue) StartSequence(Move(delay));
}

void TutorialFingerPointController::OnDisable() {
  // The loop stops with the hint; the finger rests where it was, and the next showing moves on from there.
  if (platform::RectTransform* finger = FingerRect.get()) platform::Tween::Kill(finger->transform());
}

void TutorialFingerPointController::LateUpdate() {
  platform::RectTransform* finger = FingerRect.get();
  if (finger == nullptr) return;
  // The branch of this hint that holds the finger.
  platform::Transform* branch = &finger->transform();
  while (branch != nullptr && branch->parent() != &transform()) branch = branch->parent();
  if (branch != nullptr && branch->GetSiblingIndex() != transform().childCount() - 1) branch->SetAsLastSibling();
}

platform::Sequence TutorialFingerPointController::Move(float legSeconds) {
  // A leg of no time would loop within one frame for ever.
  if (!(legSeconds > 0)) co_return;
  while (true) {
    if (platform::RectTransform* finger = FingerRect.get())
      platform::Tween::DOLocalMove(finger->transform(), targetPosition, legSeconds);
    co_await platform::Seconds{legSeconds};
    if (platform::RectTransform* finger = FingerRect.get())
      platform::Tween::DOLocalMove(finger->transform(), startPosition, legSeconds);
    co_await platform::Seconds{legSeconds};
  }
}
