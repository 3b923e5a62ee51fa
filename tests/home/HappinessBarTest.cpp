/*
 * Checks how the five activity bars add up to one happiness value, which mood picture that value
 * shows, and when full happiness pays coins. Tests of the whole chain go through StartWithFull and
 * then step the engine, so that happiness can follow the bars and the pay delay can run; the
 * others only build the scene and call the controllers directly. Two kinds of time are kept apart:
 * stepped frames drive the easing and the delay, while the frozen wall clock supplies the reward
 * stamps and the eight-hour wait. Payouts are read from the user record and the pending alerts.
 */
#include "home/HomeFixture.h"

#include "platform/core/WallClock.h"
#include "platform/engine/Scene.h"
#include "progression/LevelData.h"

#include <gtest/gtest.h>

namespace {

const std::string kRewardText =
    "Congratulations! You have been rewarded Coins: 50. Always try to keep your puppy happy and receive more rewards!";

class Happiness : public HomeFixture {
 protected:
  // The fills come after Load, so they land on bars that have already settled on the saved record.
  // No frame passes after them, so happiness is still behind on return and the caller has to step
  // the engine.
  void StartWithFull(const std::vector<std::string>& ids) {
    Build();
    Load();
    for (const std::string& id : ids) Bar(id).UpdateActivity(1.0f);
  }

