/*
 * Turns two snapshots of the saved record and the current time into the texts and bar values of
 * the away card. Make finds when the player was last here, stops early if there is nothing to
 * tell, then works out the bars, happiness, most pressing need, idle line and rewards line. The
 * helpers above it only read the snapshots and treat missing entries and empty dates as ordinary
 * cases. Lines flattens a finished report into text.
 */
#include "away/AwayReport.h"

#include "platform/core/DateText.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The bars sink from what was stored to empty over six hours after their last care.
constexpr double kDecaySeconds = 21600;
// From this fill on a bar counts as full: it no longer competes for the need line, and the idle
// line says the puppy got up.
constexpr float kFull = 0.98f;

struct ActivityWords {
  const char* id;
  float weight;  // its share of happiness
  const char* need;
  const char* idle;  // what the puppy did there while left at it
  const char* reward;
};

// The order here is the order of the report's bars. The ids are also the keys of
// activityProgressDictionary and are compared with lastSelectedRoom, so they must match the saved
// text exactly. The weights add up to 1, which keeps happiness within 0 to 1. An entry with idle
// text needs reward text too, because RewardsLine appends it without a null check.
constexpr std::array<ActivityWords, 5> kActivities{{
    {"Food", 0.25f, "Your puppy is hungry: feed it at the table", nullptr, nullptr},
    {"Sleep", 0.25f, "Your puppy is tired: put it to bed", "slept in its bed", "sleep reward"},
    {"Bath", 0.15f, "Your puppy is dirty: give it a bath", "soaked in its bath", "bath reward"},
    {"Toilet", 0.15f, "Your puppy needs the toilet: take it there", "sat on the toilet", "toilet reward"},
    {"Play", 0.20f, "Your puppy is bored: play fetch in the playground", nullptr, nullptr},
}};

std::optional<platform::DateTime> When(const std::string& text) {
  if (text.empty()) return std::nullopt;
  return platform::DateText::Parse(text);
}

// The pointer refers into `record`, so it must not outlive it; null means the activity has no
// entry.
const ActivityProgress* Entry(const UserInfo& record, const std::string& id) {
  const auto found = record.activityProgressDictionary.find(id);
  return found != record.activityProgressDictionary.end() ? &found->second : nullptr;
}

// What the bar of `entry` shows at `moment`.
float Shown(const ActivityProgress* entry, platform::DateTime moment) {
  if (entry == nullptr) return 0;
  const std::optional<platform::DateTime> done = When(entry->lastTimeActivityDone);
  if (!done) return 0;
  // A care stamped later than `moment` counts as just done, so the bar never shows more than was
  // stored. For example, 0.8 stored three hours ago gives a factor of 0.5 and shows 0.4; past six
  // hours the factor is negative and the outer clamp makes it 0.
  const double since = std::max(0.0, moment.SecondsSince(*done));
  const double factor = (kDecaySeconds - since) / kDecaySeconds;
  return std::clamp(static_cast<float>(factor) * std::clamp(entry->lastProgressFillAmount, 0.0f, 1.0f), 0.0f, 1.0f);
}

// When the player was last here: the last save, or for a record saved before saves were stamped, its latest care.
std::optional<platform::DateTime> LastSeen(const UserInfo& record) {
  if (auto saved = When(record.lastSaveTime)) return saved;
  std::optional<platform::DateTime> latest;
  for (const auto& [id, entry] : record.activityProgressDictionary) {
    const auto done = When(entry.lastTimeActivityDone);
    // Entries whose date is empty or gives no value are skipped; with none left the result is
    // empty and Make shows no card.
    if (done && (!latest || *done > *latest)) latest = done;
  }
  return latest;
}

