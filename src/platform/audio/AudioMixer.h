#pragma once
// The live engine's playing sources, advanced once a frame by scaled game time.
// While the game is paused (time scale 0) or the window has lost the focus,
// every voice is held silent where it is, and goes on when both are back.

#include <vector>

namespace platform {

class AudioSource;

class AudioMixer {
 public:
  // The live engine's mixer, made on first use; nullptr with no live engine.
  static AudioMixer* Get();
  // The live engine's mixer if it has one.
  static AudioMixer* Find();

  void Add(AudioSource& source);
  void Remove(AudioSource& source);
  void OnFrame(double dt);
  bool held() const { return held_; }

 private:
  void Hold(bool held);

  std::vector<AudioSource*> playing_;
  bool held_ = false;
};

}  // namespace platform
