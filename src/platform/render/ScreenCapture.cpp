/*
 * Keeps one process-wide capture function that whoever draws the game installs, and turns its
 * absence or failure into a logged empty result.
 */
#include "platform/render/ScreenCapture.h"

#include "platform/core/Log.h"

#include <utility>

namespace platform {
namespace {

// A function-local static is built at first use, so a provider may be set even during another
// file's static initialisation.
ScreenCapture::Provider& Current() {
  static ScreenCapture::Provider provider;
  return provider;
}

}  // namespace

void ScreenCapture::SetProvider(Provider provider) { Current() = std::move(provider); }

bool ScreenCapture::Available() { return static_cast<bool>(Current()); }

std::optional<Picture> ScreenCapture::Capture() {
  if (!Current()) {
    log::Warning("ScreenCapture: nothing draws the game in this run (it is headless), so there is no picture to take.");
    return std::nullopt;
  }
  std::optional<Picture> picture = Current()();
  if (!picture) log::Warning("ScreenCapture: the screen could not be read back.");
  return picture;
}

}  // namespace platform
