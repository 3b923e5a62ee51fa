#pragma once
// Which backend new sources play through. Silent until the desktop asks for
// sound, so headless runs and tests never touch a sound device.

#include "platform/audio/AudioBackend.h"

#include <memory>

namespace platform {

class Audio {
 public:
  // Tries the default sound device; without one, logs one line and stays silent.
  // Returns whether sound is audible.
  static bool UseDevice();
  static void UseSilent();
  // Any backend, as a test's recording one; nullptr brings back the silent one.
  static void Use(std::shared_ptr<AudioBackend> backend);
  static AudioBackend& Backend();

 private:
  static std::shared_ptr<AudioBackend>& Current();
};

}  // namespace platform
