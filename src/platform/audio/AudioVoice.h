#pragma once
// One playing channel of a backend. The source keeps the state and the
// timing; a voice only makes it audible.

namespace platform {

class AudioClip;

class AudioVoice {
 public:
  virtual ~AudioVoice() = default;
  virtual void Play(const AudioClip& clip, double offset) = 0;
  virtual void Pause() = 0;
  virtual void Resume() = 0;
  virtual void Stop() = 0;
  virtual void Apply(float volume, float pitch, bool loop) = 0;
  // Once a frame while the source plays: a voice that streams its clip keeps
  // the device's queue topped up here, on the game's own thread (the browser
  // has no other).
  virtual void Pump() {}
};

}  // namespace platform
