/*
 * Checks the life of an activity bar: its decay, the care that refills it, the gain while the
 * puppy stays at an activity, and the rewards and interstitials that a full bar brings. Two clocks
 * are at work: stepped frames drive the ticks and the fill animation, while WallClock, which the
 * tests advance by hand, drives decay and cool-downs. A bar has a stored level with the moment it
 * was banked, and the fill it shows is worked out from those two. Saved entries and the puppy's
 * whereabouts must be set before the record is loaded, as loading decides between decay and credit
 * for the time away.
 */
#include "home/HomeFixture.h"

#include "data/JSONSerializer.h"
#include "data/PrefStrings.h"
#include "platform/json/JsonNode.h"
#include "progression/LevelData.h"
#include "platform/core/WallClock.h"
#include "platform/engine/BuildScope.h"
#include "platform/engine/Scene.h"
#include "platform/prefs/Prefs.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

// The gain of one two-second tick when six hours, 21600 seconds, fill an empty bar: about
// 0.0000926.
constexpr float kIdleStep = 2.0f / 21600.0f;

class ActivityBars : public HomeFixture {
 protected:
  // A started home whose bars are all empty and settled.
  void StartEmpty() {
    // Entries put before this call are what the bars load, so they start empty only where the test
    // has put none.
    Build();
    Load();
  }

  // The puppy stays at `id`, the activity that is open.
  void StayAt(const std::string& id) {
    home->SwitchToDifferentEnvironment(id);
    // Set after the switch, so these values stand whatever the switch itself wrote to the record.
    User().isAtIdleActivity = true;
    User().lastSelectedRoom = id;
  }
};

// Decay scales the stored level instead of taking off a fixed amount: shown = stored * (1 - hours
// / 6). After three hours 0.6 shows as 0.3, and care of 0.1 banks 0.4 with a new moment. The six
// hours then start again from that care.
TEST_F(ActivityBars, CareBanksWhatTheBarShowsNowNotWhatWasStored) {
  StartEmpty();
  Bar("Food").UpdateActivity(0.6f);
  Settle();
  EXPECT_NEAR(BarImage("Food").fillAmount(), 0.6f, 1e-3);

  platform::WallClock::Advance(3 * kHour);
  Settle();
  EXPECT_NEAR(BarImage("Food").fillAmount(), 0.3f, 1e-3) << "half of the six hours has gone";
  Bar("Food").UpdateActivity(0.1f);
  EXPECT_NEAR(Bar("Food").StoredLevel(), 0.4f, 1e-3) << "0.3 shown + 0.1, not 0.6 + 0.1";
  EXPECT_NEAR(Entry("Food").lastProgressFillAmount, 0.4f, 1e-3);
  EXPECT_EQ(Entry("Food").lastTimeActivityDone, NowText());
  Settle();
  EXPECT_NEAR(BarImage("Food").fillAmount(), 0.4f, 1e-3);

  platform::WallClock::Advance(6 * kHour);
  Settle();
  EXPECT_NEAR(BarImage("Food").fillAmount(), 0.0f, 1e-3) << "empty six hours after the care";
}

// A saved level, its age and the fill expected on screen, which is level * (1 - hoursAgo / 6) and
// stops at zero. For 0.8 saved 1.5 hours ago that is 0.8 * 0.75 = 0.6.
struct DecayCase {
  float level;
  double hoursAgo;
  float shown;
};

class SavedBarDecay : public ActivityBars, public ::testing::WithParamInterface<DecayCase> {};

TEST_P(SavedBarDecay, ARestartedBarGoesOnSinkingFromItsSavedMoment) {
  const DecayCase c = GetParam();
  PutEntry("Bath", c.level, c.hoursAgo);
  StartEmpty();
  // The stored level stays as saved however old it is; only the shown fill carries the decay.
  EXPECT_NEAR(Bar("Bath").StoredLevel(), c.level, 1e-6);
  EXPECT_NEAR(BarImage("Bath").fillAmount(), c.shown, 1e-3);
}

