/*
 * Plays rewarded adverts from the request to the payout and checks balances, alerts, experience,
 * saves and the six-hour wait between adverts of one kind. Watch starts an advert through the
 * panel, then either runs the local provider past the end of the video or closes it early.
 * Purchase reports through callbacks that the fixture fills in, which is how the order of alert
 * and payout can be checked. The clock is frozen, so the wait changes only when a test advances
 * it. Provider, clock, player record and alert queue are shared by the whole program and are put
 * back after each test.
 */
#include "shell/Purchase.h"

#include "data/PrefStrings.h"
#include "data/UserInfo.h"
#include "platform/ads/Ads.h"
#include "platform/ads/LocalAdProvider.h"
#include "platform/core/WallClock.h"
#include "platform/engine/BuildScope.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/prefs/Prefs.h"
#include "shell/NotificationAlertController.h"
#include "support/ScopedStorage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using platform::DateTime;
using platform::WallClock;

// The panel with counted rewards, a local provider whose videos last a second, and the alerts held in the queue.
class Rewards : public ::testing::Test {
 protected:
  static constexpr double kDelta = 0.1;

  Rewards() {
    platform::Prefs::Reload();
    WallClock::Freeze(*DateTime::FromCivil(2026, 12, 22, 10, 0, 0));
    auto provider = std::make_unique<platform::LocalAdProvider>(platform::LocalAdSettings{.rewardedSeconds = 1});
    provider->Initialize();
    platform::Ads::Use(std::move(provider));
    UserInfo::instance = std::make_shared<UserInfo>();
    UserInfo::Instance().coins = 50;
    UserInfo::Instance().bucks = 5;
    NotificationAlertController::ClearPendingAlerts();
    // The panel's texts and callbacks are filled in while the scope is open, so they are in place
    // when it closes.
    const platform::BuildScope building(engine);
    auto& scene = engine.scenes().GetActiveScene();
    // Disabled, so it does not take alerts off the queue and the tests can read them there.
    scene.CreateGameObject("Alerts").AddComponent<NotificationAlertController>().SetEnabled(false);
    platform::GameObject& panel = scene.CreateGameObject("CurrencyPanel");
    coins = &scene.CreateGameObject("Coins", &panel.transform()).AddComponent<platform::Text>();
    bucks = &scene.CreateGameObject("Bucks", &panel.transform()).AddComponent<platform::Text>();
    purchase = &panel.AddComponent<Purchase>();
    purchase->coinsText = *coins;
    purchase->bucksText = *bucks;
    purchase->addCoins = [this](int amount) {
      EXPECT_EQ(Alerts().size(), alertsBeforeReward + 1) << "the alert comes before the balance changes";
      UserInfo::Instance().coins += amount;
    };
    purchase->addBucks = [](int amount) { UserInfo::Instance().bucks += amount; };
    purchase->addExperience = [this](int xp) { experience.push_back(xp); };
    purchase->saveRecord = [this] { ++saves; };
  }
  ~Rewards() override {
    // This body runs before the members are destroyed, so the provider goes while the panel and
    // the engine still exist.
    platform::Ads::Use(nullptr);
    NotificationAlertController::ClearPendingAlerts();
    WallClock::UseSystemTime();
    UserInfo::instance = std::make_shared<UserInfo>();
  }

  static const std::deque<NotificationAlertController::NotificationHolderClass>& Alerts() {
    return NotificationAlertController::PendingAlerts();
  }
  std::string LastAlert() const {
    return Alerts().empty() ? std::string() : Alerts().back().title + " / " + Alerts().back().content;
  }
  void Watch(bool coinsAdvert, bool toTheEnd = true) {
    // Counted before the advert starts; the coins callback expects exactly one alert more than
    // this.
    alertsBeforeReward = Alerts().size();
    if (coinsAdvert)
      purchase->ViewAdAndEarnCoins();
    else
      purchase->ViewAdAndEarnGems();
    // No overlay means that no video began, as during the wait or when none is available, so there
    // is nothing to play or close.
    if (!platform::Ads::Provider().Overlay().shown) return;
    if (toTheEnd) {
      // Twelve steps of 0.1 make 1.2 seconds, enough to pass the end of a one-second video. The
      // provider is updated by hand beside the engine.
      for (int i = 0; i < 12; ++i) {
        platform::Ads::Provider().Update(kDelta);
        engine.Step(kDelta);
      }
    } else {
      platform::Ads::Provider().Close();
    }
  }

  testsupport::ScopedStorage storage;
  platform::Engine engine;
  platform::Text* coins = nullptr;
  platform::Text* bucks = nullptr;
  Purchase* purchase = nullptr;
  std::vector<int> experience;
  int saves = 0;
  std::size_t alertsBeforeReward = 0;
};

TEST_F(Rewards, TheFirstCoinAdvertPaysAndTheGemAdvertIsStillThere) {
  engine.Step(kDelta);
  EXPECT_EQ(coins->text(), "50") << "the balances are shown when the panel starts";
  Watch(true);
  EXPECT_EQ(UserInfo::Instance().coins, 150);
  EXPECT_EQ(LastAlert(), "Congratulations! / You Brought 100 Coins!");
  EXPECT_EQ(coins->text(), "150") << "the panel shows the new balance at once";
  EXPECT_TRUE(platform::Prefs::HasKey(PrefStrings::LastRewardAdDate + "Coins"));
  EXPECT_FALSE(platform::Prefs::HasKey(PrefStrings::LastRewardAdDate + "Gems"));
  Watch(false);
  EXPECT_EQ(UserInfo::Instance().bucks, 15);
  EXPECT_EQ(LastAlert(), "Congratulations! / You Brought 10 Gems!");
  // Ten points for each advert, whichever currency it pays.
  EXPECT_EQ(experience, (std::vector<int>{10, 10}));
  EXPECT_EQ(saves, 2) << "each reward is kept";
}

