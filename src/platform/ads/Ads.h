#pragma once
// Where the game finds its advert provider: the local one unless a test or
// the desktop runner installs another. Main thread only.

#include "platform/ads/AdProvider.h"

#include <memory>

namespace platform {

class Ads {
 public:
  static AdProvider& Provider();
  // Replaces the provider; nullptr brings back a fresh local one.
  static void Use(std::unique_ptr<AdProvider> provider);
};

}  // namespace platform