// The hours are multiplied by 100 because a test name may not hold a decimal point: 1.5 becomes
// HoursAgo150. Two cases of the same age would clash.
INSTANTIATE_TEST_SUITE_P(ActivityBars, SavedBarDecay,
                         ::testing::Values(DecayCase{0.8f, 1.5, 0.6f}, DecayCase{1.0f, 0, 1.0f},
                                           DecayCase{1.0f, 6.01, 0.0f}, DecayCase{0.5f, 7, 0.0f},
                                           DecayCase{1.0f, 100, 0.0f}),
                         [](const auto& info) { return "HoursAgo" + std::to_string(int(info.param.hoursAgo * 100)); });

// The end of the decay is inclusive: at 5.9 hours the record keeps 0.7, at exactly 6.0 it is
// written as zero.
TEST_F(ActivityBars, TheSavedLevelIsZeroedWhenTheDecayEndsExactly) {
  PutEntry("Toilet", 0.7f, 5.9);
  PutEntry("Bath", 0.7f, 6.0);
  StartEmpty();
  EXPECT_FLOAT_EQ(Entry("Toilet").lastProgressFillAmount, 0.7f);
  EXPECT_FLOAT_EQ(Entry("Bath").lastProgressFillAmount, 0.0f);
}

// Without a readable moment the age of the 0.9 is unknown, so the level is dropped and the moment
// becomes now.
TEST_F(ActivityBars, AnUnreadableSavedMomentStartsTheBarEmptyFromNow) {
  PutEntry("Sleep", 0.9f, 0);
  Entry("Sleep").lastTimeActivityDone = "not a date";
  StartEmpty();
  EXPECT_FLOAT_EQ(Bar("Sleep").StoredLevel(), 0.0f);
  EXPECT_NEAR(BarImage("Sleep").fillAmount(), 0.0f, 1e-3);
  EXPECT_EQ(Bar("Sleep").lastTimeActivityDone, platform::WallClock::Now());
}

TEST_F(ActivityBars, AFreshStartCreatesEmptyEntriesAndTheBarsDrainFromFull) {
  Build();
  // One frame before loading shows the bars as built, with no entry yet made for them in the
  // record.
  Step();
  EXPECT_GT(BarImage("Play").fillAmount(), 0.9f) << "a bar starts full";
  EXPECT_TRUE(User().activityProgressDictionary.empty()) << "nothing before the record is loaded";
  Load();
  for (const std::string& id : kActivityIds) {
    SCOPED_TRACE(id);
    ASSERT_EQ(User().activityProgressDictionary.count(id), 1u);
    EXPECT_EQ(Entry(id).id, id);
    EXPECT_FLOAT_EQ(Entry(id).lastProgressFillAmount, 0.0f);
    EXPECT_EQ(Entry(id).lastTimeActivityDone, NowText());
    EXPECT_EQ(Entry(id).lastTimeRewarded, "");
    EXPECT_NEAR(BarImage(id).fillAmount(), 0.0f, 1e-3);
  }
}

TEST_F(ActivityBars, APuppyInBedGainsTheIdleStepEveryTwoSeconds) {
  // The last argument is the hours since the last reward. Zero means rewarded just now, and
  // leaving it out means never rewarded.
  PutEntry("Sleep", 0.5f, 0, 0.0);
  StartEmpty();
  StayAt("Sleep");
  // This flag makes the bar tick; StayAt only places the puppy.
  Bar("Sleep").isIdleActivity = true;
  std::vector<int> tickFrames;
  // Holds the starting level as well, so it is one longer than tickFrames, and levels[i + 1] -
  // levels[i] is the gain of tick i.
  std::vector<float> levels{Bar("Sleep").StoredLevel()};
  // Twenty-one seconds at 60 frames a second leave room for ten ticks even when each takes 121
  // frames, 1210 of the 1260.
  for (int frame = 0; frame < 60 * 21; ++frame) {
    Step();
    if (Bar("Sleep").StoredLevel() == levels.back()) continue;
    tickFrames.push_back(frame);
    levels.push_back(Bar("Sleep").StoredLevel());
  }
  ASSERT_GE(tickFrames.size(), 10u);
  for (std::size_t i = 1; i < tickFrames.size(); ++i) {
    const int gap = tickFrames[i] - tickFrames[i - 1];
    EXPECT_TRUE(gap == 120 || gap == 121) << "frames between ticks: " << gap;
  }
  // Each tick credits the time since the last one: two seconds and the frame that crossed them.
  for (std::size_t i = 1; i < tickFrames.size(); ++i) {
    const double credited = (tickFrames[i] - tickFrames[i - 1]) * kDelta / 21600.0;
    EXPECT_NEAR(levels[i + 1] - levels[i], credited, 1e-6) << i;
    // A tick of 121 frames credits 0.0000934 against 0.0000926, which is still within the
    // tolerance.
    EXPECT_NEAR(credited, kIdleStep, 1e-6) << i;
  }
}

