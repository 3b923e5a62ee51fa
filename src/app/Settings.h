#pragma once
// What a run of the game is told from outside: command-line flags first, then
// environment variables, then the defaults. The README lists them all.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Settings {
  bool headless = false;
  std::string dataFolder;     // empty: $XDG_DATA_HOME/woofden
  std::string configFolder;   // empty: $XDG_CONFIG_HOME/woofden
  std::string cloudUrl;       // empty: the embedded cloud store
  std::string cloudToken;     // a secret: from the environment only (a flag shows in the process list), never logged
  std::string catalogUrl;     // empty: the packed catalogs
  std::string scriptFile;     // commands for the script driver
  std::string recordFile;     // desktop: where the player's input goes, as a script that replays the session
  std::optional<std::uint64_t> seed;
  int frames = 0;             // headless: frames to run (0: until the script ends)
  bool offline = false;       // the device reports no network
  bool fast = false;          // headless: frames as fast as they go, not paced to the wall clock
  bool redrawStill = false;   // desktop: the still rooms drawn every frame, not copied from a picture kept of them
  double frameDelta = 1.0 / 60.0;  // seconds of game time a frame; fixed, so runs repeat
  std::string deviceId;       // empty: derived from the machine id
  std::string arAnswer;       // the simulated AR device: "ready" (default), "needs-install", "unsupported", "declined"
  std::string signedInUser;   // "id" or "id:e-mail": a cloud user already signed in (the id holds no ':')

  // Flags override the environment; `error` names the first bad flag, and nothing comes back then.
  static std::optional<Settings> Parse(const std::vector<std::string>& arguments, std::string& error);
  static std::string Usage();
  static constexpr double kLongestFrameDelta = 1.0;
};
