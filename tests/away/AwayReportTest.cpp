/*
 * Builds pairs of snapshots, one as the player left and one after the return, and checks the card
 * that AwayReport makes from them. The helpers stamp everything relative to one fixed moment, so a
 * case is a base pair from Left with a few fields changed, and the expected text follows from
 * those differences. A single parameterized test runs the whole table, and a separate test covers
 * how durations are worded.
 */
#include "away/AwayReport.h"

#include "platform/core/DateText.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Every stamp is counted back from this moment and the same value is passed to Make, so the
// results do not depend on the clock of the machine.
const platform::DateTime kNow = *platform::DateTime::FromCivil(2026, 12, 25, 12, 0, 0);

// A negative argument gives a stamp in the future: HoursAgo(-2) is 14:00 on the same day.
std::string HoursAgo(double hours) { return platform::DateText::Format(kNow.AddSeconds(-hours * 3600)); }

ActivityProgress Bar(const std::string& id, float fill, double hoursAgo) {
  ActivityProgress entry;
  entry.id = id;
  entry.lastProgressFillAmount = fill;
  entry.lastTimeActivityDone = HoursAgo(hoursAgo);
  return entry;
}

// A returning player's record as it was saved `hoursAgo`, every bar cared for at that moment.
AwaySnapshot Left(double hoursAgo, float fill = 0.5f) {
  AwaySnapshot snapshot;
  snapshot.record.lastSaveTime = HoursAgo(hoursAgo);
  snapshot.record.coins = 100;
  // Care and save share one stamp, so a case that wants them to differ must overwrite one of them.
  for (const char* id : {"Food", "Sleep", "Bath", "Toilet", "Play"})
    snapshot.record.activityProgressDictionary[id] = Bar(id, fill, hoursAgo);
  return snapshot;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

struct Case {
  const char* name;
  AwaySnapshot before;
  AwaySnapshot after;
  bool shows;
  // Parts the card's lines must hold, in any line.
  std::vector<std::string> tells;
};

// GoogleTest finds this by argument lookup and prints the case name in its messages instead of the
// raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

std::vector<Case> Cases() {
  std::vector<Case> cases;
  cases.push_back({"TenMinutesShowNothing", Left(10.0 / 60), Left(10.0 / 60), false, {}});
  // Together with the next case this pins the limit: exactly 30 minutes is still too short, and 31
  // minutes is enough.
  cases.push_back({"HalfAnHourShowsNothingYet", Left(0.5), Left(0.5), false, {}});
  cases.push_back({"ThirtyOneMinutesShow", Left(31.0 / 60), Left(31.0 / 60), true, {"You were away for 31 min"}});

  // Seven hours in bed: the resume credited the time away at the idle rate and the puppy got up.
  Case bed{"SevenHoursInBedShowTheSleepCredit", Left(7, 0.3f), Left(7, 0.3f), true, {}};
  bed.before.record.isAtIdleActivity = true;
  bed.before.record.lastSelectedRoom = "Sleep";
  // Sleep goes from 0.3 to 1.0 with a fresh stamp, hence +70%. Food keeps its 0.3 and its
  // seven-hour-old stamp in both snapshots, yet the card must say 0% now, so the present fill has
  // to be worked out from the age of the stamp and not read as stored.
  bed.after.record.activityProgressDictionary["Sleep"] = Bar("Sleep", 1.0f, 0);
  bed.tells = {"You were away for 7 h", "Your puppy slept in its bed: Sleep +70% (30% to 100%)",
               "it got up when the bar was full", "Sleep: 30% then, 100% now", "Food: 30% then, 0% now"};
  cases.push_back(bed);

  Case daily{"TwentyFiveHoursShowTheDailyReward", Left(25), Left(25), true, {}};
  // The reward shows only as a difference: the stamp moves from 25 hours ago to now, and the coins
  // go from 100 to 120, which gives the +20.
  daily.before.dailyRewardStamp = HoursAgo(25);
  daily.after.dailyRewardStamp = HoursAgo(0);
  daily.after.record.coins = 120;
  daily.tells = {"You were away for 1 day 1 h", "Paid on your return: the daily reward, +20 coins",
                 "Your puppy is hungry: feed it at the table", "Your puppy feels sad (happiness 0%)"};
  cases.push_back(daily);

  // The very first stamp only starts the daily count: nothing was paid for it.
  Case first{"TheFirstDailyStampPaysNothing", Left(2), Left(2), true, {"No rewards this time"}};
  // The stamp before the return is left at its default, so a changed stamp alone must not be
  // reported as a payment.
  first.after.dailyRewardStamp = HoursAgo(0);
  cases.push_back(first);

  Case rewards{"CoolDownAndHappinessRewardsAreNamed", Left(9, 1.0f), Left(9, 1.0f), true, {}};
  rewards.before.record.isAtIdleActivity = true;
  rewards.before.record.lastSelectedRoom = "Bath";
  // The bath bar is full before and after, so there is no gain to report even though the puppy was
  // left in the bath. The rewards are told by their own stamps, and the amount is 160 - 100 = 60
  // coins.
  rewards.after.record.activityProgressDictionary["Bath"] = Bar("Bath", 1.0f, 0);
  rewards.after.record.activityProgressDictionary["Bath"].lastTimeRewarded = HoursAgo(0);
  rewards.after.record.lastHappinessRewardTime = HoursAgo(0);
  rewards.after.record.coins = 160;
  rewards.after.record.experience = 3;
  rewards.tells = {"Paid on your return: the bath reward and the happiness reward, +60 coins and +3 experience",
                   "Your puppy soaked in its bath: nothing was credited this time"};
  cases.push_back(rewards);

  Case awake{"LeftAwakeNothingFilledByItself", Left(3, 0.9f), Left(3, 0.9f), true, {}};
  // The idle flag is not set here, so the higher Food bar must not be told as something that
  // filled while the player was away.
  awake.after.record.activityProgressDictionary["Play"] = Bar("Play", 0.1f, 0);
  awake.after.record.activityProgressDictionary["Food"] = Bar("Food", 1.0f, 0);
  awake.tells = {"Nothing filled by itself", "Food: 90% then, 100% now",
                 "Your puppy is bored: play fetch in the playground"};
  cases.push_back(awake);

  Case full{"EveryBarFullNeedsNothing", Left(1), Left(1), true, {}};
  // The fresh stamps matter as much as the fills: a full bar stamped an hour ago would be open to
  // an hour of draining.
  for (auto& [id, entry] : full.after.record.activityProgressDictionary) entry = Bar(id, 1.0f, 0);
  full.tells = {"Your puppy has all it needs", "Your puppy feels loved (happiness 100%)"};
  cases.push_back(full);

  // A record saved before saves were stamped: its latest care tells when the player left.
  Case old{"WithoutASaveStampTheLatestCareTells", Left(4), Left(4), true, {"You were away for 4 h"}};
  old.before.record.lastSaveTime.clear();
  // Play was last cared for 5 hours ago and the other bars 4 hours ago. The latest care wins, so
  // the card says 4 h and not 5 h.
  old.before.record.activityProgressDictionary["Play"] = Bar("Play", 0.5f, 5);
  cases.push_back(old);

  Case none{"NoEarlierVisitShowsNothing", AwaySnapshot{}, AwaySnapshot{}, false, {}};
  cases.push_back(none);
  // Both snapshots are stamped two hours after the fixed moment, which makes the time away
  // negative.
  Case back{"AClockSetBackShowsNothing", Left(-2), Left(-2), false, {}};
  cases.push_back(back);
  Case broken{"AnUnreadableSaveStampFallsBackToTheCare", Left(3), Left(3), true, {"You were away for 3 h"}};
  // The text is present but is no date, so it must count like a missing stamp, and the care 3
  // hours ago decides.
  broken.before.record.lastSaveTime = "not a date";
  cases.push_back(broken);
  return cases;
}

class AwayCardCases : public ::testing::TestWithParam<Case> {};

TEST_P(AwayCardCases, TellWhatTheReturnDid) {
  const Case& c = GetParam();
  const AwayReport report = AwayReport::Make(c.before, c.after, kNow);
  EXPECT_EQ(report.show, c.shows);
  const std::vector<std::string> lines = report.Lines();
  // A hidden card must also have no lines, so a caller that looks only at the lines draws nothing.
  if (!c.shows) {
    EXPECT_TRUE(lines.empty());
    return;
  }
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "While you were away");
  std::string all;
  // The lines are joined so that a part may be found in any of them, and a failure can print the
  // whole card.
  for (const std::string& line : lines) all += line + "\n";
  for (const std::string& part : c.tells) EXPECT_TRUE(Contains(all, part)) << "missing \"" << part << "\" in\n" << all;
  EXPECT_EQ(AwayReport::Make(c.before, c.after, kNow).Lines(), lines) << "the same inputs, the same card";
}

INSTANTIATE_TEST_SUITE_P(Returns, AwayCardCases, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AwayCardDuration, ReadsInDaysHoursAndMinutes) {
  // Seconds are dropped, not rounded: 7 h 12 min 59 s reads "7 h 12 min". Parts that are zero are
  // left out, so 24 hours is "1 day", and a negative duration reads as "0 min".
  const std::vector<std::pair<double, std::string>> table = {
      {45 * 60, "45 min"}, {3600, "1 h"}, {7 * 3600 + 12 * 60 + 59, "7 h 12 min"},
      {24 * 3600, "1 day"}, {50 * 3600, "2 days 2 h"}, {-5, "0 min"}};
  for (const auto& [seconds, text] : table) EXPECT_EQ(AwayReport::Duration(seconds), text) << seconds;
}

}  // namespace
