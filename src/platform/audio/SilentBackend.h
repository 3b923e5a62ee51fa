#pragma once
// For headless runs and tests: voices that make no sound. Sources still keep
// their state and timing, so a test can ask what plays.

#include "platform/audio/AudioBackend.h"

namespace platform {

class SilentBackend : public AudioBackend {
 public:
  std::unique_ptr<AudioVoice> CreateVoice() override;
};

}  // namespace platform
