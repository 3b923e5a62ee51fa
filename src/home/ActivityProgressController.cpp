#include "home/ActivityProgressController.h"

#include "data/PrefStrings.h"
#include "data/UserInfo.h"
#include "home/GameController.h"
#include "platform/ads/Ads.h"
#include "platform/core/DateText.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/WallClock.h"
#include "platform/engine/Time.h"
#include "platform/prefs/Prefs.h"
#include "platform/tween/Tween.h"
#include "puppy/PlayerController.h"
#include "puppy/PlayerLoader.h"
#include "startup/AnalyticsEventNames.h"
#include "startup/CloudUserDatabase.h"
#include "tutorial/TutorialController.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr float kSelectedScale = 1.22f;
constexpr double kIdleTickSeconds = 2.0;
constexpr int kMinRandomXp = 1;
constexpr int kMaxRandomXp = 3;

bool IsFull(float level) { return level >= PrefStrings::MaxProgressFillAmount; }

// Food and play are cared for by hand only: they never pay and never fill by themselves.
bool IsHandCareActivity(const std::string& activityId) {
  return activityId == PrefStrings::EatID || activityId == PrefStrings::PlayID;
}

std::string CurrentlyActiveActivity() {
  const GameController* home = GameController::instance.get();
  return home != nullptr ? home->currentlyActiveActivity : std::string();
}

double HoursSince(platform::DateTime moment) { return platform::WallClock::Now().SecondsSince(moment) / 3600.0; }

ActivityProgress* EntryFor(const std::string& activityId) {
  if (!UserInfo::instance) return nullptr;
  auto& entries = UserInfo::Instance().activityProgressDictionary;
  const auto found = entries.find(activityId);
  return found != entries.end() ? &found->second : nullptr;
}

}  // namespace

std::string ActivityProgressController::IdFor(ObjectTypeID type) {
  switch (type) {
    case ObjectTypeID::Eat: return PrefStrings::EatID;
    case ObjectTypeID::Sleep: return PrefStrings::SleepID;
    case ObjectTypeID::Bath: return PrefStrings::BathID;
    case ObjectTypeID::Toilet: return PrefStrings::ToiletID;
    case ObjectTypeID::Play: return PrefStrings::PlayID;
    case ObjectTypeID::None: break;
  }
  return {};
}

float ActivityProgressController::RewardCooldownHours(const std::string& activityId) {
  if (activityId == PrefStrings::BathID) return 4;
  if (activityId == PrefStrings::ToiletID) return 6;
  return 3;
}

void ActivityProgressController::Awake() {
  if (activityID != ObjectTypeID::None) id = IdFor(activityID);
}

void ActivityProgressController::Start() {
  if (platform::Image* bar = progressBar.get()) bar->SetFillAmount(1);
  lastUpdated = static_cast<float>(platform::Time::time());
  if (id.empty()) {
    platform::log::Warning("ActivityProgressController on \"" + gameObject().name() +
                           "\" has no activity id; its bar is not restored. Set activityID to one of the five activities.");
    return;
  }
  StartSequence(ResumeActivity());
}

float ActivityProgressController::ShownFill() const {
  const platform::Image* bar = progressBar.get();
  return bar != nullptr ? bar->fillAmount() : 0.0f;
}

void ActivityProgressController::UpdateActivity(float progressFillAmount) { Care(ShownFill(), progressFillAmount); }

void ActivityProgressController::Care(float base, float progressFillAmount) {
  if (TutorialController::IsTutorialOn()) return;
  lastTimeActivityDone = platform::WallClock::Now();
  currentFillAmount = std::clamp(base + progressFillAmount, 0.0f, 1.0f);
  PersistLevel();
  ShowInterstitialOnceFilled();
  if (IsHandCareActivity(id)) return;

  const bool atThisActivity = id == CurrentlyActiveActivity() || canGrantIdleActivityReward;
  const bool puppyStays = (UserInfo::instance && UserInfo::Instance().isAtIdleActivity) || canGrantIdleActivityReward;
  if (!atThisActivity || !puppyStays) return;

  // The event that finds the cool-down over only arms the reward; a later full event pays it.
  if (!canGrantReward) {
    if (HoursSince(lastTimeRewarded) >= RewardCooldownHours(id)) canGrantReward = true;
    return;
  }
  if (!IsFull(currentFillAmount)) return;
  canGrantReward = false;
  canGrantIdleActivityReward = false;
  PayReward();
}

