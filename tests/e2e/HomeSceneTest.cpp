/*
 * Checks the home's bookkeeping against the wall clock: how bars decay and are banked, when
 * experience, coins, adverts and alerts are given out, and what reaches the player file. A test
 * shapes the record, EnterHome writes it and waits for the level catalog, and the test then acts
 * through clicks or direct calls on the live controllers. Two clocks matter: stepping frames moves
 * game time, for easing bars and sliding panels, while hours pass only when a test advances the
 * frozen wall clock. RestartHome keeps the folders and the advanced clock, so rules that span
 * several starts can be tested.
 */
#include "GameHarness.h"

#include "data/PrefStrings.h"
#include "data/UserInfo.h"
#include "home/ActivityController.h"
#include "home/GameController.h"
#include "home/HappinessBarController.h"
#include "platform/ads/Ads.h"
#include "platform/core/DateText.h"
#include "platform/core/WallClock.h"
#include "platform/engine/Engine.h"
#include "platform/json/JsonNode.h"
#include "platform/prefs/Prefs.h"
#include "progression/LevelData.h"
#include "shell/NotificationAlertController.h"
#include "startup/LoadingScreen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr double kHour = 3600;

// Counted back from the wall clock at the moment of the call, so a stamp made before an Advance
// grows older with it.
std::string HoursAgo(double hours) { return platform::DateText::Format(platform::WallClock::Now().AddSeconds(-hours * kHour)); }

// The care time is given in hours before now, but the reward time is ready-made date text,
// normally from HoursAgo; the two are independent, so a bar can be freshly cared for and long
// unrewarded.
platform::JsonWriter Entry(const std::string& id, float level, double doneHoursAgo, const std::string& rewarded = "") {
  return {{"id", id},
          {"lastProgressFillAmount", level},
          {"lastTimeActivityDone", HoursAgo(doneHoursAgo)},
          {"lastTimeRewarded", rewarded}};
}

// The real home for a returning player whose record the test writes first.
class HomeScene : public ::testing::Test {
 protected:
  // The same id that EnterHomeAsReturningPlayer stores by default, so the record belongs to the
  // player who enters.
  HomeScene() : record(GameHarness::PackedRecord()) { record["UUID"] = "returning"; }

  void EnterHome() {
    game.WritePlayerFile(record);
    ASSERT_TRUE(game.EnterHomeAsReturningPlayer());
    // The instance is tested first because Home() dereferences it. A level above zero is the sign
    // that the catalog and the record have both arrived.
    ASSERT_TRUE(game.RunUntil([] { return GameController::instance && Home().levelData->currentLevel > 0; }, 1200))
        << "the level catalog and the record are in";
    ASSERT_TRUE(game.RunUntil(LoadingScreenGone)) << "the loading screen lets the player in";
  }

  // The app closed and opened again: straight back into the home.
  void RestartHome() {
    // Does not write the record again: the new start reads what the game itself saved, which is
    // what the tests over several days rely on.
    game.Restart();
    ASSERT_TRUE(game.RunUntil([] { return GameController::instance && Home().levelData->currentLevel > 0; }, 1200));
    ASSERT_TRUE(game.RunUntil(LoadingScreenGone));
  }

  static bool LoadingScreenGone() {
    // No screen object at all counts as gone, so the wait also ends in a scene that has none.
    const LoadingScreen* screen = LoadingScreen::instance.get();
    return screen == nullptr || !screen->loadingScreen || !screen->loadingScreen->activeSelf();
  }

