/*
 * Checks how experience becomes a level, and what a change of level pays, shows and asks of the
 * player. The fixture puts the component beside a game controller, an alert queue and a badge; the
 * cases call its methods directly and read the results back from the player record, the pending
 * alerts, the preferences and the badge. Record, alerts, clock and random seed are reached through
 * static calls, so the fixture sets them before each case and clears what could reach the next
 * one. The later cases cover the daily reward and the registration reminder, both timed by stamps
 * kept in the preferences.
 */
#include "progression/LevelData.h"

#include "data/PrefStrings.h"
#include "data/UserInfo.h"
#include "home/GameController.h"
#include "platform/core/DateText.h"
#include "platform/core/Random.h"
#include "platform/core/WallClock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/prefs/Prefs.h"
#include "platform/rating/RatingPrompt.h"
#include "shell/NotificationAlertController.h"

#include "support/LogCapture.h"
#include "support/ScopedStorage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Shorthand for one catalog entry, with bucks ahead of coins: {100, 1, 20} starts at 100
// experience and pays 1 buck and 20 coins. The defaults let {100} stand for a level that pays
// nothing.
struct Level {
  int threshold;
  int bucks = 0;
  int coins = 0;
};

std::vector<LevelInfo> Catalog(const std::vector<Level>& levels) {
  std::vector<LevelInfo> infos;
  for (const Level& level : levels) {
    // The id is taken from the size before the push, so ids run 1, 2, 3 in list order and a
    // level's place in the list fixes its number.
    infos.push_back({.levelId = static_cast<int>(infos.size()) + 1,
                     .experience = level.threshold,
                     .rewardCoins = level.coins,
                     .rewardBucks = level.bucks});
  }
  return infos;
}

// Thresholds every `step` experience, paying nothing, so that only the level matters.
std::vector<LevelInfo> EvenCatalog(int count, int step) {
  std::vector<Level> levels;
  // Level n starts at (n - 1) * step: with a step of 100, level 1 starts at 0 and level 40 at
  // 3900.
  for (int i = 0; i < count; ++i) levels.push_back({.threshold = i * step});
  return Catalog(levels);
}

// Joins the queued titles in queue order, as in "[Level Upgraded!][Register]", so one comparison
// checks which alerts are waiting, how many and in what order. An empty queue gives an empty
// string.
std::string Titles() {
  std::string titles;
  for (const auto& alert : NotificationAlertController::PendingAlerts()) titles += "[" + alert.title + "]";
  return titles;
}

// The home's level component with the pieces it talks to, on an engine that is
// never stepped: each case calls the component the way the home would, with a
// frozen wall clock and a fixed seed.
class LevelDataTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the scoped storage is already in place when
  // the preferences are reloaded. The fixed seed makes the random draws repeat from run to run.
  LevelDataTest() {
    platform::Prefs::Reload();
    platform::WallClock::Freeze(kNow);
    platform::Random::Seed(11);
    NotificationAlertController::ClearPendingAlerts();
    UserInfo::instance = std::make_shared<UserInfo>();
    platform::Scene& scene = engine.scenes().GetActiveScene();
    home = &scene.CreateGameObject("Home").AddComponent<GameController>();
    scene.CreateGameObject("Alerts").AddComponent<NotificationAlertController>();
    platform::GameObject& badge = scene.CreateGameObject("LevelBadge");
    levels = &badge.AddComponent<LevelData>();
    bar = &badge.AddComponent<platform::Image>();
    text = &badge.AddComponent<platform::Text>();
    levels->progressBar = *bar;
    levels->levelText = *text;
    home->levelData = *levels;
  }
  // The alerts, the user record and the clock setting are static and would outlive the fixture.
  // This body runs before the members are destroyed, so the engine still exists while they are
  // cleared.
  ~LevelDataTest() override {
    NotificationAlertController::ClearPendingAlerts();
    UserInfo::instance.reset();
    platform::WallClock::UseSystemTime();
  }

  UserInfo& record() { return UserInfo::Instance(); }
  // Puts the component where a loaded home would have it.
  void StartAt(int experience, int lastRewardedLevel) {
    // The record is written before the update so that both hold the same experience. While
    // currentLevel is 0 the update counts as the first one and pays nothing; on a component that
    // already has a level it is an ordinary update, which can pay for a rise of one level.
    record().experience = experience;
    record().lastRewardedLevel = lastRewardedLevel;
    levels->UpdateLevelData(experience);
  }
  // Gives a stamp in the same text form the component stores, measured back from the frozen clock,
  // so the age is exact however long the test takes.
  static std::string HoursAgo(double hours) {
    return platform::DateText::Format(platform::WallClock::Now().AddSeconds(-hours * 3600));
  }

  inline static const platform::DateTime kNow = *platform::DateTime::FromCivil(2026, 3, 10, 12);
  // Declared before the engine, so it is built first and destroyed last: the engine and its
  // components come and go while the scoped storage is in place.
  testsupport::ScopedStorage storage;
  platform::Engine engine;
  // These pointers own nothing. They refer to objects created in the engine's active scene.
  GameController* home = nullptr;
  LevelData* levels = nullptr;
  platform::Image* bar = nullptr;
  platform::Text* text = nullptr;
};