void ActivityProgressController::PersistLevel() {
  if (!UserInfo::instance) {
    platform::log::Warning("ActivityProgressController: no player record yet; the care of \"" + id + "\" is not saved.");
    return;
  }
  const std::string doneText = platform::DateText::Format(lastTimeActivityDone);
  if (ActivityProgress* entry = EntryFor(id)) {
    entry->lastTimeActivityDone = doneText;
    entry->lastProgressFillAmount = currentFillAmount;
    return;
  }
  ActivityProgress entry;
  entry.id = id;
  entry.lastProgressFillAmount = currentFillAmount;
  entry.lastTimeActivityDone = doneText;
  UserInfo::Instance().activityProgressDictionary.emplace(id, std::move(entry));
}

void ActivityProgressController::ShowInterstitialOnceFilled() {
  if (!IsFull(currentFillAmount)) return;
  if (platform::Prefs::GetString(PrefStrings::LastActivityIdOnAd) == id) return;
  platform::Prefs::SetString(PrefStrings::LastActivityIdOnAd, id);
  platform::log::Info("[AD INFO] Interstitial Ad at " + id);
  platform::Ads::Provider().ShowInterstitial();
}

void ActivityProgressController::PayReward() {
  // Stamped before the experience, whose save then carries both: a crash
  // between two saves must not leave a paid reward that can pay again.
  lastTimeRewarded = platform::WallClock::Now();
  if (ActivityProgress* entry = EntryFor(id)) entry->lastTimeRewarded = platform::DateText::Format(lastTimeRewarded);
  if (GameController* home = GameController::instance.get()) {
    home->AddExperienceOnStartup(static_cast<float>(GetItemAssetInfo().xp), 0);
  } else {
    platform::log::Warning("ActivityProgressController: no home controller; the \"" + id + "\" reward pays no experience.");
  }
}

ItemAssetInfo ActivityProgressController::GetItemAssetInfo() const {
  // Sleep and bath pay what the bed or bathtub in use gives; the toilet, or no item, a little at random.
  if (id == PrefStrings::SleepID || id == PrefStrings::BathID)
    if (GameController* home = GameController::instance.get())
      if (const ItemAssetInfo* inUse = home->ItemInUse(id)) return *inUse;
  ItemAssetInfo item;
  item.xp = platform::Random::Range(kMinRandomXp, kMaxRandomXp + 1);
  return item;
}

void ActivityProgressController::OnClickActivity() {
  if (id == CurrentlyActiveActivity() && id != PrefStrings::EatID) return;
  if (GameController* home = GameController::instance.get()) {
    home->SwitchToDifferentEnvironment(id);
  } else {
    platform::log::Warning("ActivityProgressController: no home controller to open \"" + id + "\".");
  }
  isIdleActivity = false;
  if (CloudUserDatabase* database = CloudUserDatabase::instance.get())
    database->LogEvent(id, ActivityEventType::ActivityClick);
}

void ActivityProgressController::Tween(bool isClicked) {
  platform::Tween::Kill(transform());
  platform::Tween::DOScale(transform(), isClicked ? kSelectedScale : 1.0f, PrefStrings::TWEEN_DURATION);
}

void ActivityProgressController::LateUpdate() {
  IdleTick();
  ShowDecayedLevel();
}

void ActivityProgressController::IdleTick() {
  const float now = static_cast<float>(platform::Time::time());
  // Only a stay counts: the first tick comes two seconds after the puppy settles, whenever that is.
  if (!isIdleActivity && !canGrantIdleActivityReward) {
    idleFilling = false;
    lastUpdated = now;
    return;
  }
  if (now - lastUpdated <= kIdleTickSeconds) return;
  const float elapsed = now - lastUpdated;
  lastUpdated = now;
  // The first tick of a stay banks what the bar shows; from then on the bar
  // only fills, so six hours in bed credit what six hours away do. Banking
  // the decayed level at every tick would lose a little each time and never
  // get much past two thirds. The tick credits the time that really passed.
  if (TutorialController::IsTutorialOn()) return;
  Care(idleFilling ? currentFillAmount : ShownFill(), elapsed / idleProgressInSecondsToFill);
  idleFilling = true;
}

double ActivityProgressController::SecondsSinceCare() const {
  // A care moment later than now (the clock was set back) is no time at all, not time given back.
  return std::max(0.0, platform::WallClock::Now().SecondsSince(lastTimeActivityDone));
}

float ActivityProgressController::DecayFactor() const {
  if (idleFilling) return 1.0f;
  const float minutesAgo = static_cast<float>(SecondsSinceCare());
  return (activityLimitMinute - minutesAgo) / activityLimitMinute;
}