TEST_F(ActivityBars, ABarThatTicksShowsNoDecayWhileTheClockRuns) {
  PutEntry("Sleep", 0.5f, 0, 0.0);
  StartEmpty();
  StayAt("Sleep");
  Bar("Sleep").isIdleActivity = true;
  for (int frame = 0; frame < 60 * 60; ++frame) {
    // The wall clock moves with the frames here, so decay and ticks compete as they do in play.
    platform::WallClock::Advance(kDelta);
    Step();
    // Between two ticks a bar at 0.5 may sink by 0.5 * 2 / 21600, about 0.00005, which the
    // tolerance allows. A whole minute of decay would be about 0.0014 and fail.
    ASSERT_GE(BarImage("Sleep").fillAmount(), 0.5f - 1e-4f) << frame;
  }
  EXPECT_GT(Bar("Sleep").StoredLevel(), 0.5f);
}

// Six hours in bed from empty fill the bar, as six hours away do; the bar must
// not sink by its own decay while it fills.
TEST_F(ActivityBars, SixHoursOfPlayInBedFromEmptyFillTheBar) {
  StartEmpty();
  StayAt("Sleep");
  Bar("Sleep").isIdleActivity = true;
  // Coarse frames keep the test quick; each tick credits the time that passed.
  constexpr double kFrame = 0.25;
  // Four frames a second make 86400 steps for the six hours, where 60 a second would need 1296000.
  for (double played = 0; played < 6 * kHour; played += kFrame) {
    platform::WallClock::Advance(kFrame);
    // Called on the engine directly because the frame length differs from the fixture's usual one.
    engine.Step(kFrame);
  }
  EXPECT_GE(Bar("Sleep").StoredLevel(), 0.999f);
  EXPECT_GE(BarImage("Sleep").fillAmount(), PrefStrings::MaxProgressFillAmount) << "the bar shows it full";
}

// A clock set back puts the last care in the future: that is no time away, neither credit nor decay.
TEST_F(ActivityBars, ACareMomentInTheFutureCountsAsNoTimeAtAll) {
  // Minus two hours ago is two hours ahead. Taken as it stands, it would cut Sleep by a third to
  // about 0.17 and raise Food to 0.5 * 4 / 3, about 0.67.
  PutEntry("Sleep", 0.5f, -2.0);
  PutEntry("Food", 0.5f, -2.0);
  User().isAtIdleActivity = true;
  User().lastSelectedRoom = "Sleep";
  StartEmpty();
  EXPECT_NEAR(Bar("Sleep").StoredLevel(), 0.5f, 1e-4) << "no negative time away";
  EXPECT_NEAR(BarImage("Food").fillAmount(), 0.5f, 1e-3) << "no growth from a negative decay";
}

TEST_F(ActivityBars, AClosedActivityDoesNotTickUnlessItWasResumed) {
  PutEntry("Sleep", 0.5f, 0, 0.0);
  StartEmpty();
  StayAt("Bath");
  // Long enough for two ticks, had the bar been ticking.
  StepSeconds(5);
  EXPECT_FLOAT_EQ(Bar("Sleep").StoredLevel(), 0.5f);
}

struct CooldownCase {
  std::string id;
  double hours;
};