  static GameController& Home() { return *GameController::instance; }
  static ActivityProgressController& Bar(const std::string& id) {
    return *HappinessBarController::instance->GetActivityController(id);
  }
  // Moves game time only. The cast rounds down to whole frames, so keep waits clear of exact
  // limits.
  void Seconds(double seconds) { game.Step(static_cast<int>(seconds / GameHarness::kDelta)); }
  // Moves the wall clock, then lets the bars ease to what they should show.
  void AwayFor(double hours) {
    // The clock jumps in one go, and the bar on screen follows over the next frames; three seconds
    // let it arrive before a test reads it.
    platform::WallClock::Advance(hours * kHour);
    Seconds(3);
  }
  // A title may be waiting behind another alert, so tests that ask whether one was raised need
  // both places.
  bool AlertQueuedOrShown(const std::string& title) {
    if (game.ShownAlertTitle() == title) return true;
    for (const auto& alert : NotificationAlertController::PendingAlerts())
      if (alert.title == title) return true;
    return false;
  }

  GameHarness game;
  platform::JsonWriter record;
};

TEST_F(HomeScene, CareBanksWhatTheBarShowsNowNotWhatWasStored) {
  // Worked through: 0.6 after three of the six hours is 0.6 x 0.5 = 0.3, and care of 0.1 makes
  // 0.4. Adding to the stored level instead would give 0.7.
  record["activityProgress"] = {Entry(PrefStrings::EatID, 0.6f, 0)};
  EnterHome();
  Seconds(3);
  EXPECT_NEAR(Bar(PrefStrings::EatID).ShownFill(), 0.6, 0.01);

  AwayFor(3);
  EXPECT_NEAR(Bar(PrefStrings::EatID).ShownFill(), 0.3, 0.01) << "half of six hours gone";
  // The click makes food the open activity, the one whose bar the following AddExperience call
  // fills.
  ASSERT_TRUE(game.Click(PrefStrings::EatID));
  Home().AddExperience(5, 0.1f);
  Seconds(3);
  EXPECT_NEAR(Bar(PrefStrings::EatID).ShownFill(), 0.4, 0.01);
  // The stored level must be the new base too, or the next decay would start from the wrong value.
  EXPECT_NEAR(UserInfo::Instance().activityProgressDictionary.at(PrefStrings::EatID).lastProgressFillAmount, 0.4, 0.01);

  AwayFor(6);
  EXPECT_NEAR(Bar(PrefStrings::EatID).ShownFill(), 0.0, 0.001) << "empty six hours after the care";
}

TEST_F(HomeScene, ThreeHoursAsleepAtHalfAreCreditedAsAFullBar) {
  // The idle flag and the room together tell the start that the player left with the puppy asleep,
  // so the three hours away count as sleep and not as neglect.
  record["isAtIdleActivity"] = true;
  record["lastSelectedRoom"] = PrefStrings::SleepID;
  record["activityProgress"] = {Entry(PrefStrings::SleepID, 0.5f, 3)};
  EnterHome();
  Seconds(3);
  EXPECT_GE(Bar(PrefStrings::SleepID).StoredLevel(), PrefStrings::MaxProgressFillAmount);
  // Slightly below full, because the shown bar eases towards the stored level and need not have
  // reached it exactly.
  EXPECT_GE(Bar(PrefStrings::SleepID).ShownFill(), 0.97f);
  EXPECT_GT(UserInfo::Instance().experience, 0) << "never rewarded before: the full bar pays at once";
}

// The cases come in pairs around each cool-down, three hours for sleep, four for the bath and six
// for the toilet: a tenth of an hour short must not pay, the exact time must.
struct CooldownCase {
  const char* id;
  double hoursSinceReward;
  bool pays;
};

class HomeCooldown : public HomeScene, public ::testing::WithParamInterface<CooldownCase> {};

// A full idle bar resumed at start-up pays its experience once its cool-down has run out.
TEST_P(HomeCooldown, AFullIdleBarPaysOnlyOnceItsCooldownHasRunOut) {
  const CooldownCase& c = GetParam();
  record["isAtIdleActivity"] = true;
  record["lastSelectedRoom"] = c.id;
  // The care stamp is now, so the bar is still nearly full at the start and only the age of the
  // reward decides the outcome.
  record["activityProgress"] = {Entry(c.id, 0.99f, 0, HoursAgo(c.hoursSinceReward))};
  EnterHome();
  Seconds(5);
  EXPECT_EQ(UserInfo::Instance().experience > 0, c.pays) << c.id << " after " << c.hoursSinceReward << " h";
}

