#include "shell/DisplaySettings.h"

#include "data/PrefStrings.h"
#include "platform/core/Log.h"
#include "platform/engine/EngineBound.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

bool IsTextScale(int percent) {
  return std::find(DisplaySettings::kTextScales.begin(), DisplaySettings::kTextScales.end(), percent) !=
         DisplaySettings::kTextScales.end();
}

struct TextScaleFollower {
  void OnFrame(double) { DisplaySettings::ApplyTextScale(); }
};

platform::EngineBound<TextScaleFollower> follower{platform::FramePhase::Input};

}  // namespace

bool DisplaySettings::ShowBarPercent() { return platform::Prefs::GetInt(kShowBarPercentKey, 0) == 1; }

void DisplaySettings::SetShowBarPercent(bool on) { platform::Prefs::SetInt(kShowBarPercentKey, on ? 1 : 0); }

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
  platform::Prefs::SetInt(kTextScaleKey, percent);
  ApplyTextScale();
}

bool DisplaySettings::ColourBlindPalette() { return platform::Prefs::GetInt(kColourBlindPaletteKey, 0) == 1; }

void DisplaySettings::SetColourBlindPalette(bool on) { platform::Prefs::SetInt(kColourBlindPaletteKey, on ? 1 : 0); }

void DisplaySettings::ApplyTextScale() {
  const float scale = static_cast<float>(TextScalePercent()) / 100.0f;
  if (platform::Text::interfaceScale() != scale) platform::Text::SetInterfaceScale(scale);
}

void DisplaySettings::FollowTextScale() {
  follower.Get();
  ApplyTextScale();
}

int DisplaySettings::Percent(float fill) {
  if (!(fill > 0.0f)) return 0;
  if (fill >= PrefStrings::MaxProgressFillAmount) return 100;
  return static_cast<int>(std::lround(fill * 100.0f));
}
