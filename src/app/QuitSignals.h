#pragma once
// SIGTERM and SIGINT ask the game to stop instead of killing it, so that the
// runner can save the player's record and wait for the write before it ends.

class QuitSignals {
 public:
  QuitSignals() = delete;

  // Takes over both signals for the rest of the process.
  static void Install();
  // The signal that asked the game to stop, or 0.
  static int Caught();
  // The exit code for a run that a signal stopped: 128 and the signal, as shells report it.
  static int ExitCode() { return 128 + Caught(); }
  // Forgets a caught signal (for tests that raise one).
  static void Reset();
};