// A threshold counts as reached at exactly its value: 99 is level 1 and 100 is level 2. The result
// has a floor of 1, even below the first threshold or with no thresholds, and past the last
// threshold it stays at the number of levels.
TEST_F(LevelDataTest, TheLevelIsTheCountOfThresholdsReached) {
  struct Case {
    std::vector<int> thresholds;
    int experience;
    int level;
  };
  const std::vector<Case> cases = {
      {{0, 100, 250}, 0, 1},   {{0, 100, 250}, 99, 1},     {{0, 100, 250}, 100, 2}, {{0, 100, 250}, 249, 2},
      {{0, 100, 250}, 250, 3}, {{0, 100, 250}, 10000, 3}, {{10, 100}, 5, 1},        {{}, 500, 1},
  };
  for (const Case& c : cases) {
    std::vector<Level> catalog;
    for (int threshold : c.thresholds) catalog.push_back({.threshold = threshold});
    levels->levelInfos = Catalog(catalog);
    EXPECT_EQ(levels->GetCurrentLevel(c.experience), c.level)
        << c.experience << " with " << c.thresholds.size() << " levels";
  }
}

TEST_F(LevelDataTest, TheBarShowsTheWayToTheNextLevelAndKeepsTheRecordInStep) {
  levels->levelInfos = Catalog({{0}, {100}, {250}});
  // Level 2 runs from 100 to 250, so 175 fills (175 - 100) / (250 - 100) = 0.5 of the bar.
  StartAt(175, 1);
  EXPECT_EQ(levels->currentLevel, 2);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.5f);
  EXPECT_EQ(text->text(), "2");
  EXPECT_EQ(record().experience, 175);
}

TEST_F(LevelDataTest, ExperienceGrowsByAFactorThatRisesWithTheLevel) {
  struct Case {
    int level;
    std::set<int> common;   // gains for 10 experience that the draws must show
    std::set<int> allowed;  // the top one only comes with a draw of exactly 0.25
  };
  // The factor is the whole part of a draw in [0.1, 0.25] times the level, at least 1.
  const std::vector<Case> cases = {
      {1, {10}, {10}},
      {3, {10}, {10}},
      {4, {10}, {10}},
      {10, {10, 20}, {10, 20}},
      {12, {10, 20}, {10, 20, 30}},
      {40, {40, 50, 60, 70, 80, 90}, {40, 50, 60, 70, 80, 90, 100}},
  };
  // Far wider than the largest gain of 100, so a gain cannot lift the player into the next level
  // and change the factor under test.
  constexpr int kStep = 100000;
  levels->levelInfos = EvenCatalog(50, kStep);
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int draw = 0; draw < 400; ++draw) {
      const int base = (c.level - 1) * kStep;
      // Each draw starts again from the level's own threshold. The coins are read after this call,
      // so the difference below belongs to AddExperience alone.
      StartAt(base, c.level - 1);
      const int coinsBefore = record().coins;
      levels->AddExperience(10);
      const int gain = record().experience - base;
      const int coins = record().coins - coinsBefore;
      seen.insert(gain);
      EXPECT_TRUE(c.allowed.contains(gain)) << "level " << c.level << " gained " << gain;
      EXPECT_EQ(levels->currentExperience, record().experience);
      EXPECT_GE(coins, 0);
      EXPECT_LE(coins, gain) << "level " << c.level;
    }
    // The allowed sets catch a gain that is too large or too small; this catches a factor that
    // ought to turn up in 400 draws and does not.
    for (int gain : c.common) EXPECT_TRUE(seen.contains(gain)) << "level " << c.level << " never gained " << gain;
  }
}

