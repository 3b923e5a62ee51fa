#pragma once
// The advert facility as the game uses it: start it once, show an interstitial
// between activities, and show a rewarded video when one is ready. A provider
// that draws nothing itself describes its overlay, so the game's renderer can
// draw it and route the player's close to it.

#include <functional>

namespace platform {

enum class AdKind { Interstitial, RewardedVideo };

// What is on screen now.
struct AdOverlay {
  bool shown = false;
  AdKind kind = AdKind::Interstitial;
  double secondsLeft = 0;  // of the countdown
};

class AdProvider {
 public:
  virtual ~AdProvider() = default;

  virtual void Initialize() = 0;
  virtual bool IsInitialized() const = 0;

  virtual void ShowInterstitial() = 0;
  virtual bool IsRewardedVideoReady() const = 0;
  // `onEnded` runs once the video is over: completed true when it ran to its
  // end, false when the player closed it early. A refused show never calls it,
  // since the game pays out on any call.
  virtual void ShowRewardedVideo(std::function<void(bool completed)> onEnded) = 0;

  // The frame loop's game-time step.
  virtual void Update(double deltaSeconds) = 0;

  virtual AdOverlay Overlay() const = 0;
  // The player's close (or skip) of the overlay; nothing when none is shown.
  virtual void Close() = 0;
};

}  // namespace platform
