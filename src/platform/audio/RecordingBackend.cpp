/*
 * Records what voices are told in a log that they share with the backend. CreateVoice adds a state
 * entry and gives the voice its number; the voice's calls then update that entry, and Play also
 * appends to the list of plays.
 */
#include "platform/audio/RecordingBackend.h"

#include "platform/audio/AudioClip.h"

namespace platform {
namespace {

class RecordingVoice : public AudioVoice {
 public:
  RecordingVoice(std::shared_ptr<RecordingBackend::Log> log, int number) : log_(std::move(log)), number_(number) {}

  void Play(const AudioClip& clip, double) override {
    State().clip = clip.name();
    State().playing = true;
    State().paused = false;
    // Copies the settings, so a later Apply changes the voice's state but not this record.
    log_->played.push_back({number_, clip.name(), State().volume, State().pitch, State().loop});
  }
  void Pause() override { State().paused = true; }
  void Resume() override { State().paused = false; }
  void Stop() override {
    State().playing = false;
    State().paused = false;
  }
  void Apply(float volume, float pitch, bool loop) override {
    State().volume = volume;
    State().pitch = pitch;
    State().loop = loop;
  }

 private:
  // Looked up on each call, since adding a voice can move the vector's entries and leave a kept
  // reference dangling. Voice 1 is at index 0.
  RecordingBackend::VoiceState& State() { return log_->voices[static_cast<std::size_t>(number_ - 1)]; }

  std::shared_ptr<RecordingBackend::Log> log_;
  int number_;
};

}  // namespace

std::unique_ptr<AudioVoice> RecordingBackend::CreateVoice() {
  log_->voices.emplace_back();
  return std::make_unique<RecordingVoice>(log_, static_cast<int>(log_->voices.size()));
}

}  // namespace platform