class RewardCooldown : public ActivityBars, public ::testing::WithParamInterface<CooldownCase> {
 protected:
  // A full care event with the bar topped up from what it shows.
  void FullCare() { Bar(GetParam().id).UpdateActivity(1.0f); }
  bool Paid() const { return log.Contains("Adding xp: "); }

  // Captures from before the home is built, so Paid answers for the whole test so far and stays
  // true after the first payment.
  testsupport::LogCapture log;
};

// Payment takes two care events: one finds the cool-down over and arms the reward, and the next
// one on a full bar pays it, clears the flag and stamps the moment. The saved moment must not move
// while arming, or the cool-down would start without a payment.
TEST_P(RewardCooldown, AFullIdleBarArmsItsRewardAfterTheCooldownThenPaysOnce) {
  const CooldownCase c = GetParam();
  // For Sleep this is a reward 2.9 hours old against a cool-down of 3, so the 0.1 hours added
  // below reach the limit exactly.
  PutEntry(c.id, 0.99f, 0, c.hours - 0.1);
  StartEmpty();
  StayAt(c.id);
  const std::string rewardedBefore = Entry(c.id).lastTimeRewarded;

  FullCare();
  FullCare();
  EXPECT_FALSE(Paid()) << "six minutes short of the cool-down";
  EXPECT_FALSE(Bar(c.id).canGrantReward);

  platform::WallClock::Advance(0.1 * kHour);
  Settle();
  FullCare();
  EXPECT_TRUE(Bar(c.id).canGrantReward);
  EXPECT_FALSE(Paid()) << "the event that finds the cool-down over only arms the reward";
  EXPECT_EQ(Entry(c.id).lastTimeRewarded, rewardedBefore);

  FullCare();
  EXPECT_TRUE(Paid());
  EXPECT_FALSE(Bar(c.id).canGrantReward);
  EXPECT_EQ(Entry(c.id).lastTimeRewarded, NowText());
  EXPECT_EQ(Bar(c.id).lastTimeRewarded, platform::WallClock::Now());

  // A new capture is needed because the first one already holds the payment.
  testsupport::LogCapture later;
  FullCare();
  FullCare();
  EXPECT_FALSE(later.Contains("Adding xp: ")) << "not again before the next cool-down";
}

INSTANTIATE_TEST_SUITE_P(ActivityBars, RewardCooldown,
                         ::testing::Values(CooldownCase{"Sleep", 3}, CooldownCase{"Bath", 4},
                                           CooldownCase{"Toilet", 6}),
                         [](const auto& info) { return info.param.id; });

TEST_F(ActivityBars, ANeverRewardedActivityPaysAtItsFirstFullCare) {
  PutEntry("Sleep", 0.2f, 0);
  StartEmpty();
  StayAt("Sleep");
  testsupport::LogCapture log;
  // A reward that was never paid is armed from the start, so no event is spent on arming. The bar
  // goes from 0.2 to 0.5 here, and the next care fills it and pays.
  Bar("Sleep").UpdateActivity(0.3f);
  EXPECT_FALSE(log.Contains("Adding xp: ")) << "armed, but the bar is not full";
  Bar("Sleep").UpdateActivity(1.0f);
  EXPECT_TRUE(log.Contains("Adding xp: "));
}

TEST_F(ActivityBars, AFullBarPaysNothingWhileItsActivityIsClosed) {
  PutEntry("Sleep", 0.2f, 0);
  StartEmpty();
  StayAt("Bath");
  testsupport::LogCapture log;
  Bar("Sleep").UpdateActivity(1.0f);
  // The second event rules out that the first merely armed the reward.
  Bar("Sleep").UpdateActivity(1.0f);
  EXPECT_FALSE(log.Contains("Adding xp: "));
}

TEST_F(ActivityBars, AFullBarPaysNothingWhileThePuppyIsAway) {
  PutEntry("Sleep", 0.2f, 0);
  StartEmpty();
  StayAt("Sleep");
  // The right room alone is not enough: the puppy must also be marked as staying there.
  User().isAtIdleActivity = false;
  testsupport::LogCapture log;
  Bar("Sleep").UpdateActivity(1.0f);
  Bar("Sleep").UpdateActivity(1.0f);
  EXPECT_FALSE(log.Contains("Adding xp: "));
}

