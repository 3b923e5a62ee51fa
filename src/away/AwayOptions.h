#pragma once
// The away card's switch in the Options panel: on, the card is not shown.

inline constexpr const char* kAwayCardHiddenKey = "AwayCardHidden";

// Adds the switch to the Options panel's table; harmless to call again.
void AddAwayCardOption();
