#pragma once
// The player's three display switches, each kept under a preference key of
// its own and listed in the Options panel: the bars' percentages, the text
// size and the colour-blind safe palette of the rings and moods. The
// preferences are the truth: whoever writes them (the options panel, a
// script, a test), the game follows within a frame, since the looks read them
// as they draw.

#include <array>
#include <string_view>

class DisplaySettings {
 public:
  static constexpr std::string_view kShowBarPercentKey = "ShowBarPercent";
  static constexpr std::string_view kTextScaleKey = "TextScale";
  static constexpr std::string_view kColourBlindPaletteKey = "ColourBlindPalette";
  // The text sizes a player can choose, in per cent of the designed size.
  static constexpr std::array<int, 3> kTextScales{100, 125, 150};

  // Puts the three into the Options panel's table; again is harmless.
  static void AddOptions();

  static bool ShowBarPercent();
  static void SetShowBarPercent(bool on);
  // One of kTextScales; a stored value that is none of them reads as 100.
  static int TextScalePercent();
  // Refused with a log line unless `percent` is one of kTextScales; applied to the live engine at once.
  static void SetTextScalePercent(int percent);
  static bool ColourBlindPalette();
  static void SetColourBlindPalette(bool on);

  // Gives the live engine's texts the stored size, when they do not have it already.
  static void ApplyTextScale();
  // Makes the live engine follow the stored text size from now on, checking it at the start of every frame.
  static void FollowTextScale();

  // What a bar's fill reads as: the nearest whole per cent, and 100 from the fill that counts as full on.
  static int Percent(float fill);
};
