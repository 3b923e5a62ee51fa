/*
 * Checks the home's controller: switching between activities, the sliding food panel and its
 * table, the alerts, the daily stamps in the preferences and the save on closing. SetUp gives each
 * test a loaded home, and HoldBar fixes a bar's drawn fill where a decision depends on it. Slides,
 * button sizes and the idle table follow stepped frames, while the daily stamps follow WallClock,
 * so a test moves the clock its subject listens to. Alerts are not shown but counted by title.
 */
#include "home/HomeFixture.h"

#include "data/JSONSerializer.h"
#include "data/PrefStrings.h"
#include "platform/core/DateText.h"
#include "platform/core/WallClock.h"
#include "platform/engine/Object.h"
#include "platform/json/JsonNode.h"
#include "platform/prefs/Prefs.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const std::string kFilled = "Activity Progress is filled 100%";
const std::string kHungry = "Your Puppy is Hungry";

class HomeController : public HomeFixture {
 protected:
  void SetUp() override {
    Build();
    Load();
  }

  // Stops a bar's controller so that its widget keeps the fill the test gives it.
  void HoldBar(const std::string& id, float fill) {
    // Disabling stops the frame updates that would redraw the fill; direct calls on the bar still
    // work, and some tests rely on that.
    Bar(id).SetEnabled(false);
    BarImage(id).SetFillAmount(fill);
  }

  static int Alerts(const std::string& title) { return static_cast<int>(std::ranges::count(AlertTitles(), title)); }
  float PanelY() const { return foodPanel->anchoredPosition().y; }
};

// Food acts as a toggle: opening it while it is already open slides the panel out, and once more
// slides it back in. A slide is still under way after 0.5 s and finished by 1.1 s.
TEST_F(HomeController, OpeningFoodTwiceSlidesThePanelInAndOut) {
  home->SwitchToDifferentEnvironment("Food");
  StepSeconds(1.1);
  EXPECT_FLOAT_EQ(PanelY(), GameController::kFoodPanelShownY);
  EXPECT_FALSE(home->FoodPanelHidden());
  EXPECT_TRUE(table->activeSelf());

  home->SwitchToDifferentEnvironment("Food");
  StepSeconds(0.5);
  EXPECT_LT(PanelY(), GameController::kFoodPanelShownY) << "on its way out, down past the bottom edge";
  EXPECT_GT(PanelY(), GameController::kFoodPanelHiddenY);
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(PanelY(), GameController::kFoodPanelHiddenY);
  EXPECT_TRUE(home->FoodPanelHidden());

  home->SwitchToDifferentEnvironment("Food");
  StepSeconds(1.1);
  EXPECT_FLOAT_EQ(PanelY(), GameController::kFoodPanelShownY);
}

class IdleTable : public HomeController, public ::testing::WithParamInterface<bool> {};

TEST_P(IdleTable, TheTableGoesTwentySecondsAfterTheLastActivityUnlessInTheTutorial) {
  const bool tutorialOn = GetParam();
  tutorial->isOnTutorial = tutorialOn;
  home->SwitchToDifferentEnvironment("Food");
  // Half a second short of the limit; the two seconds below carry it past twenty. The panel is
  // checked only after ten more, when its slide out is over.
  StepSeconds(19.5);
  EXPECT_TRUE(table->activeSelf());
  EXPECT_FLOAT_EQ(PanelY(), GameController::kFoodPanelShownY);
  StepSeconds(2);
  EXPECT_EQ(table->activeSelf(), tutorialOn);
  StepSeconds(10);
  EXPECT_EQ(table->activeSelf(), tutorialOn) << "stays hidden until food opens again";
  EXPECT_FLOAT_EQ(PanelY(), tutorialOn ? GameController::kFoodPanelShownY : GameController::kFoodPanelHiddenY);
}

INSTANTIATE_TEST_SUITE_P(HomeController, IdleTable, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "InTutorial" : "Playing"; });

struct PlayGateCase {
  std::string name;
  float foodBar;
  bool tutorialOn;
  bool canPlay;
};

class PlayGate : public HomeController, public ::testing::WithParamInterface<PlayGateCase> {};

// The fill is a float, and the one nearest to 0.45 is about 0.44999999, which falls below the
// limit. That is why the case at 0.45 is refused and the one at 0.46 passes. The tutorial lifts
// the limit, and a refusal adds one alert.
TEST_P(PlayGate, APuppyPlaysOnlyWithTheFoodBarAtLeastFortyFivePercent) {
  const PlayGateCase c = GetParam();
  HoldBar("Food", c.foodBar);
  tutorial->isOnTutorial = c.tutorialOn;
  EXPECT_EQ(home->CanPlay(), c.canPlay);
  EXPECT_EQ(Alerts(kHungry), c.canPlay ? 0 : 1);
  if (!c.canPlay) {
    EXPECT_EQ(NotificationAlertController::PendingAlerts().back().content,
              "Please fill his stomach, he can't play if he is hungry!");
  }
}

