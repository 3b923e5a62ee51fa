#pragma once
// An advert provider that shows nothing and counts what it was asked to show.

#include "platform/ads/AdProvider.h"

#include <functional>

class CountingAds : public platform::AdProvider {
 public:
  int interstitials = 0;

  void Initialize() override {}
  bool IsInitialized() const override { return true; }
  void ShowInterstitial() override { ++interstitials; }
  bool IsRewardedVideoReady() const override { return false; }
  void ShowRewardedVideo(std::function<void(bool completed)>) override {}
  void Update(double) override {}
  platform::AdOverlay Overlay() const override { return {}; }
  void Close() override {}
};
