/*
 * Holds the single advert provider, made on first use; Use destroys the previous one, so a
 * reference from Provider must not be kept across it.
 */
#include "platform/ads/Ads.h"

#include "platform/ads/LocalAdProvider.h"

namespace platform {
namespace {

std::unique_ptr<AdProvider>& Current() {
  static std::unique_ptr<AdProvider> provider = std::make_unique<LocalAdProvider>();
  return provider;
}

}  // namespace

AdProvider& Ads::Provider() { return *Current(); }

void Ads::Use(std::unique_ptr<AdProvider> provider) {
  Current() = provider ? std::move(provider) : std::make_unique<LocalAdProvider>();
}

}  // namespace platform