  // Counts by title, so other alerts waiting in the same queue do not disturb the number.
  int RewardAlerts() const {
    int count = 0;
    for (const std::string& title : AlertTitles()) count += title == "Happiness Reward" ? 1 : 0;
    return count;
  }
};

struct WeightCase {
  std::string name;
  std::vector<std::string> full;
  float happiness;
};

class HappinessWeights : public Happiness, public ::testing::WithParamInterface<WeightCase> {};

// The cases pin the weights: Food and Sleep 0.25 each, Bath and Toilet 0.15 each, Play 0.2,
// together 1. Without Play the sum is 0.25 + 0.25 + 0.15 + 0.15 = 0.8. The tolerance allows for
// easing that ends slightly off its target.
TEST_P(HappinessWeights, HappinessSettlesOnTheWeightedSumOfTheBars) {
  StartWithFull(GetParam().full);
  Settle();
  EXPECT_NEAR(happiness->Happiness(), GetParam().happiness, 2e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Happiness, HappinessWeights,
    ::testing::Values(WeightCase{"AllFull", {"Food", "Sleep", "Bath", "Toilet", "Play"}, 1.0f},
                      WeightCase{"AllButPlay", {"Food", "Sleep", "Bath", "Toilet"}, 0.8f},
                      WeightCase{"OnlyToilet", {"Toilet"}, 0.15f}, WeightCase{"OnlyBath", {"Bath"}, 0.15f},
                      WeightCase{"OnlyFood", {"Food"}, 0.25f}, WeightCase{"OnlySleep", {"Sleep"}, 0.25f},
                      WeightCase{"OnlyPlay", {"Play"}, 0.2f}, WeightCase{"None", {}, 0.0f}),
    [](const auto& info) { return info.param.name; });

// Happiness settles at 0.8, above the 0.66 needed for love but short of full. Five seconds outlast
// the pay delay, and the empty stamp shows that no reward was even begun.
TEST_F(Happiness, FourFullBarsShowLoveButPayNothing) {
  StartWithFull({"Food", "Sleep", "Bath", "Toilet"});
  StepSeconds(5);
  EXPECT_EQ(icon->sprite(), love);
  EXPECT_EQ(User().lastHappinessRewardTime, "");
  EXPECT_EQ(RewardAlerts(), 0);
  EXPECT_EQ(User().coins, 0);
}

struct MoodCase {
  float happiness;
  const char* mood;
};

class Moods : public Happiness, public ::testing::WithParamInterface<MoodCase> {};

// The value goes straight to ChangeIcon, without bars or frames. Each bound belongs to the higher
// mood: 0.66 is love and 0.6599 happy, 0.33 is happy and 0.3299 sad.
TEST_P(Moods, TheIconFollowsTheThresholds) {
  Build();
  happiness->ChangeIcon(GetParam().happiness);
  const std::map<std::string, HappinessBarController::Picture> pictures{{"love", love}, {"happy", happy}, {"sad", sad}};
  EXPECT_EQ(icon->sprite(), pictures.at(GetParam().mood));
}

// Each mood appears twice, so the index is added to keep the test names unique, as in love0 and
// love1.
INSTANTIATE_TEST_SUITE_P(Happiness, Moods,
                         ::testing::Values(MoodCase{1.0f, "love"}, MoodCase{0.66f, "love"}, MoodCase{0.6599f, "happy"},
                                           MoodCase{0.33f, "happy"}, MoodCase{0.3299f, "sad"}, MoodCase{0.0f, "sad"}),
                         [](const auto& info) { return std::string(info.param.mood) + std::to_string(info.index); });

TEST_F(Happiness, TheFirstFullHappinessPaysOnceAboutASecondLater) {
  StartWithFull(kActivityIds);
  // The cap of 600 frames, ten seconds, ends the loop if happiness never gets to 0.98; the
  // assertion after it then fails the test.
  int frames = 0;
  while (happiness->Happiness() < 0.98f && frames++ < 600) Step();
  ASSERT_GE(happiness->Happiness(), 0.98f);
  EXPECT_EQ(User().lastHappinessRewardTime, NowText()) << "stamped as soon as it is due";
  // Counted from the frame that stamped the reward: 54 frames are too few for the payout, and 12
  // more take the wait to 1.1 seconds.
  StepSeconds(0.9);
  EXPECT_EQ(RewardAlerts(), 0);
  EXPECT_EQ(User().coins, 0);
  StepSeconds(0.2);
  ASSERT_EQ(RewardAlerts(), 1);
  EXPECT_EQ(NotificationAlertController::PendingAlerts().back().content, kRewardText);
  EXPECT_FALSE(NotificationAlertController::PendingAlerts().back().showTransition);
  EXPECT_EQ(User().coins, 50);
  EXPECT_EQ(coinsText->text(), "50");
  StepSeconds(5);
  EXPECT_EQ(RewardAlerts(), 1) << "full for seconds, paid once";
  EXPECT_EQ(User().coins, 50);
}

struct StampCase {
  std::string name;
  double hoursAgo;
  bool paid;
};

class RewardStamp : public Happiness, public ::testing::WithParamInterface<StampCase> {};

// Exactly 8.0 hours already pays, a limit that can be hit precisely because the frozen clock does
// not advance with the frames. The stamp is written before the scene is built around the record.
TEST_P(RewardStamp, AnEarlierRewardHoldsTheNextOneForEightHours) {
  User().lastHappinessRewardTime = TextHoursAgo(GetParam().hoursAgo);
  StartWithFull(kActivityIds);
  StepSeconds(4);
  EXPECT_EQ(RewardAlerts(), GetParam().paid ? 1 : 0);
  EXPECT_EQ(User().coins, GetParam().paid ? 50 : 0);
}

INSTANTIATE_TEST_SUITE_P(Happiness, RewardStamp,
                         ::testing::Values(StampCase{"SevenPointNineHours", 7.9, false},
                                           StampCase{"EightHours", 8.0, true}, StampCase{"ADay", 24, true}),
                         [](const auto& info) { return info.param.name; });

// An unreadable stamp must not be treated like the empty one of a player who was never rewarded,
// who would be paid. It also stays as it was.
TEST_F(Happiness, AnUnreadableStampNeverMakesARewardDue) {
  User().lastHappinessRewardTime = "yesterday-ish";
  StartWithFull(kActivityIds);
  StepSeconds(4);
  EXPECT_EQ(RewardAlerts(), 0);
  EXPECT_EQ(User().lastHappinessRewardTime, "yesterday-ish");
}

// The amount is 50 + 10 * level, so level 3 gives 80. Reward called directly does not apply the
// eight-hour wait: the second round pays although the first stamped the same frozen moment.
TEST_F(Happiness, TheRewardGrowsTenCoinsALevel) {
  Build();
  platform::GameObject& levels = engine.scenes().GetActiveScene().CreateGameObject("Levels");
  auto& levelData = levels.AddComponent<LevelData>();
  // Kept from starting: only the level counts here, not the catalog.
  levelData.SetEnabled(false);
  home->levelData = levelData;
  for (const auto& [level, coins] : std::vector<std::pair<int, int>>{{0, 50}, {3, 80}}) {
    levelData.currentLevel = level;
    // Coins add up over the rounds, to 50 and then 130, so each round is measured from its own
    // starting balance.
    const int before = User().coins;
    happiness->Reward();
    EXPECT_EQ(User().coins - before, coins) << level;
    EXPECT_EQ(NotificationAlertController::PendingAlerts().back().content,
              "Congratulations! You have been rewarded Coins: " + std::to_string(coins) +
                  ". Always try to keep your puppy happy and receive more rewards!");
    EXPECT_EQ(User().lastHappinessRewardTime, NowText());
  }
}

struct GrantCase {
  std::string open;
  float fill;
  bool grantable;
};

class Grantable : public Happiness, public ::testing::WithParamInterface<GrantCase> {};

// A fill of 0.97 still leaves room for experience and 0.98 does not. With no activity open, given
// as an empty id or "None", experience stays grantable even when the bars are at 1.0.
TEST_P(Grantable, ExperienceStopsOnceTheOpenActivityIsFull) {
  Build();
  for (const std::string& id : kActivityIds) {
    // Stopped, so the bars hold what the test sets.
    Bar(id).SetEnabled(false);
    BarImage(id).SetFillAmount(GetParam().fill);
  }
  home->currentlyActiveActivity = GetParam().open;
  EXPECT_EQ(happiness->IsExperienceGrantable(), GetParam().grantable);
}

INSTANTIATE_TEST_SUITE_P(Happiness, Grantable,
                         ::testing::Values(GrantCase{"Sleep", 0.98f, false}, GrantCase{"Sleep", 0.97f, true},
                                           GrantCase{"Food", 1.0f, false}, GrantCase{"Toilet", 0.99f, false},
                                           GrantCase{"Bath", 0.5f, true}, GrantCase{"Play", 0.98f, false},
                                           GrantCase{"", 1.0f, true}, GrantCase{"None", 1.0f, true}),
                         [](const auto& info) {
                           return (info.param.open.empty() ? std::string("NoActivity") : info.param.open) +
                                  std::to_string(info.index);
                         });

// Ids match exactly, including their case, so "food" finds nothing, and an unknown id gives null
// instead of some default bar.
TEST_F(Happiness, EachActivityIdFindsItsOwnController) {
  Build();
  for (const std::string& id : kActivityIds) EXPECT_EQ(happiness->GetActivityController(id), bars.at(id)) << id;
  for (const std::string id : {"", "None", "food", "Store"}) EXPECT_EQ(happiness->GetActivityController(id), nullptr) << id;
}

}  // namespace