INSTANTIATE_TEST_SUITE_P(HomeScene, HomeCooldown,
                         ::testing::Values(CooldownCase{"Sleep", 2.9, false}, CooldownCase{"Sleep", 3.0, true},
                                           CooldownCase{"Bath", 3.9, false}, CooldownCase{"Bath", 4.0, true},
                                           CooldownCase{"Toilet", 5.9, false}, CooldownCase{"Toilet", 6.0, true}),
                         [](const auto& info) {
                           // The hours are part of the name because each activity appears twice,
                           // and they are multiplied by ten since a test name may not hold a dot:
                           // 3.0 gives "Sleep_30".
                           return std::string(info.param.id) + "_" + std::to_string(static_cast<int>(info.param.hoursSinceReward * 10));
                         });

TEST_F(HomeScene, EachActivityThatFillsUpShowsOneInterstitialUntilAnotherFills) {
  EnterHome();
  int interstitials = 0;
  bool wasShown = false;
  // Counts only the change from hidden to shown, so an advert that stays up for several frames
  // counts once. Closing it and clearing the flag at the end lets the next one count as new.
  const auto watch = [&] {
    for (int frame = 0; frame < 10; ++frame) {
      game.Step();
      const platform::AdOverlay overlay = platform::Ads::Provider().Overlay();
      const bool shown = overlay.shown && overlay.kind == platform::AdKind::Interstitial;
      if (shown && !wasShown) ++interstitials;
      wasShown = shown;
    }
    platform::Ads::Provider().Close();
    wasShown = false;
  };
  ActivityController::UpdateActivityProgress(PrefStrings::EatID, 1.0f);
  watch();
  ActivityController::UpdateActivityProgress(PrefStrings::EatID, 1.0f);
  watch();
  EXPECT_EQ(interstitials, 1) << "the same activity full twice";
  ActivityController::UpdateActivityProgress(PrefStrings::SleepID, 1.0f);
  watch();
  EXPECT_EQ(interstitials, 2);
  // The id of the last activity that showed an advert is kept in the preferences; a repeat of that
  // id is what the second call above must not turn into another advert.
  EXPECT_EQ(platform::Prefs::GetString(PrefStrings::LastActivityIdOnAd), PrefStrings::SleepID);
}

TEST_F(HomeScene, FullHappinessPaysOnceAboutASecondLaterAndThenNotForEightHours) {
  // Happiness depends on the bars together, so all five are filled. It is called again after each
  // jump of the clock, because the bars have decayed in the meantime.
  const auto fillEveryBar = [] {
    for (const std::string& id : {PrefStrings::EatID, PrefStrings::SleepID, PrefStrings::BathID, PrefStrings::ToiletID,
                                  PrefStrings::PlayID})
      ActivityController::UpdateActivityProgress(id, 1.0f);
  };
  EnterHome();
  const int coinsBefore = UserInfo::Instance().coins;
  fillEveryBar();
  ASSERT_TRUE(game.RunUntil([] { return HappinessBarController::instance->Happiness() >= 0.98f; }));
  Seconds(0.5);
  EXPECT_FALSE(AlertQueuedOrShown("Happiness Reward")) << "not at once";
  Seconds(1);
  EXPECT_TRUE(AlertQueuedOrShown("Happiness Reward"));
  // Follows the game's formula, so it must change with it: a level 1 player gets 1 x 10 + 50 = 60
  // coins.
  const int reward = Home().GetCurrentLevel() * 10 + 50;
  EXPECT_EQ(UserInfo::Instance().coins, coinsBefore + reward) << "paid once although full for many frames";

  NotificationAlertController::ClearPendingAlerts();
  platform::WallClock::Advance(7.9 * kHour);
  fillEveryBar();
  Seconds(3);
  EXPECT_EQ(UserInfo::Instance().coins, coinsBefore + reward) << "7.9 hours later";

  // With the clock frozen between the jumps, 7.9 + 0.1 puts this at eight hours after the first
  // payment, so the limit itself already pays.
  platform::WallClock::Advance(0.1 * kHour);
  fillEveryBar();
  Seconds(3);
  EXPECT_EQ(UserInfo::Instance().coins, coinsBefore + 2 * reward) << "eight hours later";
}

