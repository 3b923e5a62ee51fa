#pragma once
// The currency panel: the player's balances and two rewarded videos, one
// paying coins and one gems, each at most once every six hours, counted apart.
// A video pays only when it has been watched to its end.

#include "platform/core/DateTime.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class Purchase : public platform::Component {
 public:
  platform::Ref<platform::Text> coinsText;
  platform::Ref<platform::Text> bucksText;
  // What the scene does with a reward, wired by its builder: the balances
  // change through the game's one place for them, the home grants the
  // experience, and the record is saved so the reward is kept.
  std::function<void(int)> addCoins;
  std::function<void(int)> addBucks;
  std::function<void(int)> addExperience;
  std::function<void()> saveRecord;

  inline static const std::string kCoins = "Coins";
  inline static const std::string kGems = "Gems";
  static constexpr int kCoinReward = 100;
  static constexpr int kGemReward = 10;
  static constexpr double kCooldownSeconds = 6 * 3600.0;

  void ViewAdAndEarnCoins();
  void ViewAdAndEarnGems();
  bool isAdAvailable(const std::string& type);
  void update(const std::string& type, int amount);
  void RefreshInterface();
  void showNotification(const std::string& title, const std::string& message);

  // The moment in the stored form: the 64-bit binary date-time (local kind in
  // the top bits, 100-nanosecond ticks since 0001-01-01 below) as decimal text.
  static std::string ToStored(platform::DateTime moment);
  // Nothing for text that is not such a value.
  static std::optional<platform::DateTime> FromStored(const std::string& text);
  // "5:7:3s" for 5 hours, 7 minutes and 3 seconds; hours run past a day.
  static std::string Remaining(double seconds);

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  void ViewAdAndEarn(const std::string& type, int amount, const char* logLine);
};
