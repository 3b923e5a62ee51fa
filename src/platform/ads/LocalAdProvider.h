#pragma once
// Adverts made on this machine: an overlay with a countdown, no network. An
// interstitial can be skipped at any moment and goes by itself when its
// countdown ends; a rewarded video completes when its countdown ends and
// counts as not completed when it is closed early. Main thread only.

#include "platform/ads/AdProvider.h"

#include <functional>

namespace platform {

struct LocalAdSettings {
  double interstitialSeconds = 3;
  double rewardedSeconds = 5;
  // false: no rewarded video is ever ready, as when no advert could be had.
  bool hasRewardedVideo = true;
};

class LocalAdProvider : public AdProvider {
 public:
  explicit LocalAdProvider(LocalAdSettings settings = {});

  void Initialize() override;
  bool IsInitialized() const override { return initialized_; }

  void ShowInterstitial() override;
  bool IsRewardedVideoReady() const override;
  void ShowRewardedVideo(std::function<void(bool completed)> onEnded) override;

  void Update(double deltaSeconds) override;

  AdOverlay Overlay() const override { return overlay_; }
  void Close() override;

 private:
  // Why a show is refused now; empty when it may go ahead.
  const char* Refusal() const;
  void Show(AdKind kind, double seconds);
  void End(bool completed);

  LocalAdSettings settings_;
  bool initialized_ = false;
  AdOverlay overlay_;
  std::function<void(bool)> onEnded_;
};

}  // namespace platform