TEST_F(HomeScene, TheDailyRewardComesOnTheFirstStartMoreThanADayLater) {
  EnterHome();
  Seconds(1);
  EXPECT_FALSE(AlertQueuedOrShown("Daily Rewards!")) << "the first day only stamps";
  // Read after the first start, so whatever that start changed is not counted as part of the daily
  // reward.
  const int coins = UserInfo::Instance().coins;

  platform::WallClock::Advance(23 * kHour);
  RestartHome();
  Seconds(1);
  EXPECT_FALSE(AlertQueuedOrShown("Daily Rewards!")) << "within the day";

  // Now 24.5 hours after the first stamp but only 1.5 after the last start, so this also shows
  // that the start at 23 hours did not renew the stamp.
  platform::WallClock::Advance(1.5 * kHour);
  RestartHome();
  Seconds(1);
  EXPECT_TRUE(AlertQueuedOrShown("Daily Rewards!"));
  const int paid = UserInfo::Instance().coins - coins;
  EXPECT_GE(paid, 10);
  EXPECT_LE(paid, 40) << "a level 1 player";
}

TEST_F(HomeScene, TheDailyRewardOfATopLevelPlayerNeverExceedsAThousandCoins) {
  record["experience"] = 1000000;
  record["lastRewardedLevel"] = 39;
  EnterHome();
  // Six days give six separate amounts to hold against the range. The coins are read again before
  // each restart, so only that start's payment is measured; 24.5 hours keep each start beyond the
  // day.
  for (int day = 1; day <= 6; ++day) {
    const int coins = UserInfo::Instance().coins;
    platform::WallClock::Advance(24.5 * kHour);
    RestartHome();
    Seconds(1);
    const int paid = UserInfo::Instance().coins - coins;
    EXPECT_GE(paid, 400) << "day " << day;
    EXPECT_LE(paid, 1000) << "day " << day;
  }
}

TEST_F(HomeScene, ALevelUpPaysOnceAndASkippedLevelPaysNothing) {
  EnterHome();
  const LevelData& levels = *Home().levelData;
  // The list counts from zero, so index 1 is level 2 and index 3 is level 4. Its experience is the
  // total needed for the level.
  const int toLevel2 = levels.levelInfos.at(1).experience;
  Home().AddExperience(static_cast<float>(toLevel2), 0);
  EXPECT_EQ(levels.currentLevel, 2);
  EXPECT_TRUE(AlertQueuedOrShown("Level Upgraded!"));
  EXPECT_EQ(UserInfo::Instance().lastRewardedLevel, 1);
  // The next check searches the queue as well, so a leftover alert would be taken for a second
  // reward.
  NotificationAlertController::ClearPendingAlerts();
  Home().AddExperience(1, 0);
  EXPECT_FALSE(AlertQueuedOrShown("Level Upgraded!")) << "still level 2";

  // The thresholds are totals, so what the player already has is taken off; the addition then
  // lands on level 4 and passes over level 3 in a single call.
  const int toLevel4 = levels.levelInfos.at(3).experience - UserInfo::Instance().experience;
  Home().AddExperience(static_cast<float>(toLevel4), 0);
  EXPECT_EQ(levels.currentLevel, 4);
  EXPECT_FALSE(AlertQueuedOrShown("Level Upgraded!")) << "level 3 was skipped";
  EXPECT_EQ(UserInfo::Instance().lastRewardedLevel, 1);
}