float ActivityProgressController::Level() const { return std::clamp(DecayFactor() * currentFillAmount, 0.0f, 1.0f); }

void ActivityProgressController::ShowDecayedLevel() {
  lastActivityMinutesAgo = static_cast<float>(SecondsSinceCare());
  const float factor = DecayFactor();
  // Past the limit the factor goes below zero; the bar shows empty, not less (nor minus zero).
  const float target = std::max(0.0f, factor * currentFillAmount);
  if (platform::Image* bar = progressBar.get()) {
    const float weight = std::min(1.0f, speed * static_cast<float>(platform::Time::deltaTime()));
    const float shown = bar->fillAmount();
    // The ease only nears its target; land on it once the step is below what a
    // bar can show, so an empty bar reads 0 and not a vanishing remainder.
    const float eased = shown + (target - shown) * weight;
    bar->SetFillAmount(std::abs(target - eased) < 1e-4f ? target : eased);
  }
  if (factor != 0) return;
  if (ActivityProgress* entry = EntryFor(id)) entry->lastProgressFillAmount = 0;
}

platform::Sequence ActivityProgressController::ResumeActivity() {
  co_await platform::Until{[] {
    const CloudUserDatabase* database = CloudUserDatabase::instance.get();
    return database != nullptr && database->userDBLoaded;
  }};
  if (!UserInfo::instance) {
    platform::log::Error("ActivityProgressController: the player record is reported loaded but missing; \"" + id +
                         "\" starts empty.");
    co_return;
  }
  ActivityProgress* entry = EntryFor(id);
  if (entry == nullptr) {
    lastTimeActivityDone = platform::WallClock::Now();
    UserInfo::Instance().activityProgressDictionary.emplace(id, ActivityProgress(id));
    co_return;
  }
  if (!IsHandCareActivity(id)) ArmRewardFromRecord(*entry);
  if (!RestoreLevel(*entry)) co_return;
  if (!PuppyStayedHere()) co_return;
  CreditTimeAway(entry->lastProgressFillAmount);
  const bool creditedFull = IsFull(currentFillAmount);
  // The puppy is made once the record is in; a home without a loader has none to wait for.
  co_await platform::Until{[] {
    return PlayerController::instance || platform::Object::FindObjectOfType<PlayerLoader>() == nullptr;
  }};
  if (PlayerController* puppy = PlayerController::instance.get()) {
    if (creditedFull) {
      puppy->GetPuppyOut();
    } else {
      puppy->GetPuppyIn();
    }
    if (id == PrefStrings::SleepID) puppy->SetPlayLastFrame();
  }
  if (CloudUserDatabase* database = CloudUserDatabase::instance.get()) database->UploadUserStatToCloudDB(false);
  canGrantIdleActivityReward = true;
}

void ActivityProgressController::ArmRewardFromRecord(const ActivityProgress& entry) {
  if (entry.lastTimeRewarded.empty()) {
    canGrantReward = true;
    return;
  }
  const std::optional<platform::DateTime> rewarded = platform::DateText::Parse(entry.lastTimeRewarded);
  if (!rewarded) return;
  lastTimeRewarded = *rewarded;
  if (HoursSince(lastTimeRewarded) >= RewardCooldownHours(id)) canGrantReward = true;
}

bool ActivityProgressController::RestoreLevel(const ActivityProgress& entry) {
  const std::optional<platform::DateTime> done = platform::DateText::Parse(entry.lastTimeActivityDone);
  if (!done) {
    lastTimeActivityDone = platform::WallClock::Now();
    currentFillAmount = 0;
    return false;
  }
  lastTimeActivityDone = *done;
  currentFillAmount = entry.lastProgressFillAmount;
  return true;
}

bool ActivityProgressController::PuppyStayedHere() const {
  if (IsHandCareActivity(id) || IsHandCareActivity(CurrentlyActiveActivity())) return false;
  if (TutorialController::IsTutorialOn()) return false;
  const UserInfo& user = UserInfo::Instance();
  return user.isAtIdleActivity && user.lastSelectedRoom == id;
}

void ActivityProgressController::CreditTimeAway(float savedLevel) {
  if (platform::Image* bar = progressBar.get()) bar->SetFillAmount(savedLevel);
  const float away = static_cast<float>(SecondsSinceCare()) /
                     idleProgressInSecondsToFill;
  if (away + currentFillAmount <= 0) canGrantReward = true;
  UpdateActivity(away);
  // The time away is banked, and the puppy is still there: it goes on filling from here.
  idleFilling = true;
}
