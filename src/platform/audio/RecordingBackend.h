#pragma once
// For tests and scripted checks: voices that make no sound but write down what
// they were asked to play, with the volume, pitch and looping in force at that
// moment, and whether they are held (paused) now.

#include "platform/audio/AudioBackend.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class RecordingBackend : public AudioBackend {
 public:
  struct Played {
    int voice = 0;  // which voice, numbered from 1 in the order they were made
    std::string clip;
    float volume = 0;
    float pitch = 0;
    bool loop = false;
  };
  struct VoiceState {
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playing = false;  // between Play and Stop
    bool paused = false;
    std::string clip;
  };

  std::unique_ptr<AudioVoice> CreateVoice() override;

  // Every Play so far, oldest first.
  const std::vector<Played>& played() const { return log_->played; }
  // The voice's settings now; voices are numbered from 1.
  const VoiceState& voice(int number) const { return log_->voices.at(static_cast<std::size_t>(number - 1)); }
  int voiceCount() const { return static_cast<int>(log_->voices.size()); }
  void Clear() { log_->played.clear(); }

  struct Log {
    std::vector<Played> played;
    std::vector<VoiceState> voices;
  };

 private:
  // Shared with the voices, which may outlive the backend when a test swaps it.
  std::shared_ptr<Log> log_ = std::make_shared<Log>();
};

}  // namespace platform
