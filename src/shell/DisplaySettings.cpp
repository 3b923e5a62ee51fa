/*
 * Reads and writes three display preferences, lists them as options and keeps the engine's
 * interface text scale equal to the stored text size. The getters go to the preferences with no
 * cached copy, and the setters write through Store. Only the text size has to be pushed to the
 * engine: FollowTextScale starts a per-frame check that calls ApplyTextScale, and the text size
 * setter calls it directly as well.
 */
#include "shell/DisplaySettings.h"

#include "data/PrefStrings.h"
#include "platform/core/Log.h"
#include "platform/engine/EngineBound.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Text.h"
#include "shell/OptionsRegistry.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

bool IsTextScale(int percent) {
  return std::find(DisplaySettings::kTextScales.begin(), DisplaySettings::kTextScales.end(), percent) !=
         DisplaySettings::kTextScales.end();
}

struct TextScaleFollower {
  void OnFrame(double) { DisplaySettings::ApplyTextScale(); }
};

platform::EngineBound<TextScaleFollower> follower{platform::FramePhase::Input};

// Through the options' table where the entry is there, so an open Options panel hears of the change.
void Store(std::string_view key, int value) {
  if (OptionsRegistry::Find(key) != nullptr) {
    OptionsRegistry::Set(key, value);
  } else {
    platform::Prefs::SetInt(key, value);
  }
}

}  // namespace

void DisplaySettings::AddOptions() {
  OptionsRegistry::Add({.label = "Bar percentages",
                        .key = std::string(kShowBarPercentKey),
                        .hint = "A number on each care ring and on the happiness bar"});
  std::vector<OptionChoice> sizes;
  for (int percent : kTextScales) sizes.push_back({.value = percent, .text = std::to_string(percent) + "%"});
  // The default here has to match the fallback in TextScalePercent, or the panel and the game
  // would disagree while nothing is stored.
  OptionsRegistry::Add({.label = "Text size", .key = std::string(kTextScaleKey), .defaultValue = 100, .choices = sizes});
  OptionsRegistry::Add({.label = "Colour-blind colours",
                        .key = std::string(kColourBlindPaletteKey),
                        .hint = "Rings and moods safe for red-green colour blindness"});
}

// Only a stored 1 reads as on; a missing key or another number is off.
bool DisplaySettings::ShowBarPercent() { return platform::Prefs::GetInt(kShowBarPercentKey, 0) == 1; }

void DisplaySettings::SetShowBarPercent(bool on) { Store(kShowBarPercentKey, on ? 1 : 0); }

int DisplaySettings::TextScalePercent() {
  const int stored = platform::Prefs::GetInt(kTextScaleKey, 100);
  return IsTextScale(stored) ? stored : 100;
}

void DisplaySettings::SetTextScalePercent(int percent) {
  if (!IsTextScale(percent)) {
    platform::log::Warning("DisplaySettings::SetTextScalePercent refused " + std::to_string(percent) +
                           "%: the text size is 100, 125 or 150%.");
    return;
  }
  Store(kTextScaleKey, percent);
  ApplyTextScale();
}

bool DisplaySettings::ColourBlindPalette() { return platform::Prefs::GetInt(kColourBlindPaletteKey, 0) == 1; }

void DisplaySettings::SetColourBlindPalette(bool on) { Store(kColourBlindPaletteKey, on ? 1 : 0); }

void DisplaySettings::ApplyTextScale() {
  const float scale = static_cast<float>(TextScalePercent()) / 100.0f;
  // Once followed, this runs each frame, so the scale is set only when it differs. The exact
  // comparison relies on one percentage giving one quotient, such as 125 / 100 = 1.25.
  if (platform::Text::interfaceScale() != scale) platform::Text::SetInterfaceScale(scale);
}

void DisplaySettings::FollowTextScale() {
  follower.Get();
  ApplyTextScale();
}

int DisplaySettings::Percent(float fill) {
  // Negated so that NaN, which fails the comparison, also gives 0 and never reaches lround.
  if (!(fill > 0.0f)) return 0;
  if (fill >= PrefStrings::MaxProgressFillAmount) return 100;
  // Below the full mark 0.724 gives 72 and 0.726 gives 73, while 0.004 gives 0 although the bar is
  // not quite empty.
  return static_cast<int>(std::lround(fill * 100.0f));
}
