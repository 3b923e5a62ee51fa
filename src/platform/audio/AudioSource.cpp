/*
 * Keeps a sound's state, position and settings here and passes changes on to a backend voice that
 * is made when first needed. Play registers the source with the mixer, and Advance then moves the
 * position by game time, not by asking the voice how far it is. Stop is the one way back to
 * Stopped, shared by a clip change, disabling, destroying and the end of a clip that does not
 * loop.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/Audio.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace platform {

AudioSource::~AudioSource() {
  if (AudioMixer* mixer = AudioMixer::Find()) mixer->Remove(*this);
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  // A NaN would pass through clamp unchanged, so anything not finite becomes silence; even
  // +infinity gives 0, not 1.
  volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  ApplySettings();
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = std::isfinite(pitch) ? std::max(pitch, kLowestPitch) : 1.0f;
  ApplySettings();
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  ApplySettings();
}

void AudioSource::Play() {
  if (!clip_) {
    log::Warning("AudioSource on " + gameObject().name() + ": Play without a clip");
    return;
  }
  if (!isActiveAndEnabled()) {
    log::Warning("AudioSource on " + gameObject().name() + ": Play on an inactive source");
    return;
  }
  AudioMixer* mixer = AudioMixer::Get();
  if (mixer == nullptr) return;
  time_ = 0.0;
  state_ = State::Playing;
  // Settings go to the voice before it starts, because a backend may read looping, volume or pitch
  // at the moment of Play.
  ApplySettings();
  Voice().Play(*clip_, 0.0);
  // Started during a hold, the source counts as playing while its voice waits for
  // HoldVoice(false).
  if (mixer->held()) Voice().Pause();
  mixer->Add(*this);
}

void AudioSource::Stop() {
  if (state_ == State::Stopped) return;
  state_ = State::Stopped;
  time_ = 0.0;
  Voice().Stop();
  if (AudioMixer* mixer = AudioMixer::Find()) mixer->Remove(*this);
}

void AudioSource::Pause() {
  if (state_ != State::Playing) return;
  state_ = State::Paused;
  Voice().Pause();
}

void AudioSource::UnPause() {
  if (state_ != State::Paused) return;
  state_ = State::Playing;
  const AudioMixer* mixer = AudioMixer::Find();
  if (mixer == nullptr || !mixer->held()) Voice().Resume();
}

void AudioSource::HoldVoice(bool held) {
  // A source paused by its own Pause is skipped, so the end of a hold does not wake it.
  if (state_ != State::Playing) return;
  if (held)
    Voice().Pause();
  else
    Voice().Resume();
}

void AudioSource::Advance(double dt) {
  if (state_ != State::Playing || !clip_) return;
  if (voice_) voice_->Pump();
  const double length = clip_->length();
  time_ += dt * pitch_;
  if (time_ < length) return;
  if (loop_ && length > 0.0) {
    // Keeps the overshoot: a 2 s clip at 1.9 s with pitch 1 and dt 0.3 reaches 2.2 and goes on
    // from 0.2.
    time_ = std::fmod(time_, length);
    return;
  }
  Stop();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

AudioVoice& AudioSource::Voice() {
  if (!voice_) voice_ = Audio::Backend().CreateVoice();
  return *voice_;
}

void AudioSource::ApplySettings() { Voice().Apply(volume_, pitch_, loop_); }

}  // namespace platform