// At level 1 the factor is 1, so each call gains 20. After 600 calls the total is 12000, still
// below the second threshold of 100000, which keeps level and factor fixed while the bonuses are
// collected. The set is sorted, so its ends are the smallest and the largest bonus.
TEST_F(LevelDataTest, TheCoinBonusStaysBelowTheGain) {
  levels->levelInfos = EvenCatalog(5, 100000);
  StartAt(0, 0);
  std::set<int> bonuses;
  for (int draw = 0; draw < 600; ++draw) {
    const int coinsBefore = record().coins;
    levels->AddExperience(20);
    bonuses.insert(record().coins - coinsBefore);
  }
  EXPECT_EQ(*bonuses.begin(), 0);
  EXPECT_EQ(*bonuses.rbegin(), 19) << "the whole part of a draw below 1 times 20";
  EXPECT_GT(bonuses.size(), 15u);
}

TEST_F(LevelDataTest, CareBeforeTheFirstUpdateAddsToTheRecordInsteadOfReplacingIt) {
  levels->levelInfos = Catalog({{0}, {100}, {250}, {1000}});
  // Written straight to the record, without StartAt, so the component has not yet seen this
  // experience. Counting from its own starting value would lose the 500. With it, 500 is level 3,
  // the factor is 1 and the total becomes 510.
  record().experience = 500;
  record().lastRewardedLevel = 2;
  levels->AddExperience(10);
  EXPECT_EQ(record().experience, 510);
  EXPECT_EQ(levels->currentLevel, 3);
  EXPECT_THAT(NotificationAlertController::PendingAlerts(), IsEmpty()) << "the silent first update pays nothing";
}

TEST_F(LevelDataTest, NegativeExperienceIsRefusedWithALogLine) {
  levels->levelInfos = Catalog({{0}, {100}});
  StartAt(50, 0);
  // Captured from here on, so the line that is looked for comes from the refused call and not from
  // the setup.
  testsupport::LogCapture log;
  levels->AddExperience(-30);
  EXPECT_EQ(record().experience, 50);
  EXPECT_TRUE(log.Contains("negative"));
}

TEST_F(LevelDataTest, ARewardIsPaidOnceForAOneStepLevelUp) {
  levels->levelInfos = Catalog({{0}, {100, 1, 20}, {250, 2, 50}});
  // 150 is level 2, so the update to 260 is a rise of exactly one level. The record's coins and
  // bucks are set afterwards to non-zero values, which shows that the reward is added: 5 + 50 = 55
  // coins and 1 + 2 = 3 bucks.
  StartAt(150, 1);
  record().coins = 5;
  record().bucks = 1;
  levels->UpdateLevelData(260);
  EXPECT_EQ(levels->currentLevel, 3);
  EXPECT_EQ(record().bucks, 3);
  EXPECT_EQ(record().coins, 55);
  // The mark is one less than the level that was paid: paying level 3 stores 2.
  EXPECT_EQ(record().lastRewardedLevel, 2);
  ASSERT_EQ(NotificationAlertController::PendingAlerts().size(), 1u);
  const auto& alert = NotificationAlertController::PendingAlerts().front();
  EXPECT_EQ(alert.title, "Level Upgraded!");
  EXPECT_EQ(alert.content, "Congratulations! You have been rewarded Gems: 2 and Coins: 50 ");
  EXPECT_FALSE(alert.showTransition);

  levels->UpdateLevelData(260);
  // Falling to 150 makes the next update a one-step rise from 2 to 3 again. The stored mark of 2
  // is what stops a second payment.
  levels->UpdateLevelData(150);
  levels->UpdateLevelData(260);
  EXPECT_EQ(record().coins, 55) << "the same level again, also after falling back";
  EXPECT_EQ(NotificationAlertController::PendingAlerts().size(), 1u);
}