class HandCare : public ActivityBars, public ::testing::WithParamInterface<std::string> {};

// Food and Play fill without ever arming a reward. Three full events give one interstitial,
// because the activity that showed the last one is kept in the preferences.
TEST_P(HandCare, FoodAndPlayNeverPayButShowTheInterstitialWhenFull) {
  const std::string id = GetParam();
  StartEmpty();
  StayAt(id);
  testsupport::LogCapture log;
  for (int i = 0; i < 3; ++i) Bar(id).UpdateActivity(1.0f);
  EXPECT_FALSE(log.Contains("Adding xp: "));
  EXPECT_FALSE(Bar(id).canGrantReward);
  EXPECT_EQ(Interstitials(), 1);
  EXPECT_TRUE(log.Contains("[AD INFO] Interstitial Ad at " + id));
  EXPECT_EQ(platform::Prefs::GetString(PrefStrings::LastActivityIdOnAd), id);
}

INSTANTIATE_TEST_SUITE_P(ActivityBars, HandCare, ::testing::Values("Food", "Play"),
                         [](const auto& info) { return info.param; });

struct AdCase {
  std::vector<std::string> filled;
  int interstitials;
};

class InterstitialPerFill : public ActivityBars, public ::testing::WithParamInterface<AdCase> {};

// Only the latest activity that filled is remembered, not a set of them. Food, Sleep, Food
// therefore shows three, while a Toilet that follows a Toilet adds none.
TEST_P(InterstitialPerFill, EachActivityThatFillsShowsOneUntilAnotherFills) {
  StartEmpty();
  for (const std::string& id : GetParam().filled) Bar(id).UpdateActivity(1.0f);
  EXPECT_EQ(Interstitials(), GetParam().interstitials);
}

INSTANTIATE_TEST_SUITE_P(ActivityBars, InterstitialPerFill,
                         ::testing::Values(AdCase{{"Food"}, 1}, AdCase{{"Food", "Food"}, 1},
                                           AdCase{{"Food", "Sleep"}, 2}, AdCase{{"Food", "Sleep", "Food"}, 3},
                                           AdCase{{"Bath", "Toilet", "Toilet"}, 2}),
                         [](const auto& info) {
                           std::string name;
                           for (const std::string& id : info.param.filled) name += id;
                           return name;
                         });

TEST_F(ActivityBars, ABarBelowFullShowsNoInterstitial) {
  StartEmpty();
  Bar("Food").UpdateActivity(0.975f);
  EXPECT_EQ(Interstitials(), 0);
  // Care adds to the fill on screen, so the animation must reach 0.975 first. Adding 0.01 then
  // gives 0.985, past the 0.98 that counts as full.
  Settle();
  Bar("Food").UpdateActivity(0.01f);
  EXPECT_EQ(Interstitials(), 1) << "full from 0.98 on, not at 1";
}

// Time away at the activity the puppy was left at is added at a sixth of a bar an hour: 0.5 + 3 /
// 6 = 1. The credit is banked like care, with a new moment, and can bring an interstitial.
TEST_F(ActivityBars, ThreeHoursAsleepAtHalfAreCreditedAsAFullBar) {
  PutEntry("Sleep", 0.5f, 3, 1.0);
  User().isAtIdleActivity = true;
  User().lastSelectedRoom = "Sleep";
  StartEmpty();
  EXPECT_NEAR(Bar("Sleep").StoredLevel(), 1.0f, 1e-4);
  EXPECT_NEAR(Entry("Sleep").lastProgressFillAmount, 1.0f, 1e-4);
  EXPECT_EQ(Entry("Sleep").lastTimeActivityDone, NowText());
  EXPECT_NEAR(BarImage("Sleep").fillAmount(), 1.0f, 1e-3);
  // True although the last reward is one hour old and Sleep waits three, so this flag does not
  // stand for a finished cool-down.
  EXPECT_TRUE(Bar("Sleep").CanGrantIdleActivityReward());
  EXPECT_EQ(Interstitials(), 1) << "the credited bar filled up";
}

