/*
 * Blends the activity bars into one shown value and turns a full bar into coins. LateUpdate drives
 * it all: it moves the shown fill towards the target, picks the mood icon from the result and, at
 * the full mark, asks for the reward. That request passes a cooldown check and a delayed call
 * before Reward pays. The time stamp in UserInfo links one payout to the next, so it has to be
 * renewed whenever coins are given.
 */
#include "home/HappinessBarController.h"

#include "data/PrefStrings.h"
#include "data/UserInfo.h"
#include "home/GameController.h"
#include "home/UserAssets.h"
#include "platform/core/DateText.h"
#include "platform/core/WallClock.h"
#include "platform/engine/Time.h"
#include "platform/rating/RatingPrompt.h"
#include "shell/NotificationAlertController.h"

#include <algorithm>
#include <optional>

namespace {

constexpr float kLoveThreshold = 0.66f;
constexpr float kHappyThreshold = 0.33f;
constexpr double kRewardCooldownHours = 8.0;
constexpr double kRewardDelaySeconds = 1.0;
// Invoke and CancelInvoke find the delayed call by this name, so both must use the same one.
constexpr const char* kRewardCall = "Reward";

// An unset bar counts as empty, so the weighted sum still works when only some of the bars are
// wired.
float FillOf(const platform::Ref<platform::Image>& bar) {
  const platform::Image* image = bar.get();
  return image != nullptr ? image->fillAmount() : 0.0f;
}

}  // namespace

void HappinessBarController::Awake() { instance = this; }

ActivityProgressController* HappinessBarController::GetActivityController(const std::string& id) const {
  if (id == PrefStrings::EatID) return eatActivityController.get();
  if (id == PrefStrings::ToiletID) return toiletActivityController.get();
  if (id == PrefStrings::PlayID) return playActivityController.get();
  if (id == PrefStrings::BathID) return bathActivityController.get();
  if (id == PrefStrings::SleepID) return sleepActivityController.get();
  return nullptr;
}

const platform::Ref<platform::Image>* HappinessBarController::ProgressBarFor(const std::string& id) const {
  if (id == PrefStrings::EatID) return &eatProgressBar;
  if (id == PrefStrings::ToiletID) return &toiletProgressBar;
  if (id == PrefStrings::PlayID) return &playProgressBar;
  if (id == PrefStrings::BathID) return &bathProgressBar;
  if (id == PrefStrings::SleepID) return &sleepProgressBar;
  return nullptr;
}

bool HappinessBarController::IsExperienceGrantable() const {
  const GameController* home = GameController::instance.get();
  if (home == nullptr) return true;
  const platform::Ref<platform::Image>* bar = ProgressBarFor(home->currentlyActiveActivity);
  if (bar == nullptr) return true;
  return FillOf(*bar) < PrefStrings::MaxProgressFillAmount;
}

float HappinessBarController::Happiness() const { return FillOf(happinessBar); }

// With the default priorities, which add up to 1, five full bars give 1.0 and a full eat bar alone
// gives 0.25. Changed weights need the same total, or full bars would miss or pass the top of the
// scale.
float HappinessBarController::TargetHappiness() const {
  return eatPriority * FillOf(eatProgressBar) + sleepPriority * FillOf(sleepProgressBar) +
         bathPriority * FillOf(bathProgressBar) + toiletPriority * FillOf(toiletProgressBar) +
         playPriority * FillOf(playProgressBar);
}

void HappinessBarController::LateUpdate() {
  platform::Image* bar = happinessBar.get();
  if (bar == nullptr) return;
  // The step grows with frame time: at speed 5 a frame of 0.02 s gives 0.1, so 0.5 shown against a
  // target of 1.0 becomes 0.55. Without the cap at 1, a frame longer than 0.2 s would overshoot
  // the target.
  const float weight = std::min(1.0f, speed * static_cast<float>(platform::Time::deltaTime()));
  const float shown = bar->fillAmount();
  bar->SetFillAmount(shown + (TargetHappiness() - shown) * weight);
  ChangeIcon(bar->fillAmount());
  if (bar->fillAmount() >= PrefStrings::MaxProgressFillAmount) AddDailyHappinessReward();
}

void HappinessBarController::ChangeIcon(float progress) {
  platform::Image* image = icon.get();
  if (image == nullptr) return;
  // Both limits are inclusive: 0.66 already shows loveEmot, 0.5 shows happyEmot and 0.32 shows
  // sadEmot.
  const Picture& mood = progress >= kLoveThreshold ? loveEmot : progress >= kHappyThreshold ? happyEmot : sadEmot;
  if (image->sprite() != mood) image->SetSprite(mood);
}

void HappinessBarController::AddDailyHappinessReward() {
  if (!UserInfo::instance) return;
  std::string& stamp = UserInfo::Instance().lastHappinessRewardTime;
  // A player with no stamp yet is rewarded without waiting. Writing the stamp here keeps the next
  // full frame from queuing another reward.
  if (stamp.empty()) {
    stamp = platform::DateText::Format(platform::WallClock::Now());
    canReward = true;
  } else if (const std::optional<platform::DateTime> last = platform::DateText::Parse(stamp)) {
    if (platform::WallClock::Now().SecondsSince(*last) / 3600.0 >= kRewardCooldownHours) canReward = true;
  }
  if (!canReward) return;
  // Cleared before the delay, so each queued call needs its own pass of the cooldown check. An old
  // stamp keeps passing it, frame after frame, until Reward renews it.
  canReward = false;
  Invoke(kRewardCall, kRewardDelaySeconds, [this] { Reward(); });
}

void HappinessBarController::Reward() {
  // Full happiness lasts many frames, so several calls are waiting: the first pays for all.
  CancelInvoke(kRewardCall);
  const GameController* home = GameController::instance.get();
  // Level 3 pays 3 * 10 + 50 = 80 coins; without a home the level counts as 0 and 50 are paid.
  const int amount = (home != nullptr ? home->GetCurrentLevel() : 0) * 10 + 50;
  if (NotificationAlertController* alerts = NotificationAlertController::instance.get()) {
    alerts->AddNotificationAlert("Happiness Reward",
                                 "Congratulations! You have been rewarded Coins: " + std::to_string(amount) +
                                     ". Always try to keep your puppy happy and receive more rewards!",
                                 [] {
                                   if (auto* queue = NotificationAlertController::instance.get()) queue->CloseButton();
                                   platform::RatingPrompt::Request();
                                 },
                                 false);
  }
  UserAssets::AddCoins(amount);
  if (UserInfo::instance)
    UserInfo::Instance().lastHappinessRewardTime = platform::DateText::Format(platform::WallClock::Now());
}