TEST_F(LevelDataTest, SkippingALevelOrTheFirstUpdatePaysNothing) {
  levels->levelInfos = Catalog({{0}, {100, 1, 20}, {250, 2, 50}});
  StartAt(300, 0);
  EXPECT_EQ(levels->currentLevel, 3) << "the first update at start";
  // Puts the component back to the state before its first update, so that StartAt settles silently
  // on level 1. The update to 300 then goes from 1 to 3 in one call, which pays for neither level
  // and leaves the mark at 0.
  levels->currentLevel = 0;
  StartAt(50, 0);
  levels->UpdateLevelData(300);
  EXPECT_EQ(levels->currentLevel, 3);
  EXPECT_EQ(record().coins, 0);
  EXPECT_EQ(record().bucks, 0);
  EXPECT_EQ(record().lastRewardedLevel, 0);
  EXPECT_THAT(NotificationAlertController::PendingAlerts(), IsEmpty());
}

// The text is put together from the parts that were paid. "Coins" brings a trailing space and
// "Gems" alone does not, so the strings must match to the last character.
TEST_F(LevelDataTest, RewardTextsNameWhatWasPaid) {
  struct Case {
    int level;
    int bucks;
    int coins;
    std::string title;  // empty: nothing is paid
    std::string text;
  };
  const std::vector<Case> cases = {
      {3, 0, 30, "Level Upgraded!", "Congratulations! You have been rewarded Coins: 30 "},
      {3, 2, 0, "Level Upgraded!", "Congratulations! You have been rewarded Gems: 2"},
      {3, 2, 50, "Level Upgraded!", "Congratulations! You have been rewarded Gems: 2 and Coins: 50 "},
      {1, 0, 5, "Welcome!", "You have been rewarded Coins: 5 "},
      {3, 0, 0, "", ""},
  };
  for (const Case& c : cases) {
    NotificationAlertController::ClearPendingAlerts();
    std::vector<Level> catalog = {{0}, {100}, {250}};
    // Keeps the threshold and replaces just the rewards of the level under test: for level 3 with
    // 2 and 50, entry 2 becomes {250, 2, 50}.
    catalog[static_cast<std::size_t>(c.level - 1)] = {catalog[static_cast<std::size_t>(c.level - 1)].threshold, c.bucks,
                                                      c.coins};
    levels->levelInfos = Catalog(catalog);
    record() = UserInfo();
    // Paying level 1 stores a mark of 0, so the case needs a mark below that to start from. It
    // also shows that a level with nothing to pay leaves the mark untouched at -1.
    record().lastRewardedLevel = -1;
    levels->RewardPlayer(c.level, true);
    EXPECT_EQ(record().bucks, c.bucks) << c.text;
    EXPECT_EQ(record().coins, c.coins) << c.text;
    EXPECT_EQ(record().lastRewardedLevel, c.title.empty() ? -1 : c.level - 1) << c.text;
    if (c.title.empty()) {
      EXPECT_THAT(NotificationAlertController::PendingAlerts(), IsEmpty());
      continue;
    }
    ASSERT_EQ(NotificationAlertController::PendingAlerts().size(), 1u) << c.text;
    EXPECT_EQ(NotificationAlertController::PendingAlerts().front().title, c.title);
    EXPECT_EQ(NotificationAlertController::PendingAlerts().front().content, c.text);
  }
}

TEST_F(LevelDataTest, ALevelOutsideTheCatalogPaysNothingAndSaysSo) {
  levels->levelInfos = Catalog({{0}, {100, 1, 20}});
  testsupport::LogCapture log;
  // With two levels the valid numbers are 1 and 2, so this tries one past the end, zero and a
  // negative number.
  for (int level : {0, 3, -2}) levels->RewardPlayer(level, true);
  EXPECT_EQ(record().coins, 0);
  EXPECT_THAT(NotificationAlertController::PendingAlerts(), IsEmpty());
  EXPECT_TRUE(log.Contains("is not in the catalog"));
}

