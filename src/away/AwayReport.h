#pragma once
// What the "While you were away" card tells a returning player, worked out
// from the saved state only: the player record as it was loaded (before the
// return changed anything) and as it is now, the daily reward's stamp at those
// two moments, and the clock. The same inputs always give the same card, and
// nothing here writes anything: the card reads the return, it does not make it.

#include "data/UserInfo.h"
#include "platform/core/DateTime.h"

#include <array>
#include <string>
#include <vector>

struct AwaySnapshot {
  UserInfo record;
  // The daily reward's stamp in the preference store (date text; empty when missing).
  std::string dailyRewardStamp;
};

struct AwayBar {
  std::string id;
  // What the bar showed when the player left, and shows now (0 to 1).
  float then = 0;
  float now = 0;
};

struct AwayReport {
  static constexpr double kMinimumSecondsAway = 30 * 60;
  static constexpr const char* kTitle = "While you were away";

  // Nothing to tell: not away long enough, or no earlier visit known.
  bool show = false;
  double secondsAway = 0;
  std::string gone;
  // Food, Sleep, Bath, Toilet, Play.
  std::array<AwayBar, 5> bars{};
  // What filled by itself while the puppy was left at an activity (or how to have that next time).
  std::string idle;
  // The rewards the return paid, and what they came to.
  std::string rewards;
  float happiness = 0;
  // "loved", "happy" or "sad", as the happiness icon shows it.
  std::string mood;
  std::string moodLine;
  // What the puppy needs most, and where to give it.
  std::string need;

  // The card's texts in reading order, bars as "Food: 40% then, 10% now".
  std::vector<std::string> Lines() const;

  static AwayReport Make(const AwaySnapshot& before, const AwaySnapshot& after, platform::DateTime now);
  // "7 h 12 min", "2 days 3 h", "45 min".
  static std::string Duration(double seconds);
  static std::string Percent(float fill);
};
