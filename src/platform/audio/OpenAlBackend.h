#pragma once
// Sound through OpenAL Soft on the default output device.

#include "platform/audio/AudioBackend.h"

#include <memory>
#include <string>

namespace platform {

class OpenAlBackend : public AudioBackend {
 public:
  // Opens the default device; nullptr with `error` set when there is none (as on CI machines).
  static std::unique_ptr<OpenAlBackend> Open(std::string& error);

  std::unique_ptr<AudioVoice> CreateVoice() override;

  struct Device;

 private:
  explicit OpenAlBackend(std::shared_ptr<Device> device) : device_(std::move(device)) {}

  // Shared with every voice so the context outlives the last source that uses it.
  std::shared_ptr<Device> device_;
};

}  // namespace platform