// Presses the OK of a fresh reward alert for `level` until the rating prompt shows, at most 100 times.
int PressesUntilRatingPrompt(LevelData& levels, int level) {
  NotificationAlertController::ClearPendingAlerts();
  // Resets the mark so that the level is paid, and its alert queued, even if it was rewarded
  // before.
  UserInfo::Instance().lastRewardedLevel = -1;
  levels.RewardPlayer(level, true);
  // -1 cannot be mistaken for a number of presses, and the check keeps front() off an empty queue.
  if (NotificationAlertController::PendingAlerts().size() != 1) return -1;
  // A copy, so the action can be called again and again whatever a press does to the queue.
  const NotificationAlertController::Action ok = NotificationAlertController::PendingAlerts().front().call1;
  int presses = 0;
  // The prompt is checked before each press: the result is 0 if it is already showing, and 100 if
  // the presses run out.
  while (!platform::RatingPrompt::IsShowing() && presses < 100) {
    ok();
    ++presses;
  }
  return presses;
}

TEST_F(LevelDataTest, OnlyLevelAlertsFromLevelFiveOnMayOpenTheRatingPrompt) {
  levels->levelInfos = EvenCatalog(6, 100);
  // EvenCatalog pays nothing, and without a reward RewardPlayer queues no alert whose OK could be
  // pressed.
  for (auto& level : levels->levelInfos) level.rewardCoins = 10;
  // Level 4 first: its alerts never ask, so the session's one prompt is still free for level 5.
  EXPECT_EQ(PressesUntilRatingPrompt(*levels, 4), 100);
  EXPECT_FALSE(platform::RatingPrompt::IsShowing());
  const int presses = PressesUntilRatingPrompt(*levels, 5);
  EXPECT_TRUE(platform::RatingPrompt::IsShowing());
  EXPECT_LT(presses, 100);
}

// At the top there is no next threshold: the badge shows the level reached and
// the bar is full, from the first update at start and right after the climb.
TEST_F(LevelDataTest, TheTopLevelShowsItsNumberWithAFullBarAndStillCountsExperience) {
  levels->levelInfos = EvenCatalog(40, 100);
  // Level 40 starts at 3900, so 3950 is already at the top when the first update runs.
  StartAt(3950, 39);
  EXPECT_EQ(text->text(), "40") << "not the 1 of a fresh badge";
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
  levels->AddExperience(10);
  EXPECT_GT(record().experience, 3950);
  EXPECT_EQ(levels->currentExperience, record().experience);
  EXPECT_EQ(text->text(), "40");

  levels->currentLevel = 0;
  StartAt(3850, 38);
  EXPECT_EQ(text->text(), "39");
  // At level 39 the draw gives 3.9 to 9.75, so the factor is 3 to 9 and the gain at least 180.
  // From 3850 that passes 3900 whichever value is drawn.
  levels->AddExperience(60);
  EXPECT_EQ(levels->currentLevel, 40);
  EXPECT_EQ(text->text(), "40") << "not a stale 39";
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
}

TEST_F(LevelDataTest, AnEmptyOrFlatCatalogLeavesTheBarAlone) {
  bar->SetFillAmount(0.3f);
  levels->levelInfos = {};
  StartAt(50, 0);
  EXPECT_EQ(levels->currentLevel, 1);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.3f);

  // Below a first threshold above 0, with the next one equal to it: no fraction to draw.
  levels->levelInfos = Catalog({{10}, {10}, {20}});
  levels->currentLevel = 0;
  testsupport::LogCapture log;
  StartAt(5, 0);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.3f);
  EXPECT_TRUE(log.Contains("needs no more experience"));
}

// ---- The daily reward ----

TEST_F(LevelDataTest, TheDailyRewardComesOnTheFirstStartMoreThanADayLater) {
  levels->levelInfos = Catalog({{0}, {100}});
  std::vector<bool> paid;
  // The hours add up, so the starts fall at 0, 1, 25, 26, 26 and 49 hours. The last one is exactly
  // 24 hours after the paid start and still pays nothing, which fixes the limit as more than a
  // day.
  for (double hoursLater : {0.0, 1.0, 24.0, 1.0, 0.0, 23.0}) {
    platform::WallClock::Advance(hoursLater * 3600);
    const int before = record().coins;
    NotificationAlertController::ClearPendingAlerts();
    levels->GetDailyRewards();
    paid.push_back(record().coins > before);
    EXPECT_EQ(Titles(), paid.back() ? "[Daily Rewards!]" : "");
  }
  // First start only stamps; 25 h later pays; the same start again, and 23 h after, do not.
  EXPECT_THAT(paid, ElementsAre(false, false, true, false, false, false));
}