std::string Plural(long long count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Three parts give "a, b and c", two give "a and b", and none gives an empty string.
std::string JoinList(const std::vector<std::string>& parts) {
  std::string out;
  for (std::size_t k = 0; k < parts.size(); ++k) {
    if (k > 0) out += k + 1 == parts.size() ? " and " : ", ";
    out += parts[k];
  }
  return out;
}

// A stamp that became empty is not a change, so a missing stamp never reads as a payment.
bool Changed(const std::string& before, const std::string& after) { return !after.empty() && after != before; }

std::string IdleLine(const AwaySnapshot& before, const AwaySnapshot& after) {
  const UserInfo& was = before.record;
  const ActivityWords* words = nullptr;
  for (const ActivityWords& activity : kActivities) {
    // Only activities with idle text can match, so a puppy left at Food or Play gets the general
    // hint below.
    if (activity.idle != nullptr && was.lastSelectedRoom == activity.id) words = &activity;
  }
  if (!was.isAtIdleActivity || words == nullptr)
    return "Nothing filled by itself: a puppy left in its bed, its bath or on the toilet fills that bar while you "
           "are away";
  const ActivityProgress* from = Entry(was, words->id);
  const ActivityProgress* to = Entry(after.record, words->id);
  const float start = from != nullptr ? std::clamp(from->lastProgressFillAmount, 0.0f, 1.0f) : 0.0f;
  // Both ends are the stored fills, not the decayed values Shown gives. Without a later entry the
  // end equals the start, which leads to the "nothing was credited" text.
  const float end = to != nullptr ? std::clamp(to->lastProgressFillAmount, 0.0f, 1.0f) : start;
  // A higher fill alone is not enough: the care date must have moved too, or the entry must be
  // new.
  const bool credited = to != nullptr && (from == nullptr || to->lastTimeActivityDone != from->lastTimeActivityDone);
  std::string line = std::string("Your puppy ") + words->idle;
  if (!credited || end <= start) return line + ": nothing was credited this time";
  // A stored fill going from 0.40 to 0.75 reads "Sleep +35% (40% to 75%)".
  line += ": " + std::string(words->id) + " +" + AwayReport::Percent(end - start) + " (" +
          AwayReport::Percent(start) + " to " + AwayReport::Percent(end) + ")";
  if (end >= kFull) line += ", and it got up when the bar was full";
  return line;
}

std::string RewardsLine(const AwaySnapshot& before, const AwaySnapshot& after) {
  const UserInfo& was = before.record;
  const UserInfo& is = after.record;
  std::vector<std::string> paid;
  // The first stamp of all only starts the count; a stamp that moved on from an earlier one paid.
  if (Changed(before.dailyRewardStamp, after.dailyRewardStamp) && When(before.dailyRewardStamp))
    paid.emplace_back("the daily reward");
  for (const ActivityWords& activity : kActivities) {
    if (activity.idle == nullptr) continue;
    const ActivityProgress* from = Entry(was, activity.id);
    const ActivityProgress* to = Entry(is, activity.id);
    // Unlike the daily stamp, a first stamp here counts as paid: a missing entry compares as
    // empty, and any date differs from that.
    if (to != nullptr && Changed(from != nullptr ? from->lastTimeRewarded : std::string(), to->lastTimeRewarded))
      paid.push_back(std::string("the ") + activity.reward);
  }
  if (Changed(was.lastHappinessRewardTime, is.lastHappinessRewardTime)) paid.emplace_back("the happiness reward");

  std::vector<std::string> gains;
  // These are net differences between the two records, so a total that fell or stayed the same is
  // left out.
  if (is.coins > was.coins) gains.push_back("+" + std::to_string(is.coins - was.coins) + " coins");
  if (is.bucks > was.bucks) gains.push_back("+" + std::to_string(is.bucks - was.bucks) + " gems");
  if (is.experience > was.experience) gains.push_back("+" + std::to_string(is.experience - was.experience) + " experience");
  if (paid.empty() && gains.empty()) return "No rewards this time: the daily reward comes once a day";
  std::string line = "Paid on your return: " + JoinList(paid);
  // Rewards and amounts are joined as separate lists, as in "the daily reward, +50 coins and +5
  // gems"; the comma is dropped when no reward is named.
  if (!gains.empty()) line += (paid.empty() ? "" : ", ") + JoinList(gains);
  return line;
}

}  // namespace

