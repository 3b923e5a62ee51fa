/*
 * Plays the coin advert through the real scenes, in the home and in the puppy selection, and
 * compares the player's coins and experience before and after. Both tests read the counters from
 * UserInfo, hand over to one helper that clicks through panel, video and alert, then look at the
 * counters again and at the saved player file. The home test goes on to a second click, which must
 * be refused without a video.
 */
#include "GameHarness.h"

#include "data/PrefStrings.h"
#include "data/UserInfo.h"
#include "platform/ads/Ads.h"
#include "platform/json/JsonNode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Gives -1 when the player file does not parse, so a missing save cannot pass for a count of zero.
int FileValue(const GameHarness& game, const char* field) {
  const auto record = platform::JsonNode::TryParse(game.PlayerFileText());
  return record ? (*record)[field].AsInt() : -1;
}

// Opens the currency panel, watches the coin advert to its end and dismisses the reward's alert.
void WatchCoinAdvert(GameHarness& game) {
  // The ASSERT_ macros return from the function they stand in, which is why this helper is void.
  ASSERT_TRUE(game.Click("CurrencyButton"));
  game.Step(30);
  ASSERT_TRUE(game.Click("WatchAdForCoins"));
  ASSERT_TRUE(platform::Ads::Provider().Overlay().shown) << "the video plays full screen";
  ASSERT_TRUE(game.RunUntil([] { return !platform::Ads::Provider().Overlay().shown; }, 600));
  ASSERT_TRUE(game.RunUntil([&] { return game.ShownAlert() != nullptr; }, 120));
  EXPECT_EQ(game.ShownAlertTitle(), "Congratulations!");
  EXPECT_EQ(game.ShownAlertText(), "You Brought 100 Coins!");
  ASSERT_TRUE(game.Click("OkButton"));
}

TEST(RewardedAdvertScene, TheHomesCoinAdvertPaysItsCoinsAndExperienceAndKeepsThem) {
  GameHarness game;
  ASSERT_TRUE(game.EnterHomeWithThePackedRecord());
  const int coins = UserInfo::Instance().coins;
  const int experience = UserInfo::Instance().experience;
  WatchCoinAdvert(game);
  // A lower bound, so other coins the home may add do not fail it; the selection scene's test
  // demands exactly 100.
  EXPECT_GE(UserInfo::Instance().coins, coins + 100);
  EXPECT_GT(UserInfo::Instance().experience, experience) << "the home grants the advert's experience";
  EXPECT_EQ(FileValue(game, "coins"), UserInfo::Instance().coins) << "the reward is saved at once";

  game.Step(30);
  // CurrencyButton is not clicked again: the panel is still open behind the dismissed alert.
  ASSERT_TRUE(game.Click("WatchAdForCoins"));
  EXPECT_FALSE(platform::Ads::Provider().Overlay().shown);
  ASSERT_TRUE(game.RunUntil([&] { return game.ShownAlert() != nullptr; }, 120));
  EXPECT_EQ(game.ShownAlertTitle(), "Come Back Later!");
}

TEST(RewardedAdvertScene, ThePuppySelectionsAdvertPaysCoinsWithoutExperience) {
  GameHarness game;
  game.Start();
  ASSERT_TRUE(game.RunUntilScene(PrefStrings::PuppySelectionScene, 1200));
  ASSERT_TRUE(game.RunUntil(GameHarness::LoadingScreenGone, 1200));
  const int coins = UserInfo::Instance().coins;
  const int experience = UserInfo::Instance().experience;
  WatchCoinAdvert(game);
  EXPECT_EQ(UserInfo::Instance().coins, coins + 100);
  EXPECT_EQ(UserInfo::Instance().experience, experience);
  EXPECT_EQ(FileValue(game, "coins"), coins + 100) << "kept, though nothing else in this scene saves";
}

}  // namespace