TEST_F(LevelDataTest, DailyCoinsGrowWithTheLevelBetweenTenAndAThousand) {
  struct Case {
    int level;
    std::set<int> coins;
  };
  // The base is 10 coins per level, paid once, twice or four times and capped at 1000. Level 25
  // just reaches the cap with 4 * 250, while level 26 would give 1040 and is cut.
  const std::vector<Case> cases = {
      {1, {10, 20, 40}}, {2, {20, 40, 80}}, {25, {250, 500, 1000}}, {26, {260, 520, 1000}}, {40, {400, 800, 1000}},
  };
  levels->levelInfos = EvenCatalog(40, 100);
  for (const Case& c : cases) {
    // Only the record is changed and no update follows, so the daily reward has to work out the
    // level from the record's experience.
    record().experience = (c.level - 1) * 100;
    std::set<int> seen;
    int withGems = 0;
    for (int day = 0; day < 200; ++day) {
      // Ages the stamp instead of moving the clock, so a reward is due on each of the 200 rounds.
      platform::Prefs::SetString(PrefStrings::DailyLoginReward, HoursAgo(25));
      NotificationAlertController::ClearPendingAlerts();
      const int coinsBefore = record().coins;
      const int bucksBefore = record().bucks;
      levels->GetDailyRewards();
      const int coins = record().coins - coinsBefore;
      const int gems = record().bucks - bucksBefore;
      seen.insert(coins);
      std::string expected = "Thank you for playing again! You have been rewarded ";
      if (gems > 0) {
        ++withGems;
        EXPECT_LE(gems, 2);
        expected += "Gems: " + std::to_string(gems) + " and ";
      }
      expected += "Coins: " + std::to_string(coins) + " ";
      ASSERT_EQ(NotificationAlertController::PendingAlerts().size(), 1u);
      EXPECT_EQ(NotificationAlertController::PendingAlerts().front().content, expected);
    }
    // Equality works both ways: each of the listed amounts must have been drawn, and no other.
    EXPECT_EQ(seen, c.coins) << "level " << c.level;
    EXPECT_GT(withGems, 0) << "level " << c.level;
    // One day in ten would be about 20 of the 200, so 60 leaves wide room for chance.
    EXPECT_LT(withGems, 60) << "about one day in ten";
  }
}

// Unlike a missing stamp, which marks a first start, this one is present but cannot be parsed, so
// no age can be worked out and nothing is paid.
TEST_F(LevelDataTest, AnUnreadableDailyStampPaysNothing) {
  platform::Prefs::SetString(PrefStrings::DailyLoginReward, "not a date");
  levels->GetDailyRewards();
  EXPECT_EQ(record().coins, 0);
  EXPECT_THAT(NotificationAlertController::PendingAlerts(), IsEmpty());
}

// ---- The registration reminder ----

TEST_F(LevelDataTest, TheReminderAsksOnlyAGuestFromLevelThreeAtMostOnceADay) {
  struct Case {
    const char* name;
    int level;
    const char* guest;         // nullptr: absent
    const char* lastNotified;  // nullptr: absent
    const char* dailyLogin;    // nullptr: absent
    bool shown;
  };
  // The table keeps just the c_str() pointers, so these strings must be named locals that outlive
  // it.
  const std::string dayAgo = HoursAgo(24);
  const std::string almostDayAgo = HoursAgo(23.9);
  const std::string hourAgo = HoursAgo(1);
  const std::string twoDaysAgo = HoursAgo(48);
  const std::vector<Case> cases = {
      {"guest at level 3, never reminded", 3, "1", nullptr, nullptr, true},
      {"guest at level 2", 2, "1", nullptr, nullptr, false},
      {"not a guest", 3, "0", nullptr, nullptr, false},
      {"guest flag absent", 5, nullptr, nullptr, nullptr, false},
      {"reminded 23.9 h ago", 4, "1", almostDayAgo.c_str(), nullptr, false},
      {"reminded 24 h ago", 4, "1", dayAgo.c_str(), nullptr, true},
      {"empty reminder stamp", 3, "1", "", nullptr, true},
      {"unreadable reminder stamp", 3, "1", "soon", nullptr, false},
      {"quiet day running", 3, "1", nullptr, hourAgo.c_str(), false},
      {"quiet day over", 3, "1", nullptr, twoDaysAgo.c_str(), true},
  };
  for (const Case& c : cases) {
    // Wipes the stamps of the previous case, including the one a shown reminder writes. A nullptr
    // in the table then really means that the key is absent.
    platform::Prefs::DeleteAll();
    NotificationAlertController::ClearPendingAlerts();
    if (c.guest != nullptr) platform::Prefs::SetInt(PrefStrings::GuestModeEnabled, std::stoi(c.guest));
    if (c.lastNotified != nullptr) platform::Prefs::SetString(PrefStrings::GuestRegisterDailyTImeID, c.lastNotified);
    if (c.dailyLogin != nullptr) platform::Prefs::SetString(PrefStrings::DailyLoginID, c.dailyLogin);
    levels->NotifyPlayerToRegister(c.level);
    EXPECT_EQ(Titles(), c.shown ? "[Register]" : "") << c.name;
    // With no alert queued there is no front() to look at.
    if (!c.shown) continue;
    const auto& alert = NotificationAlertController::PendingAlerts().front();
    EXPECT_EQ(alert.content, "Thank you for playing! Do you want to register? ") << c.name;
    EXPECT_TRUE(alert.call2) << c.name << ": Yes and No";
    // The stamp is written when the reminder is queued, before the player has answered.
    EXPECT_EQ(platform::Prefs::GetString(PrefStrings::GuestRegisterDailyTImeID),
              platform::DateText::Format(platform::WallClock::Now()))
        << c.name;
  }
}

