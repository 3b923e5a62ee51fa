#pragma once
// The platform's prompt that asks the player to rate the game.

namespace platform {

class RatingPrompt {
 public:
  // Asks for the prompt; whether it is now on screen.
  static bool Request();
};

}  // namespace platform
