#pragma once
// What plays sound: OpenAL on the desktop, or nothing at all.

#include "platform/audio/AudioVoice.h"

#include <memory>

namespace platform {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual std::unique_ptr<AudioVoice> CreateVoice() = 0;
};

}  // namespace platform
