#include "shell/TweenButtonClick.h"

#include "data/PrefStrings.h"
#include "platform/tween/Tween.h"

namespace {

constexpr const char* kAfterTweening = "AfterTweening";

}  // namespace

void TweenButtonClick::Start() {
  if (!button) button = GetComponent<platform::Button>();
  platform::Button* listened = button.get();
  if (listened == nullptr) return;
  const platform::Ref<TweenButtonClick> self(*this);
  subscription_ = listened->onClick.Subscribe([self] {
    if (TweenButtonClick* press = self.get(); press != nullptr && press->enabled()) press->ClickButton();
  });
}

void TweenButtonClick::OnDestroy() {
  if (platform::Button* listened = button.get()) listened->onClick.Unsubscribe(subscription_);
}

void TweenButtonClick::ClickButton() {
  TweenButton();
  if (!interactable) return;
  OnClickAtTweening.Invoke();
  CancelInvoke(kAfterTweening);
  const platform::Ref<TweenButtonClick> self(*this);
  Invoke(kAfterTweening, PrefStrings::TWEEN_DURATION, [self] {
    if (TweenButtonClick* press = self.get()) press->AfterTweening();
  });
}

void TweenButtonClick::TweenButton() {
  platform::Tween::Kill(transform());
  transform().SetLocalScale(glm::vec3(1.0f));
  platform::Tween::DOPunchScale(transform(), PrefStrings::TWEEN_BUTTON_PUNCH_SCALE, PrefStrings::TWEEN_DURATION,
                                PrefStrings::TWEEN_VIBRATO, PrefStrings::TWEEN_ELASTICITY);
}

void TweenButtonClick::AfterTweening() { OnClickAfterTweening.Invoke(); }
