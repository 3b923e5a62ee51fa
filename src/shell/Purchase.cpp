/*
 * Runs the rewarded videos and shows the balances. A press goes through isAdAvailable, which
 * checks the waiting time, then through the provider's readiness check to the video, whose
 * callback pays through update(). The balances themselves are changed by the wired functions; this
 * code only reads them back from UserInfo to redraw the texts. The time of the last advert is kept
 * in the preferences under one key per reward type.
 */
#include "shell/Purchase.h"

#include "data/PrefStrings.h"
#include "data/UserInfo.h"
#include "platform/ads/Ads.h"
#include "platform/core/Log.h"
#include "platform/core/WallClock.h"
#include "platform/prefs/Prefs.h"
#include "shell/NotificationAlertController.h"

#include <charconv>
#include <cmath>

namespace {

// 100-nanosecond ticks from 0001-01-01 to 1970-01-01, and the kind bits of a local moment.
constexpr std::int64_t kTicksToUnixEpoch = 621355968000000000LL;
constexpr std::int64_t kTicksPerMillisecond = 10000;
// Puts 2 in the top two bits. The upper one is the sign bit of a signed 64-bit number, so the
// stored text is a negative number.
constexpr std::uint64_t kLocalKind = 2ULL << 62;
constexpr std::uint64_t kTicksMask = (1ULL << 62) - 1;

}  // namespace

void Purchase::Start() { RefreshInterface(); }

void Purchase::OnEnable() { RefreshInterface(); }

void Purchase::ViewAdAndEarnCoins() { ViewAdAndEarn(kCoins, kCoinReward, "[AD INFO] Showing ad for coins"); }

void Purchase::ViewAdAndEarnGems() { ViewAdAndEarn(kGems, kGemReward, "[AD INFO] Showing ad for gems"); }

// The provider calls back once the video is over; only a video watched to its end pays.
void Purchase::ViewAdAndEarn(const std::string& type, int amount, const char* logLine) {
  if (!isAdAvailable(type)) return;
  platform::AdProvider& ads = platform::Ads::Provider();
  if (!ads.IsRewardedVideoReady()) {
    showNotification("Sorry!", "No Ad is available currently");
    return;
  }
  platform::log::Info(logLine);
  const platform::Ref<Purchase> self(*this);
  // The callback may run after this call has returned and the panel is gone, so it holds copies of
  // the type and amount, and a Ref that it checks before use.
  ads.ShowRewardedVideo([self, type, amount](bool completed) {
    Purchase* panel = self.get();
    if (panel == nullptr) return;
    if (!completed) {
      panel->showNotification("No Reward", "The video was closed before its end, so it paid nothing.");
      return;
    }
    panel->update(type, amount);
  });
}

// More than a question: a yes writes the current time under the type's key, so a second call
// within six hours answers no and shows the notice.
bool Purchase::isAdAvailable(const std::string& type) {
  const std::string key = PrefStrings::LastRewardAdDate + type;
  const platform::DateTime now = platform::WallClock::Now();
  if (platform::Prefs::HasKey(key)) {
    const std::optional<platform::DateTime> last = FromStored(platform::Prefs::GetString(key));
    // A clock set back before the last advert counts as inside the six hours, so it cannot pay twice.
    if (last && now.SecondsSince(*last) < kCooldownSeconds) {
      // With a last advert one hour ago this leaves 5 hours. With a clock set back so that the
      // last advert lies one hour ahead, it gives 7 hours.
      const double remaining = last->AddSeconds(kCooldownSeconds).SecondsSince(now);
      showNotification("Come Back Later!", "Ad will be available after " + Remaining(remaining));
      return false;
    }
    if (!last) platform::log::Warning("Purchase: the last " + type + " advert time is unreadable; it counts as none.");
  }
  platform::Prefs::SetString(key, ToStored(now));
  return true;
}

void Purchase::update(const std::string& type, int amount) {
  int experience = 0;
  if (type == kCoins) {
    showNotification("Congratulations!", "You Brought " + std::to_string(amount) + " " + type + "!");
    if (addCoins) addCoins(amount);
    // 100 coins give 10 experience, while gems give one each, so 10 gems also give 10. The
    // division drops any remainder: 19 coins would give 1.
    experience = amount / 10;
  } else if (type == kGems) {
    showNotification("Congratulations!", "You Brought " + std::to_string(amount) + " " + type + "!");
    if (addBucks) addBucks(amount);
    experience = amount;
  } else {
    // Any other type pays nothing, saves nothing and shows no notice.
    return;
  }
  if (addExperience) addExperience(experience);
  // Saved after the balance and the experience are granted, so that the record can include both.
  // Each function is tested first, since calling an empty std::function throws.
  if (saveRecord) saveRecord();
  RefreshInterface();
}

void Purchase::RefreshInterface() {
  const UserInfo* user = UserInfo::instance.get();
  if (user == nullptr) return;
  if (platform::Text* text = coinsText.get()) text->SetText(std::to_string(user->coins));
  if (platform::Text* text = bucksText.get()) text->SetText(std::to_string(user->bucks));
}

void Purchase::showNotification(const std::string& title, const std::string& message) {
  NotificationAlertController* alerts = NotificationAlertController::instance.get();
  if (alerts == nullptr) {
    platform::log::Info("Purchase: " + title + " " + message);
    return;
  }
  alerts->AddNotificationAlert(
      title, message,
      [] {
        // Looks the controller up again when the button is pressed, as the one that queued the
        // alert may be gone by then.
        if (NotificationAlertController* queue = NotificationAlertController::instance.get()) queue->CloseButton();
      },
      false);
}

std::string Purchase::ToStored(platform::DateTime moment) {
  // The Unix epoch itself, 0 milliseconds, becomes 621355968000000000 ticks and, with the kind
  // bits, the text "-8602016068854775808".
  const std::int64_t ticks = moment.ToMilliseconds() * kTicksPerMillisecond + kTicksToUnixEpoch;
  return std::to_string(static_cast<std::int64_t>(kLocalKind | (static_cast<std::uint64_t>(ticks) & kTicksMask)));
}

std::optional<platform::DateTime> Purchase::FromStored(const std::string& text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that is not a digit, so the end is compared too: "12x"
  // is refused, as are empty text and a number beyond 64 bits.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // Whatever kind it was written with, the ticks are read as this clock's local time.
  const auto ticks = static_cast<std::int64_t>(static_cast<std::uint64_t>(value) & kTicksMask);
  return platform::DateTime::FromMilliseconds((ticks - kTicksToUnixEpoch) / kTicksPerMillisecond);
}

std::string Purchase::Remaining(double seconds) {
  // Negative time counts as zero, and part seconds are dropped: 59.9 gives "0:0:59s".
  const auto whole = static_cast<long long>(std::floor(std::max(0.0, seconds)));
  return std::to_string(whole / 3600) + ":" + std::to_string(whole / 60 % 60) + ":" + std::to_string(whole % 60) + "s";
}