TEST_F(ActivityBars, AResumedActivityKeepsTickingAndPaysOnceItsCooldownIsOver) {
  PutEntry("Sleep", 0.5f, 3);
  User().isAtIdleActivity = true;
  User().lastSelectedRoom = "Sleep";
  testsupport::LogCapture log;
  Build();
  // Loaded by hand and stepped for three frames, too few for a two-second tick, so the credit can
  // be checked before the tick that pays.
  database->userDBLoaded = true;
  Step(3);
  EXPECT_NEAR(Bar("Sleep").StoredLevel(), 1.0f, 1e-4);
  EXPECT_FALSE(log.Contains("Adding xp: ")) << "the credit itself pays nothing";
  // Covers one tick, which pays because the bar is full and was never rewarded.
  StepSeconds(2.5);
  EXPECT_TRUE(log.Contains("Adding xp: ")) << "never rewarded: the next tick pays";
  EXPECT_FALSE(Bar("Sleep").CanGrantIdleActivityReward());
  EXPECT_EQ(Entry("Sleep").lastTimeRewarded, NowText());
}

// A crash between two saves must not leave the experience saved without the
// moment of the reward, or the reward would pay again at the next start.
TEST_F(ActivityBars, ACooldownRewardSavesItsExperienceTogetherWithItsMoment) {
  PutEntry("Sleep", 0.99f, 0);
  StartEmpty();
  LevelData* levels = nullptr;
  {
    platform::BuildScope scope(engine);
    levels = &engine.scenes().GetActiveScene().CreateGameObject("Levels").AddComponent<LevelData>();
    // Switched off before the scope closes; the test gives it its levels by hand below.
    levels->SetEnabled(false);
  }
  // The second level lies at 1000, far beyond the one to three points of a reward item, and both
  // levels pay nothing, so no level-up mixes into the save.
  levels->levelInfos = {LevelInfo{.levelId = 1, .experience = 0, .rewardCoins = 0, .rewardBucks = 0},
                        LevelInfo{.levelId = 2, .experience = 1000, .rewardCoins = 0, .rewardBucks = 0}};
  home->levelData = *levels;
  StayAt("Sleep");
  Bar("Sleep").isIdleActivity = true;
  testsupport::LogCapture log;
  ASSERT_TRUE(Bar("Sleep").canGrantReward) << "never rewarded";
  StepSeconds(2.5);
  ASSERT_TRUE(log.Contains("Adding xp: "));

  // Reads the file and not the live record, since the question is what had been written by the
  // time the reward was paid.
  const auto saved = platform::JsonNode::Parse(JSONSerializer::Load(PrefStrings::DB_FILENAME));
  EXPECT_GT(saved["experience"].AsInt(), 0);
  std::string rewarded;
  for (const auto& entry : saved["activityProgress"].Elements())
    if (entry["id"].AsString() == "Sleep") rewarded = entry["lastTimeRewarded"].AsString();
  EXPECT_EQ(rewarded, NowText()) << "the save that holds the experience holds the moment too";
}

struct ResumeBlock {
  std::string name;
  std::string lastRoom;
  bool atIdle;
  bool tutorialOn;
};

// Each case breaks one condition for the credit: Sleep was the last room, the puppy stayed there,
// and no tutorial is running. With all three met the same entry would be credited to a full bar.
class NoResumeCredit : public ActivityBars, public ::testing::WithParamInterface<ResumeBlock> {};

TEST_P(NoResumeCredit, TimeAwayCountsAgainstTheBarUnlessThePuppyStayedThere) {
  const ResumeBlock c = GetParam();
  PutEntry("Sleep", 0.5f, 3, 1.0);
  User().isAtIdleActivity = c.atIdle;
  User().lastSelectedRoom = c.lastRoom;
  Build();
  // Set between the two calls: the home has been built, and loading has yet to decide on the
  // credit.
  tutorial->isOnTutorial = c.tutorialOn;
  Load();
  EXPECT_FLOAT_EQ(Bar("Sleep").StoredLevel(), 0.5f);
  // Three of the six hours leave half of the 0.5.
  EXPECT_NEAR(BarImage("Sleep").fillAmount(), 0.25f, 1e-3);
  EXPECT_FALSE(Bar("Sleep").CanGrantIdleActivityReward());
}