TEST_F(HomeScene, OpeningFoodTwiceSlidesThePanelInAndOutAgain) {
  EnterHome();
  ASSERT_TRUE(Home().panel_FoodInventory);
  EXPECT_FLOAT_EQ(Home().panel_FoodInventory->anchoredPosition().y, GameController::kFoodPanelHiddenY);
  ASSERT_TRUE(game.Click(PrefStrings::EatID));
  // The slide has to be finished by now, since the position is compared with the end value and not
  // with a range.
  Seconds(1.1);
  EXPECT_FLOAT_EQ(Home().panel_FoodInventory->anchoredPosition().y, GameController::kFoodPanelShownY);
  EXPECT_EQ(Home().currentlyActiveActivity, PrefStrings::EatID);
  ASSERT_TRUE(game.RunUntil([&] { return game.ShownAlert() != nullptr; }));
  EXPECT_EQ(game.ShownAlertTitle(), "Go to shop") << "a hungry puppy and no food at all";
  // The store covers the next step of the test, so it is opened by this OK and closed again before
  // food is clicked a second time.
  ASSERT_TRUE(game.Click("OkButton"));
  Seconds(1);
  ASSERT_TRUE(game.Click("CloseStore")) << "OK of \"Go to shop\" opened the store";
  ASSERT_TRUE(game.Click(PrefStrings::EatID));
  Seconds(1.1);
  EXPECT_FLOAT_EQ(Home().panel_FoodInventory->anchoredPosition().y, GameController::kFoodPanelHiddenY);
}

// The two values lie just either side of the level at which the puppy counts as fed, so a small
// shift of that limit fails one of the cases.
struct PlayGateCase {
  float foodBar;
  bool hungry;
};

class HomePlayGate : public HomeScene, public ::testing::WithParamInterface<PlayGateCase> {};

TEST_P(HomePlayGate, PlayOpensOnlyForAFedPuppy) {
  record["activityProgress"] = {Entry(PrefStrings::EatID, GetParam().foodBar, 0)};
  EnterHome();
  // Lets the food bar ease to its level before the click; the entry is stamped now, so nothing
  // decays meanwhile.
  Seconds(3);
  ASSERT_TRUE(game.Click(PrefStrings::PlayID));
  EXPECT_EQ(AlertQueuedOrShown("Your Puppy is Hungry"), GetParam().hungry) << GetParam().foodBar;
  EXPECT_EQ(Home().currentlyActiveActivity, PrefStrings::PlayID) << "the playground opens either way";
}

INSTANTIATE_TEST_SUITE_P(HomeScene, HomePlayGate,
                         ::testing::Values(PlayGateCase{0.44f, true}, PlayGateCase{0.46f, false}),
                         [](const auto& info) { return "food_" + std::to_string(static_cast<int>(info.param.foodBar * 100)); });

TEST_F(HomeScene, ClosingTheHomeWritesTheBarsAndBalancesToThePlayerFile) {
  EnterHome();
  Seconds(3);
  ActivityController::UpdateActivityProgress(PrefStrings::BathID, 0.7f);
  UserInfo::Instance().coins = 4321;
  // Loading another scene ends the home, and that is what triggers the save; two frames let the
  // change of scene go through before the file is read.
  platform::Engine::Current()->scenes().LoadScene(PrefStrings::UserLoginScene);
  game.Step(2);
  const auto saved = platform::JsonNode::TryParse(game.PlayerFileText());
  ASSERT_TRUE(saved);
  EXPECT_EQ((*saved)["coins"].AsInt(), 4321);
  bool bathSaved = false;
  // The entries are searched by id because their order is not part of the check. If the bath is
  // missing, the flag stays false and the whole file is printed.
  for (const platform::JsonNode& entry : (*saved)["activityProgress"].Elements())
    if (entry["id"].AsString() == PrefStrings::BathID) bathSaved = std::abs(entry["lastProgressFillAmount"].AsFloat() - 0.7f) < 0.01f;
  EXPECT_TRUE(bathSaved) << game.PlayerFileText();
}

}  // namespace