std::string AwayReport::Percent(float fill) {
  return std::to_string(static_cast<int>(std::lround(std::clamp(fill, 0.0f, 1.0f) * 100))) + "%";
}

// Seconds are cut to whole minutes, and negative input counts as 0. From one day on the minutes
// are dropped: 95000 seconds is 1583 minutes, which gives "1 day 2 h". Zero parts are left out, so
// 7200 seconds gives "2 h".
std::string AwayReport::Duration(double seconds) {
  const long long minutes = static_cast<long long>(std::max(0.0, seconds) / 60);
  const long long days = minutes / (24 * 60);
  const long long hours = minutes / 60 % 24;
  if (days > 0) return Plural(days, "day", "days") + (hours > 0 ? " " + std::to_string(hours) + " h" : "");
  if (hours > 0) return std::to_string(hours) + " h" + (minutes % 60 > 0 ? " " + std::to_string(minutes % 60) + " min" : "");
  return std::to_string(minutes) + " min";
}

AwayReport AwayReport::Make(const AwaySnapshot& before, const AwaySnapshot& after, platform::DateTime now) {
  AwayReport report;
  const std::optional<platform::DateTime> seen = LastSeen(before.record);
  if (!seen) return report;
  // The time away must exceed the minimum, so exactly 30 minutes still returns a report with
  // `show` false.
  report.secondsAway = now.SecondsSince(*seen);
  // A clock set back, or a short break, tells nothing.
  if (!(report.secondsAway > kMinimumSecondsAway)) return report;
  report.show = true;
  report.gone = "You were away for " + Duration(report.secondsAway);

  // Starts below any possible lack, so the first bar that lacks something is taken.
  float worst = -1;
  for (std::size_t k = 0; k < kActivities.size(); ++k) {
    const ActivityWords& activity = kActivities[k];
    AwayBar& bar = report.bars[k];
    bar.id = activity.id;
    // The old record is read at the moment of leaving and the new one at `now`, so the pair shows
    // both the decay and whatever the return credited.
    bar.then = Shown(Entry(before.record, activity.id), *seen);
    bar.now = Shown(Entry(after.record, activity.id), now);
    report.happiness += activity.weight * bar.now;
    // What it needs most: the bar whose lack costs the most happiness; the first of equals.
    const float lack = bar.now < kFull ? activity.weight * (1 - bar.now) : 0.0f;
    // The small margin keeps rounding noise from replacing an earlier equal. Food at 0.5 lacks
    // 0.125 and an empty Bath lacks 0.15, so Bath wins; with Food and Sleep both empty, Food
    // stays. Requiring a lack above 0 leaves `need` empty when all bars are full, which the
    // fallback text relies on.
    if (lack > worst + 1e-6f && lack > 0) {
      worst = lack;
      report.need = activity.need;
    }
  }
  if (report.need.empty()) report.need = "Your puppy has all it needs: play with it whenever you like";
  // Each limit belongs to the higher mood. All bars at 0.5 give a happiness of 0.5, so "happy".
  report.mood = report.happiness >= 0.66f ? "loved" : report.happiness >= 0.33f ? "happy" : "sad";
  report.moodLine = "Your puppy feels " + report.mood + " (happiness " + Percent(report.happiness) + ")";
  report.idle = IdleLine(before, after);
  report.rewards = RewardsLine(before, after);
  return report;
}

// Gives eleven lines for a shown card and none otherwise.
std::vector<std::string> AwayReport::Lines() const {
  if (!show) return {};
  std::vector<std::string> lines{kTitle, gone};
  for (const AwayBar& bar : bars) lines.push_back(bar.id + ": " + Percent(bar.then) + " then, " + Percent(bar.now) + " now");
  lines.push_back(idle);
  lines.push_back(rewards);
  lines.push_back(moodLine);
  lines.push_back(need);
  return lines;
}