INSTANTIATE_TEST_SUITE_P(ActivityBars, NoResumeCredit,
                         ::testing::Values(ResumeBlock{"OtherRoom", "Bath", true, false},
                                           ResumeBlock{"Awake", "Sleep", false, false},
                                           ResumeBlock{"Tutorial", "Sleep", true, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ActivityBars, TheTutorialBlocksCareButNotTheDecay) {
  PutEntry("Bath", 0.8f, 0, 0.0);
  StartEmpty();
  StayAt("Bath");
  tutorial->isOnTutorial = true;
  const std::string done = Entry("Bath").lastTimeActivityDone;
  platform::WallClock::Advance(3 * kHour);
  Bar("Bath").UpdateActivity(1.0f);
  // Turns ticking on as well, so the unchanged level below shows that the tutorial holds back both
  // care and ticks.
  Bar("Bath").isIdleActivity = true;
  Settle();
  EXPECT_FLOAT_EQ(Bar("Bath").StoredLevel(), 0.8f);
  EXPECT_EQ(Entry("Bath").lastTimeActivityDone, done);
  EXPECT_EQ(Interstitials(), 0);
  // The untouched moment is now three hours old, so the 0.8 shows as half.
  EXPECT_NEAR(BarImage("Bath").fillAmount(), 0.4f, 1e-3);
}

TEST(ActivityIds, EachKindHasItsIdAndCooldown) {
  EXPECT_EQ(ActivityProgressController::IdFor(ObjectTypeID::Eat), "Food");
  EXPECT_EQ(ActivityProgressController::IdFor(ObjectTypeID::Sleep), "Sleep");
  EXPECT_EQ(ActivityProgressController::IdFor(ObjectTypeID::Bath), "Bath");
  EXPECT_EQ(ActivityProgressController::IdFor(ObjectTypeID::Toilet), "Toilet");
  EXPECT_EQ(ActivityProgressController::IdFor(ObjectTypeID::Play), "Play");
  EXPECT_EQ(ActivityProgressController::IdFor(ObjectTypeID::None), "");
  EXPECT_FLOAT_EQ(ActivityProgressController::RewardCooldownHours("Food"), 3);
  // An id that matches no activity falls back to three hours.
  EXPECT_FLOAT_EQ(ActivityProgressController::RewardCooldownHours("Unknown"), 3);
}

TEST_F(ActivityBars, TheRewardItemPaysOneToThreeExperience) {
  StartEmpty();
  std::map<int, int> seen;
  // With three equally likely values, the chance that 300 draws miss one is far too small to
  // matter. The map is sorted, so three keys running from 1 to 3 must be 1, 2 and 3.
  for (int i = 0; i < 300; ++i) ++seen[Bar("Toilet").GetItemAssetInfo().xp];
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen.begin()->first, 1);
  EXPECT_EQ(seen.rbegin()->first, 3);
}

TEST_F(ActivityBars, WithoutAKindTheEditorIdStaysAndNoIdIsReported) {
  StartEmpty();
  platform::Scene& scene = engine.scenes().GetActiveScene();
  ActivityProgressController* named = nullptr;
  {
    platform::BuildScope scope(engine);
    named = &scene.CreateGameObject("Named").AddComponent<ActivityProgressController>();
    // Set inside the scope, so the id is already there when the scope closes. With no kind given,
    // it must survive.
    named->id = "Custom";
    scene.CreateGameObject("Unnamed").AddComponent<ActivityProgressController>();
  }
  EXPECT_EQ(named->id, "Custom");
  testsupport::LogCapture log;
  Step();
  EXPECT_TRUE(log.Contains("\"Unnamed\" has no activity id"));
  // The quotes are part of the search text, so the report about "Unnamed" cannot match it.
  EXPECT_FALSE(log.Contains("\"Named\" has no activity id"));
}

}  // namespace
