#pragma once
// The platform's prompt that asks the player to rate the game: five stars or
// "Not now". A rating given is kept in the preferences and never asked for
// again; "Not now" leaves the next session free to ask. Within one session
// (one live engine) the prompt comes up at most once, however often the game
// asks. The prompt draws nothing itself: a view reads IsShowing and sends the
// player's answer back. Main thread only.

#include <string_view>

namespace platform {

class RatingPrompt {
 public:
  static constexpr int kMaxStars = 5;
  // The stars the player gave, 1..kMaxStars; absent while they have given none.
  static constexpr std::string_view kStarsKey = "RatingPromptStars";

  // Asks for the prompt; whether it is now on screen.
  static bool Request();
  static bool IsShowing();

  // The player's answers; each closes the prompt. Both are refused (logged)
  // when no prompt is showing, and Rate also for stars outside 1..kMaxStars.
  static void Rate(int stars);
  static void NotNow();

  // The rating the player gave in any session, 0 when none.
  static int GivenStars();

 private:
  // Why a request is refused now; nullptr when the prompt may come up.
  static const char* Refusal();
};

}  // namespace platform
