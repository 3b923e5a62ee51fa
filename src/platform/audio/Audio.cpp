/*
 * One backend is held at a time, silent at first, and UseDevice, UseSilent and Use replace it.
 * None of them stores null, which is why Backend dereferences it unchecked.
 */
#include "platform/audio/Audio.h"

#include "platform/audio/OpenAlBackend.h"
#include "platform/audio/SilentBackend.h"
#include "platform/core/Log.h"

#include <string>

namespace platform {

std::shared_ptr<AudioBackend>& Audio::Current() {
  static std::shared_ptr<AudioBackend> backend = std::make_shared<SilentBackend>();
  return backend;
}

bool Audio::UseDevice() {
  std::string error;
  std::shared_ptr<AudioBackend> device = OpenAlBackend::Open(error);
  if (!device) {
    log::Info(error + ", playing silently");
    UseSilent();
    return false;
  }
  Current() = std::move(device);
  return true;
}

void Audio::UseSilent() { Current() = std::make_shared<SilentBackend>(); }

void Audio::Use(std::shared_ptr<AudioBackend> backend) {
  Current() = backend ? std::move(backend) : std::make_shared<SilentBackend>();
}

// Replacing the backend may destroy the old one, so callers should not keep this reference across
// a switch.
AudioBackend& Audio::Backend() { return *Current(); }

}  // namespace platform
