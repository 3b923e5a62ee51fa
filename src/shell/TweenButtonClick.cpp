/*
 * Turns a button's click into a punch of this object's scale and two events, one at once and one
 * after a delay. ListenToButton ties the click to ClickButton, which plays the punch and schedules
 * AfterTweening.
 */
#include "shell/TweenButtonClick.h"

#include "data/PrefStrings.h"
#include "platform/tween/Tween.h"

namespace {

constexpr const char* kAfterTweening = "AfterTweening";

}  // namespace

void TweenButtonClick::Awake() { ListenToButton(); }

void TweenButtonClick::Start() { ListenToButton(); }

void TweenButtonClick::ListenToButton() {
  if (!button) button = GetComponent<platform::Button>();
  platform::Button* wanted = button.get();
  // Awake and Start both come here; without this test the same button would be subscribed twice
  // and one click would count as two.
  if (wanted == listened_.get()) return;
  if (platform::Button* old = listened_.get()) old->onClick.Unsubscribe(subscription_);
  listened_ = wanted;
  subscription_ = {};
  if (wanted == nullptr) return;
  const platform::Ref<TweenButtonClick> self(*this);
  subscription_ = wanted->onClick.Subscribe([self] {
    if (TweenButtonClick* press = self.get(); press != nullptr && press->enabled()) press->ClickButton();
  });
}

void TweenButtonClick::OnDestroy() {
  if (platform::Button* listened = listened_.get()) listened->onClick.Unsubscribe(subscription_);
}

void TweenButtonClick::ClickButton() {
  TweenButton();
  if (!interactable) return;
  OnClickAtTweening.Invoke();
  // Drops the call still waiting from an earlier press, so two quick presses raise the later event
  // once.
  CancelInvoke(kAfterTweening);
  const platform::Ref<TweenButtonClick> self(*this);
  Invoke(kAfterTweening, PrefStrings::TWEEN_DURATION, [self] {
    if (TweenButtonClick* press = self.get()) press->AfterTweening();
  });
}

void TweenButtonClick::TweenButton() {
  platform::Tween::Kill(transform());
  // A punch cut short can leave the scale off 1, and the next would start from there.
  transform().SetLocalScale(glm::vec3(1.0f));
  platform::Tween::DOPunchScale(transform(), PrefStrings::TWEEN_BUTTON_PUNCH_SCALE, PrefStrings::TWEEN_DURATION,
                                PrefStrings::TWEEN_VIBRATO, PrefStrings::TWEEN_ELASTICITY);
}

void TweenButtonClick::AfterTweening() { OnClickAfterTweening.Invoke(); }