INSTANTIATE_TEST_SUITE_P(HomeController, PlayGate,
                         ::testing::Values(PlayGateCase{"Hungry", 0.44f, false, false},
                                           PlayGateCase{"SinglePrecisionHalfBelow", 0.45f, false, false},
                                           PlayGateCase{"Fed", 0.46f, false, true},
                                           PlayGateCase{"HungryInTutorial", 0.44f, true, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(HomeController, TheFilledAlertComesTheFirstTimeThenOnAboutOneCallInTen) {
  home->ShowProgressFullNotification();
  EXPECT_EQ(Alerts(kFilled), 0) << "no activity open";
  home->SwitchToDifferentEnvironment("Bath");
  // The bar is empty here, so the call itself does not test the fill; that is left to its callers.
  home->ShowProgressFullNotification();
  EXPECT_EQ(Alerts(kFilled), 1);
  EXPECT_TRUE(Bar("Bath").shownFilledNotification);
  for (int i = 0; i < 999; ++i) home->ShowProgressFullNotification();
  // About 100 of the 999 calls should alert, with a spread of about 9.5, so the bounds of 60 and
  // 140 lie some four spreads away and chance rarely breaks them.
  EXPECT_GT(Alerts(kFilled), 1 + 60);
  EXPECT_LT(Alerts(kFilled), 1 + 140);
}

TEST_F(HomeController, SendingThePuppyToAFullActivityShowsTheFilledAlert) {
  HoldBar("Sleep", 1.0f);
  home->SwitchToDifferentEnvironment("Sleep");
  EXPECT_EQ(Alerts(kFilled), 1);
}

// The second argument is the share added to the open bar. In the tutorial it is refused, on a full
// bar it turns into the filled alert, and otherwise it is banked like care.
TEST_F(HomeController, ExperienceMovesTheOpenBarOnlyOutsideTheTutorialAndBeforeItIsFull) {
  home->SwitchToDifferentEnvironment("Sleep");
  tutorial->isOnTutorial = true;
  home->AddExperience(5, 0.3f);
  EXPECT_FLOAT_EQ(Bar("Sleep").StoredLevel(), 0.0f) << "refused in the tutorial";
  tutorial->isOnTutorial = false;

  home->AddExperience(5, 0.3f);
  EXPECT_NEAR(Bar("Sleep").StoredLevel(), 0.3f, 1e-3);

  HoldBar("Sleep", 1.0f);
  const float stored = Bar("Sleep").StoredLevel();
  home->AddExperience(5, 0.3f);
  EXPECT_FLOAT_EQ(Bar("Sleep").StoredLevel(), stored) << "the open bar is full";
  EXPECT_EQ(Alerts(kFilled), 1);

  home->AddExperienceOnStartup(5, 0.3f);
  // The bar shows 1.0, so 1.0 + 0.3 is banked and held at 1.0.
  EXPECT_FLOAT_EQ(Bar("Sleep").StoredLevel(), 1.0f) << "the start-up entry skips the fullness test";
}

TEST_F(HomeController, TheDailyRewardIsDueOnlyMoreThanADayAfterTheLastStamp) {
  // With no stamp yet, the first question writes one and answers no, so the day is counted from
  // here.
  EXPECT_FALSE(home->IsDailyRewardPossible()) << "never on the first day";
  EXPECT_EQ(platform::Prefs::GetString(PrefStrings::DailyLoginReward), NowText());
  platform::WallClock::Advance(24 * kHour);
  EXPECT_FALSE(home->IsDailyRewardPossible()) << "exactly a day is not more than a day";
  platform::WallClock::Advance(1);
  EXPECT_TRUE(home->IsDailyRewardPossible());
  EXPECT_EQ(platform::Prefs::GetString(PrefStrings::DailyLoginReward), NowText());
  EXPECT_FALSE(home->IsDailyRewardPossible()) << "stamped by the answer";
  // A refusal must leave the stamp alone: 23 and 2 hours add up to 25 and pay, whereas a new stamp
  // at 23 would leave only two.
  platform::WallClock::Advance(23 * kHour);
  EXPECT_FALSE(home->IsDailyRewardPossible());
  platform::WallClock::Advance(2 * kHour);
  EXPECT_TRUE(home->IsDailyRewardPossible());
}

TEST_F(HomeController, AnUnreadableDailyStampNeverPays) {
  platform::Prefs::SetString(PrefStrings::DailyLoginReward, "garbage");
  platform::WallClock::Advance(48 * kHour);
  EXPECT_FALSE(home->IsDailyRewardPossible());
}

// One state of the stamp with what is expected of it: whether the reminder is denied and whether
// the stamp moves to now.
struct QuietDayCase {
  std::string name;
  // How old the stamp is; nothing for none, unless it is unreadable.
  std::optional<double> hoursAgo;
  bool denied;
  bool restamped;
  bool unreadable = false;
};

class RegistrationQuietDay : public HomeController, public ::testing::WithParamInterface<QuietDayCase> {};

TEST_P(RegistrationQuietDay, TheReminderStaysQuietForADayAfterTheLastStamp) {
  const QuietDayCase c = GetParam();
  // The unreadable flag is looked at first, then the age; with neither, no stamp is written at
  // all.
  const std::optional<std::string> stamp =
      c.unreadable ? std::optional<std::string>("garbage")
                   : c.hoursAgo ? std::optional<std::string>(TextHoursAgo(*c.hoursAgo)) : std::nullopt;
  if (stamp) platform::Prefs::SetString(PrefStrings::DailyLoginID, *stamp);
  // Asked before the stamp is read back, because the answer may rewrite it.
  EXPECT_EQ(home->IsRegistrationAlertDenied(), c.denied);
  if (!stamp) {
    EXPECT_FALSE(platform::Prefs::HasKey(PrefStrings::DailyLoginID)) << "nothing creates the stamp";
    return;
  }
  EXPECT_EQ(platform::Prefs::GetString(PrefStrings::DailyLoginID), c.restamped ? NowText() : *stamp);
}

// Exactly 24 hours still denies, and past that the reminder is allowed and stamped anew. A missing
// or unreadable stamp allows it too, but is left as it was.
INSTANTIATE_TEST_SUITE_P(HomeController, RegistrationQuietDay,
                         ::testing::Values(QuietDayCase{"Missing", std::nullopt, false, false},
                                           QuietDayCase{"Yesterday", 23, true, false},
                                           QuietDayCase{"ExactlyADay", 24, true, false},
                                           QuietDayCase{"Older", 25, false, true},
                                           QuietDayCase{"Unreadable", std::nullopt, false, false, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(HomeController, ClosingTheHomeWritesTheBarsAndFoodToThePlayerFile) {
  Bar("Sleep").UpdateActivity(0.6f);
  UserInfo::FoodInventory bone;
  bone.id = "bone";
  bone.count = 3;
  User().foodInventoryDictionary["bone"] = bone;
  // Closing the home is what saves; the frame after it lets the removal take place before the file
  // is read.
  platform::Object::Destroy(home->gameObject());
  Step();

  const auto record = platform::JsonNode::TryParse(JSONSerializer::Load(PrefStrings::DB_FILENAME));
  ASSERT_TRUE(record && record->IsObject());
  const auto entries = (*record)["activityProgress"].Elements();
  // One entry for each of the five activities, not just the one that was cared for.
  EXPECT_EQ(entries.size(), 5u);
  const auto sleep = std::ranges::find_if(entries, [](const auto& e) { return e["id"].AsString() == "Sleep"; });
  ASSERT_NE(sleep, entries.end());
  EXPECT_NEAR((*sleep)["lastProgressFillAmount"].AsFloat(), 0.6f, 1e-3);
  EXPECT_EQ((*sleep)["lastTimeActivityDone"].AsString(), NowText());
  const auto food = (*record)["foodInventoryList"].Elements();
  ASSERT_EQ(food.size(), 1u);
  EXPECT_EQ(food[0]["id"].AsString(), "bone");
  EXPECT_EQ(food[0]["count"].AsInt(), 3);
}

TEST_F(HomeController, TappingAnActivityOpensItOnceButFoodEveryTime) {
  testsupport::LogCapture log;
  Bar("Sleep").OnClickActivity();
  EXPECT_EQ(home->currentlyActiveActivity, "Sleep");
  EXPECT_TRUE(log.Contains("Event: activity_sleep_click"));
  Bar("Sleep").isIdleActivity = true;
  // A marker: opening the activity a second time would write the room again and lose this text.
  User().lastSelectedRoom = "changed by the test";
  Bar("Sleep").OnClickActivity();
  EXPECT_TRUE(Bar("Sleep").isIdleActivity) << "tapping the open activity again does nothing";
  EXPECT_EQ(User().lastSelectedRoom, "changed by the test");

  Bar("Food").OnClickActivity();
  EXPECT_FALSE(Bar("Sleep").isIdleActivity) << "leaving sleep wakes it";
  // Lets the panel finish sliding in, so that the second tap starts from an open panel.
  StepSeconds(1.1);
  Bar("Food").OnClickActivity();
  StepSeconds(1.1);
  EXPECT_FLOAT_EQ(PanelY(), GameController::kFoodPanelHiddenY) << "food again toggles its panel";
}

// The open activity's button is drawn at 1.22 times its size and the one just left goes back to 1.
// Both changes must be over within 0.6 s.
TEST_F(HomeController, TheOpenActivitysButtonGrowsAndTheLeftOneShrinksBack) {
  home->SwitchToDifferentEnvironment("Sleep");
  StepSeconds(0.6);
  EXPECT_NEAR(Bar("Sleep").transform().localScale().x, 1.22f, 1e-4);
  home->SwitchToDifferentEnvironment("Bath");
  StepSeconds(0.6);
  EXPECT_NEAR(Bar("Sleep").transform().localScale().x, 1.0f, 1e-4);
  EXPECT_NEAR(Bar("Bath").transform().localScale().x, 1.22f, 1e-4);
}

}  // namespace
