/*
 * Plays adverts as a timed overlay. A show call passes Refusal, stores the callback if it is a
 * rewarded video and fills overlay_; Update then counts the time down, and either it or Close
 * finishes through End. Since overlay_.shown blocks a second show, at most one advert and one
 * callback are pending at a time.
 */
#include "platform/ads/LocalAdProvider.h"

#include "platform/core/Log.h"

#include <cmath>
#include <string>
#include <utility>

namespace platform {
namespace {

// Sums of frame deltas land a hair off the countdown's length; this much counts as over.
constexpr double kSlackSeconds = 1e-6;

// NaN, infinity, zero and negative lengths all give way to the fallback, so a countdown starts
// from a positive, finite time.
double Length(double seconds, double fallback) {
  if (std::isfinite(seconds) && seconds > 0) return seconds;
  log::Warning("An advert length of " + std::to_string(seconds) + " s makes no sense; using " +
               std::to_string(fallback) + " s.");
  return fallback;
}

}  // namespace

LocalAdProvider::LocalAdProvider(LocalAdSettings settings) : settings_(settings) {
  const LocalAdSettings defaults;
  settings_.interstitialSeconds = Length(settings.interstitialSeconds, defaults.interstitialSeconds);
  settings_.rewardedSeconds = Length(settings.rewardedSeconds, defaults.rewardedSeconds);
}

void LocalAdProvider::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  log::Info("The local advert provider is ready.");
}

const char* LocalAdProvider::Refusal() const {
  if (!initialized_) return "the advert facility is not initialised; call Initialize() first";
  if (overlay_.shown) return "another advert is still showing";
  return "";
}

bool LocalAdProvider::IsRewardedVideoReady() const {
  // This mirrors the refusals of ShowRewardedVideo except for the missing callback, which only
  // that call can see.
  return initialized_ && settings_.hasRewardedVideo && !overlay_.shown;
}

void LocalAdProvider::ShowInterstitial() {
  const std::string refusal = Refusal();
  if (!refusal.empty()) {
    log::Warning("No interstitial advert was shown: " + refusal + ".");
    return;
  }
  Show(AdKind::Interstitial, settings_.interstitialSeconds);
}

void LocalAdProvider::ShowRewardedVideo(std::function<void(bool completed)> onEnded) {
  std::string refusal = Refusal();
  if (refusal.empty() && !settings_.hasRewardedVideo) refusal = "no rewarded video is available";
  if (refusal.empty() && !onEnded) refusal = "it was given no completion callback";
  if (!refusal.empty()) {
    log::Warning("No rewarded video was shown: " + refusal + ".");
    return;
  }
  onEnded_ = std::move(onEnded);
  Show(AdKind::RewardedVideo, settings_.rewardedSeconds);
}

void LocalAdProvider::Show(AdKind kind, double seconds) {
  overlay_ = AdOverlay{.shown = true, .kind = kind, .secondsLeft = seconds};
}

void LocalAdProvider::Update(double deltaSeconds) {
  // A bad delta is dropped because a NaN would stay in secondsLeft and the countdown would never
  // end properly.
  if (!overlay_.shown || !std::isfinite(deltaSeconds) || deltaSeconds <= 0) return;
  overlay_.secondsLeft -= deltaSeconds;
  // With 0.0000005 s left through rounding, the advert ends in this frame and not one frame later.
  if (overlay_.secondsLeft > kSlackSeconds) return;
  End(true);
}

void LocalAdProvider::Close() {
  if (!overlay_.shown) return;
  End(false);
}

void LocalAdProvider::End(bool completed) {
  // The overlay goes first, so the callback may show the next advert at once.
  const bool rewarded = overlay_.kind == AdKind::RewardedVideo;
  overlay_ = AdOverlay{};
  if (!rewarded) return;
  // The member is emptied before the call, so a callback that shows another rewarded video can
  // store its own callback without it being overwritten afterwards.
  auto onEnded = std::exchange(onEnded_, nullptr);
  onEnded(completed);
}

}  // namespace platform
