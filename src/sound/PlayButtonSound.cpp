#include "sound/PlayButtonSound.h"

#include "platform/core/Log.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "sound/AudioController.h"

void PlayButtonSound::Awake() { Listen(); }

// The scene may add the button after its sound.
void PlayButtonSound::Start() {
  if (!subscription_) Listen();
  if (!subscription_)
    platform::log::Warning("PlayButtonSound on " + gameObject().name() + " has no button to listen to; it stays silent.");
}

void PlayButtonSound::Listen() {
  auto* button = GetComponent<platform::Button>();
  if (button == nullptr) return;
  const platform::Ref<PlayButtonSound> self(*this);
  // Only `enabled` is asked: a close button's own action may already have hidden it, and its click still sounds.
  subscription_ = button->onClick.Subscribe([self] {
    if (const PlayButtonSound* sound = self.get(); sound != nullptr && sound->enabled()) sound->OnClick();
  });
}

void PlayButtonSound::OnDestroy() {
  if (auto* button = GetComponent<platform::Button>()) button->onClick.Unsubscribe(subscription_);
}

void PlayButtonSound::OnClick() const {
  if (AudioController* sounds = AudioController::instance.get()) sounds->PlaySound(type, volume, false, false);
}
