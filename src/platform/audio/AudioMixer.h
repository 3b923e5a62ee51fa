#pragma once
// The live engine's playing sources, advanced once a frame by scaled game time.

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

 private:
  std::vector<AudioSource*> playing_;
};

}  // namespace platform
