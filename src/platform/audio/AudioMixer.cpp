/*
 * Advances the listed sources once per frame and holds their voices while game time stands still
 * or the application is out of focus. Sources come in through Add and must leave through Remove
 * before they are destroyed, as the list does not own them.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/engine/EngineBound.h"
#include "platform/engine/Time.h"

#include <algorithm>

namespace platform {
namespace {

EngineBound<AudioMixer> mixers{FramePhase::Tweens};

}  // namespace

AudioMixer* AudioMixer::Get() { return mixers.Get(); }

AudioMixer* AudioMixer::Find() { return mixers.Find(); }

void AudioMixer::Add(AudioSource& source) {
  if (std::find(playing_.begin(), playing_.end(), &source) == playing_.end()) playing_.push_back(&source);
}

void AudioMixer::Remove(AudioSource& source) { std::erase(playing_, &source); }

void AudioMixer::OnFrame(double dt) {
  const bool held = Time::timeScale() <= 0.0 || !Application::isFocused();
  if (held != held_) Hold(held);
  // A source that ends leaves the list while it is walked, so walk a copy.
  const std::vector<AudioSource*> sources = playing_;
  for (AudioSource* source : sources) {
    // An earlier source's Advance may have removed this one, so its pointer is looked up before it
    // is used.
    if (std::find(playing_.begin(), playing_.end(), source) != playing_.end()) source->Advance(dt);
  }
}

void AudioMixer::Hold(bool held) {
  held_ = held;
  // This walks the live list, so HoldVoice must not add or remove sources.
  for (AudioSource* source : playing_) source->HoldVoice(held);
}

}  // namespace platform