// The queue is not cleared between the updates, so the second string holds both rewards and shows
// that the reminder is queued after the reward of the same climb.
TEST_F(LevelDataTest, TheReminderFollowsALevelUpFromTwoToThreeButNotFromOneToTwo) {
  platform::Prefs::SetInt(PrefStrings::GuestModeEnabled, 1);
  levels->levelInfos = Catalog({{0}, {100, 0, 10}, {250, 0, 10}});
  StartAt(50, 0);
  levels->UpdateLevelData(120);
  EXPECT_EQ(Titles(), "[Level Upgraded!]");
  levels->UpdateLevelData(260);
  EXPECT_EQ(Titles(), "[Level Upgraded!][Level Upgraded!][Register]");
}

TEST_F(LevelDataTest, AnsweringNoStillHoldsTheNextReminderBackForADay) {
  platform::Prefs::SetInt(PrefStrings::GuestModeEnabled, 1);
  levels->NotifyPlayerToRegister(3);
  ASSERT_EQ(Titles(), "[Register]");
  NotificationAlertController::PendingAlerts().front().call2();  // No
  NotificationAlertController::ClearPendingAlerts();
  EXPECT_EQ(platform::Prefs::GetInt(PrefStrings::GuestModeEnabled), 1);

  // 23 hours is too soon; one more hour makes exactly 24, which is enough. The reminder needs a
  // full day, whereas the daily reward needs more than one.
  platform::WallClock::Advance(23 * 3600);
  levels->NotifyPlayerToRegister(4);
  EXPECT_EQ(Titles(), "");
  platform::WallClock::Advance(3600);
  levels->NotifyPlayerToRegister(5);
  EXPECT_EQ(Titles(), "[Register]");
}

TEST_F(LevelDataTest, YesLeavesGuestModeBeforeTheSignInSceneOpens) {
  std::vector<int> prefsWhenBuilt;
  // The builder runs when the scene is created, so it records what the new scene would read at
  // that moment. The default of -1 tells an absent key from a stored 0.
  engine.scenes().Register(PrefStrings::UserLoginScene, [&prefsWhenBuilt](platform::Scene&) {
    prefsWhenBuilt = {platform::Prefs::GetInt(PrefStrings::GuestSignIn, -1),
                      platform::Prefs::GetInt(PrefStrings::GuestModeEnabled, -1)};
  });
  platform::Prefs::SetInt(PrefStrings::GuestModeEnabled, 1);
  levels->NotifyPlayerToRegister(3);
  ASSERT_EQ(Titles(), "[Register]");
  NotificationAlertController::PendingAlerts().front().call1();  // Yes
  engine.Step(1.0 / 60.0);
  EXPECT_EQ(engine.scenes().GetActiveScene().name(), PrefStrings::UserLoginScene);
  EXPECT_THAT(prefsWhenBuilt, ElementsAre(1, 0));
}

}  // namespace
