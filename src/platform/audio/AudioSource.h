#pragma once
// Plays a clip on its object. Time runs in game time: a paused game (time
// scale 0) holds every sound where it is. A clip that does not loop stops by
// itself once it has played, which takes length / pitch seconds. Disabling or
// destroying the source stops it.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioVoice.h"
#include "platform/engine/Component.h"

#include <memory>

namespace platform {

class AudioSource : public Component {
 public:
  ~AudioSource() override;

  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  // A new clip stops what plays.
  void SetClip(std::shared_ptr<const AudioClip> clip);
  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to 0..1
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);  // kept at least kLowestPitch, so every sound can end
  bool loop() const { return loop_; }
  void SetLoop(bool loop);

  // From the start; refused with a log line without a clip or on an inactive source.
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  // The position in the clip in seconds.
  double time() const { return time_; }

  // Moves the playing position by `dt` seconds of game time.
  void Advance(double dt);
  // The mixer's hold while the game is paused or out of focus: the voice goes quiet, the state stays.
  void HoldVoice(bool held);

  static constexpr float kLowestPitch = 0.01f;

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  enum class State { Stopped, Playing, Paused };

  AudioVoice& Voice();
  void ApplySettings();

  std::shared_ptr<const AudioClip> clip_;
  std::unique_ptr<AudioVoice> voice_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  State state_ = State::Stopped;
  double time_ = 0.0;
};

}  // namespace platform