struct CooldownCase {
  const char* name;
  double secondsLater;
  bool pays;
  const char* remaining;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const CooldownCase& c, std::ostream* out) { *out << c.name; }

class Cooldowns : public Rewards, public ::testing::WithParamInterface<CooldownCase> {};

TEST_P(Cooldowns, ASecondAdvertOfTheSameKindWaitsSixHours) {
  const CooldownCase& c = GetParam();
  Watch(true);
  // Only this moves the frozen clock; the frames inside Watch do not add to the wait.
  WallClock::Advance(c.secondsLater);
  Watch(true);
  // The start of 50 plus one or two rewards of 100.
  EXPECT_EQ(UserInfo::Instance().coins, c.pays ? 250 : 150);
  if (!c.pays) {
    EXPECT_EQ(LastAlert(), std::string("Come Back Later! / Ad will be available after ") + c.remaining);
  }
}

// The wait left is 21600 seconds minus the time passed. For 53:57 that is 21600 - 3237 = 18363, or
// 5 hours, 6 minutes and 3 seconds, written without leading zeros. Exactly six hours already pays.
// 26 hours shows that whole days count, as the hours part alone would be 2. A clock set back
// lengthens the wait: one hour gives 7, two days give 48 + 6 = 54.
INSTANTIATE_TEST_SUITE_P(
    Rewards, Cooldowns,
    ::testing::Values(CooldownCase{"FiveHoursFiftyNine", 5 * 3600 + 59 * 60, false, "0:1:0s"},
                      CooldownCase{"UnpaddedNumbers", 53 * 60 + 57, false, "5:6:3s"},
                      CooldownCase{"ExactlySixHours", 6 * 3600, true, ""},
                      CooldownCase{"ADayAndTwoHours", 26 * 3600, true, ""},
                      CooldownCase{"ClockSetBackAnHour", -3600, false, "7:0:0s"},
                      CooldownCase{"ClockSetBackTwoDays", -2 * 86400, false, "54:0:0s"}),
    [](const auto& info) { return std::string(info.param.name); });

// An hour later both kinds are refused, so each has paid just once: 50 + 100 coins and 5 + 10
// gems.
TEST_F(Rewards, TheTwoKindsAreCountedApart) {
  Watch(false);
  Watch(true);
  WallClock::Advance(3600);
  Watch(false);
  Watch(true);
  EXPECT_EQ(UserInfo::Instance().coins, 150);
  EXPECT_EQ(UserInfo::Instance().bucks, 15);
}

TEST_F(Rewards, AVideoClosedEarlyPaysNothing) {
  Watch(true, false);
  EXPECT_EQ(UserInfo::Instance().coins, 50);
  EXPECT_TRUE(experience.empty());
  EXPECT_EQ(LastAlert(), "No Reward / The video was closed before its end, so it paid nothing.");
}

// The time is stored on the request and not on the payout, so even an advert that could not be
// shown starts the wait.
TEST_F(Rewards, WithoutAVideoThePlayerIsToldAndTheSixHoursHaveBegun) {
  platform::Ads::Use(std::make_unique<platform::LocalAdProvider>(platform::LocalAdSettings{.hasRewardedVideo = false}));
  platform::Ads::Provider().Initialize();
  Watch(true);
  EXPECT_EQ(LastAlert(), "Sorry! / No Ad is available currently");
  EXPECT_TRUE(platform::Prefs::HasKey(PrefStrings::LastRewardAdDate + "Coins"));
  EXPECT_EQ(UserInfo::Instance().coins, 50);
}

// Text that cannot be read as a time must not block the advert; it is treated as if none had been
// watched.
TEST_F(Rewards, AnUnreadableStoredTimeCountsAsNone) {
  platform::Prefs::SetString(PrefStrings::LastRewardAdDate + "Coins", "yesterday");
  Watch(true);
  EXPECT_EQ(UserInfo::Instance().coins, 150);
}

// A kind that is neither coins nor gems stops before the alert, the experience and the save.
TEST_F(Rewards, AnyOtherKindGrantsNothing) {
  purchase->update("Bones", 100);
  EXPECT_TRUE(Alerts().empty());
  EXPECT_TRUE(experience.empty());
  EXPECT_EQ(saves, 0);
}

TEST(RewardTimes, TheStoredFormReadsBackExactlyAndCarriesTheLocalKind) {
  const DateTime moment = *DateTime::FromCivil(2026, 12, 22, 10, 30, 15, 250);
  const std::string stored = Purchase::ToStored(moment);
  EXPECT_EQ(Purchase::FromStored(stored), moment);
  // The stored text is a signed 64-bit number in decimal, so a set top bit makes it negative.
  EXPECT_LT(std::stoll(stored), 0) << "the local kind's top bit";
  // Digits followed by anything else are refused as a whole, not read as 12.
  EXPECT_EQ(Purchase::FromStored("12x"), std::nullopt);
  // Fractions of a second are cut, not rounded: 3.9 shows as 3.
  EXPECT_EQ(Purchase::Remaining(5 * 3600 + 7 * 60 + 3.9), "5:7:3s");
}

}  // namespace
