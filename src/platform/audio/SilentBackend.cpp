/*
 * Gives out voices whose calls do nothing, so code that expects a voice runs the same without a
 * sound device.
 */
#include "platform/audio/SilentBackend.h"

namespace platform {
namespace {

class SilentVoice : public AudioVoice {
 public:
  void Play(const AudioClip&, double) override {}
  void Pause() override {}
  void Resume() override {}
  void Stop() override {}
  void Apply(float, float, bool) override {}
};

}  // namespace

std::unique_ptr<AudioVoice> SilentBackend::CreateVoice() { return std::make_unique<SilentVoice>(); }

}  // namespace platform
