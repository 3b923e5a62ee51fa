#pragma once
// The game's preferences: a few flags and time stamps that outlive a run, kept
// in prefs.json in the preference folder. Game code reads them as
// Prefs::GetInt("SoundOn", 1). The file is read on first use; main thread only.

#include <string>
#include <string_view>

namespace platform {

class PrefStore;

class Prefs {
 public:
  static constexpr std::string_view kFileName = "prefs.json";

  static int GetInt(std::string_view key, int defaultValue = 0);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static bool HasKey(std::string_view key);

  static void SetInt(std::string_view key, int value);
  static void SetString(std::string_view key, std::string_view value);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Reads the file again from Storage::ConfigFolder() as it is configured now,
  // dropping what is in memory (every change is already written through).
  static void Reload();

 private:
  static PrefStore& Store();
};

}  // namespace platform
