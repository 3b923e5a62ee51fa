/*
 * Drives the local advert provider by hand, one simulated frame at a time, and checks what its
 * overlay shows and when the reward callback runs. The usual path is Initialize, then a show call,
 * then Update until the countdown ends or Close cuts it short. A rewarded video reports true when
 * it runs out and false when closed early, while a refused one reports nothing. The last tests
 * cover unusual settings and swapping the provider behind the Ads facade.
 */
#include "platform/ads/LocalAdProvider.h"

#include "platform/ads/Ads.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

namespace platform {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class LocalAdProviderTest : public ::testing::Test {
 protected:
  // Passes simulated time straight to the provider, so 60 calls are one second however long the
  // test really takes.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) ads.Update(kFrame);
  }

  // Shows a rewarded video whose outcomes land in `outcomes`.
  void ShowRewarded() {
    ads.ShowRewardedVideo([this](bool completed) { outcomes.push_back(completed); });
  }

  LocalAdProvider ads;
  std::vector<bool> outcomes;
};

// The 600 frames are 10 seconds, twice the length of a rewarded video, so a video started by
// mistake would have run out and called back by then.
TEST_F(LocalAdProviderTest, NothingIsReadyOrShownBeforeInitialize) {
  testsupport::LogCapture log;
  EXPECT_FALSE(ads.IsRewardedVideoReady());
  ads.ShowInterstitial();
  ShowRewarded();
  Frames(600);
  EXPECT_FALSE(ads.Overlay().shown);
  EXPECT_TRUE(outcomes.empty()) << "a refused video must not call back: the game would pay for nothing";
  EXPECT_TRUE(log.Contains("not initialised"));
}

// Five seconds are 300 frames: 150 leave 2.5 seconds, 149 more leave a single frame, and the last
// one closes the overlay and reports. The extra 600 frames show that the callback is not kept and
// run again.
TEST_F(LocalAdProviderTest, RewardedVideoCountsDownAndCompletesOnTheLastFrame) {
  ads.Initialize();
  ASSERT_TRUE(ads.IsRewardedVideoReady());
  ShowRewarded();
  ASSERT_TRUE(ads.Overlay().shown);
  EXPECT_EQ(ads.Overlay().kind, AdKind::RewardedVideo);
  EXPECT_DOUBLE_EQ(ads.Overlay().secondsLeft, 5.0);
  EXPECT_FALSE(ads.IsRewardedVideoReady()) << "one video at a time";

  Frames(150);
  EXPECT_NEAR(ads.Overlay().secondsLeft, 2.5, 1e-9);
  Frames(149);
  EXPECT_TRUE(ads.Overlay().shown);
  EXPECT_TRUE(outcomes.empty());
  Frames(1);
  EXPECT_FALSE(ads.Overlay().shown);
  EXPECT_EQ(outcomes, std::vector<bool>{true});
  Frames(600);
  EXPECT_EQ(outcomes.size(), 1u) << "the callback runs once";
  EXPECT_TRUE(ads.IsRewardedVideoReady());
}

// Close reports false at once, without waiting for an Update; the frames afterwards would reveal a
// later second report of completion.
TEST_F(LocalAdProviderTest, ClosingARewardedVideoEarlyReportsNotCompleted) {
  ads.Initialize();
  ShowRewarded();
  Frames(60);
  ads.Close();
  EXPECT_FALSE(ads.Overlay().shown);
  EXPECT_EQ(outcomes, std::vector<bool>{false});
  Frames(600);
  EXPECT_EQ(outcomes.size(), 1u);
}

