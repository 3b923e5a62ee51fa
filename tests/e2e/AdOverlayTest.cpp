/*
 * Asks the ad provider for an interstitial and a rewarded video in a running home scene, and
 * watches the overlay view that draws them. The fixture enters the home and looks the view up; a
 * test then shows an advert, steps frames, and reads the panel, its texts and the close button.
 * Rewarded videos report back through a callback that says whether they ran to the end.
 */
#include "GameHarness.h"

#include "platform/ads/Ads.h"
#include "platform/engine/Object.h"
#include "shell/AdOverlayView.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The local provider's adverts as the home scene draws them, for a returning player.
class AdOverlay : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.EnterHomeAsReturningPlayer());
    view = platform::Object::FindObjectOfType<AdOverlayView>();
    ASSERT_NE(view, nullptr);
  }

  bool Shown() { return view->panel->activeSelf(); }

  GameHarness game;
  AdOverlayView* view = nullptr;
};

TEST_F(AdOverlay, AnInterstitialCoversTheSceneAndCanBeClosedAfterASecond) {
  platform::Ads::Provider().ShowInterstitial();
  game.Step(2);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(view->titleText->text(), "Advertisement");
  EXPECT_FALSE(view->closeButton->activeSelf()) << "not at once";
  game.Step(60);
  ASSERT_TRUE(view->closeButton->activeSelf());
  EXPECT_TRUE(game.Click("AdCloseButton"));
  game.Step(2);
  EXPECT_FALSE(Shown());
}

TEST_F(AdOverlay, ARewardedVideoCountsDownAndPaysOnlyWhenItRanToTheEnd) {
  std::optional<bool> completed;
  platform::Ads::Provider().ShowRewardedVideo([&](bool ran) { completed = ran; });
  game.Step(2);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(view->titleText->text(), "Rewarded Video");
  EXPECT_EQ(view->countdownText->text(), "Your reward in 5 s");
  // The limit of 360 frames leaves about a second beyond the 5 s countdown.
  ASSERT_TRUE(game.RunUntil([&] { return completed.has_value(); }, 6 * 60));
  EXPECT_TRUE(*completed);
  game.Step();
  EXPECT_FALSE(Shown());

  // Emptied so that a value found below can only come from the second video's callback.
  completed.reset();
  platform::Ads::Provider().ShowRewardedVideo([&](bool ran) { completed = ran; });
  game.Step(30);
  EXPECT_TRUE(game.Click("AdCloseButton"));
  game.Step();
  ASSERT_TRUE(completed.has_value());
  EXPECT_FALSE(*completed) << "closed early: no reward";
}

}  // namespace