// Three seconds are 180 frames, so the advert is still up after 179 and gone after one more.
TEST_F(LocalAdProviderTest, InterstitialCanBeSkippedOrEndsByItself) {
  ads.Initialize();
  ads.ShowInterstitial();
  ASSERT_TRUE(ads.Overlay().shown);
  EXPECT_EQ(ads.Overlay().kind, AdKind::Interstitial);
  EXPECT_DOUBLE_EQ(ads.Overlay().secondsLeft, 3.0);
  ads.Close();
  EXPECT_FALSE(ads.Overlay().shown);

  ads.ShowInterstitial();
  Frames(179);
  EXPECT_TRUE(ads.Overlay().shown);
  Frames(1);
  EXPECT_FALSE(ads.Overlay().shown);
}

// The refused video is dropped, not queued: 10 seconds later the interstitial is long over and
// still no outcome has arrived.
TEST_F(LocalAdProviderTest, ShowWhileAnotherAdvertIsUpIsRefused) {
  testsupport::LogCapture log;
  ads.Initialize();
  ads.ShowInterstitial();
  ShowRewarded();
  EXPECT_EQ(ads.Overlay().kind, AdKind::Interstitial);
  EXPECT_TRUE(log.Contains("another advert"));
  Frames(600);
  EXPECT_TRUE(outcomes.empty());
}

// The provider must have finished with the first video before it runs the callback, or the nested
// show would be refused as a second advert. The outer callback records nothing, so the single true
// belongs to the second video.
TEST_F(LocalAdProviderTest, CallbackMayShowTheNextVideoAtOnce) {
  ads.Initialize();
  ads.ShowRewardedVideo([this](bool) { ShowRewarded(); });
  Frames(300);
  EXPECT_TRUE(ads.Overlay().shown) << "the second video is up";
  Frames(300);
  EXPECT_EQ(outcomes, std::vector<bool>{true});
}

// One NaN or infinity let into the countdown would spoil it for good, and a negative delta would
// lengthen it, so each must leave the full 3 seconds.
TEST_F(LocalAdProviderTest, BadFrameDeltasDoNotMoveTheCountdown) {
  ads.Initialize();
  ads.ShowInterstitial();
  for (double delta : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    ads.Update(delta);
  }
  EXPECT_DOUBLE_EQ(ads.Overlay().secondsLeft, 3.0);
}

TEST(LocalAdProviderSettings, WithoutAVideoNothingIsReadyAndAShowIsRefused) {
  testsupport::LogCapture log;
  LocalAdProvider ads(LocalAdSettings{.hasRewardedVideo = false});
  ads.Initialize();
  EXPECT_FALSE(ads.IsRewardedVideoReady());
  bool called = false;
  ads.ShowRewardedVideo([&](bool) { called = true; });
  EXPECT_FALSE(ads.Overlay().shown);
  EXPECT_FALSE(called);
  EXPECT_TRUE(log.Contains("no rewarded video"));
}

// Both lengths given are not positive; the interstitial shows its default of 3 seconds instead of
// ending at once.
TEST(LocalAdProviderSettings, NonsenseLengthsFallBackToTheDefaults) {
  testsupport::LogCapture log;
  LocalAdProvider ads(LocalAdSettings{.interstitialSeconds = -2, .rewardedSeconds = 0});
  ads.Initialize();
  ads.ShowInterstitial();
  EXPECT_DOUBLE_EQ(ads.Overlay().secondsLeft, 3.0);
  EXPECT_TRUE(log.Contains("makes no sense"));
}

// The provider is shared by the whole process. Passing nullptr puts back a new local one that is
// not initialised yet, which also keeps the replacement without a video from reaching later tests.
TEST(AdsFacade, ServesTheLocalProviderAndTakesAReplacement) {
  Ads::Provider().Initialize();
  EXPECT_TRUE(Ads::Provider().IsRewardedVideoReady());
  Ads::Use(std::make_unique<LocalAdProvider>(LocalAdSettings{.hasRewardedVideo = false}));
  Ads::Provider().Initialize();
  EXPECT_FALSE(Ads::Provider().IsRewardedVideoReady());
  Ads::Use(nullptr);
  EXPECT_FALSE(Ads::Provider().IsInitialized()) << "a fresh local provider";
}

}  // namespace
}  // namespace platform
