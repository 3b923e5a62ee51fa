/*
 * Loads the level catalog at start, then turns experience into levels, bar fill and rewards. Start
 * runs one of two loaders; both end in CompleteStart, which waits for the player's record, applies
 * its experience and opens the home. Later gains enter through AddExperience and pass through
 * UpdateLevelData, which pays a level-up and redraws the bar. The shown experience lives in
 * currentExperience and the saved one in UserInfo, and the two have to be kept in step. Levels
 * count from 1, while levelInfos and lastRewardedLevel count from 0.
 */
#include "progression/LevelData.h"

#include "data/JSONSerializer.h"
#include "data/PrefStrings.h"
#include "data/UserInfo.h"
#include "home/GameController.h"
#include "home/UserAssets.h"
#include "platform/core/DateText.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/WallClock.h"
#include "platform/engine/Engine.h"
#include "platform/json/JsonNode.h"
#include "platform/prefs/Prefs.h"
#include "platform/rating/RatingPrompt.h"
#include "platform/web/Web.h"
#include "puppy/PlayerController.h"
#include "shell/FadeController.h"
#include "shell/NotificationAlertController.h"
#include "startup/CloudUserDatabase.h"
#include "startup/LoadingScreen.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>

namespace {

constexpr int kFirstRatingLevelIndex = 4;  // level 5
constexpr float kRatingChance = 0.25f;
constexpr float kDailyBucksChance = 0.1f;
constexpr int kDailyCoinsMin = 1;
constexpr int kDailyCoinsMax = 1000;
constexpr int kFirstReminderLevel = 3;
constexpr double kStartSettleSeconds = 0.5;

void Save() {
  if (auto* database = CloudUserDatabase::instance.get()) database->UploadUserStatToCloudDB(false);
}

void CloseAlert() {
  if (auto* alerts = NotificationAlertController::instance.get()) alerts->CloseButton();
}

// Takes the zero-based index, not the level: index 3 (level 4) is never asked, and index 4 is
// asked about one time in four.
void MaybeAskForRating(int levelIndex) {
  if (levelIndex < kFirstRatingLevelIndex) return;
  if (platform::Random::Value() <= kRatingChance) platform::RatingPrompt::Request();
}

}  // namespace

LevelData::LevelData() : LevelURL(PrefStrings::KestrelDBURL + DB_FILENAME) {}

void LevelData::Start() {
  LoadingScreen::Show(true);
  const GameController* home = GameController::instance.get();
  const bool online = home != nullptr && home->getDataFromOnline;
  StartSequence(online ? GetLevelDatabase(true) : GetLevelDatabaseOffline(true));
}

bool LevelData::ReadCatalog(const std::string& text, const std::string& source) {
  std::string error;
  const std::optional<platform::JsonNode> catalog = platform::JsonNode::TryParse(text, &error);
  if (!catalog) {
    platform::log::Error("LevelData: the level catalog from " + source + " is not JSON (" + error + ").");
    return false;
  }
  const std::vector<platform::JsonNode> levels = (*catalog)["Level"].Elements();
  if (levels.empty()) {
    platform::log::Error("LevelData: the level catalog from " + source + " has no \"Level\" entries.");
    return false;
  }
  // The old list is dropped only once the new text has parsed and holds entries, so a bad catalog
  // leaves levelInfos as it was.
  levelInfos.clear();
  for (const platform::JsonNode& level : levels) levelInfos.push_back(LevelInfo::FromJson(level));
  // A threshold that does not rise is reported but kept. GetCurrentLevel stops at the first
  // threshold not reached, so with 0, 100, 50 an experience of 60 is still level 1.
  for (std::size_t i = 1; i < levelInfos.size(); ++i) {
    if (levelInfos[i].experience > levelInfos[i - 1].experience) continue;
    platform::log::Warning("LevelData: level " + std::to_string(i + 1) + " of the catalog from " + source +
                           " needs no more experience than the level before it; the thresholds must rise.");
  }
  return true;
}

platform::Sequence LevelData::GetLevelDatabaseOffline(bool OnStartLoad) {
  const std::optional<std::string> text = JSONSerializer::LoadJsonFromResources(DB_FILENAME);
  if (!text || text->empty()) {
    platform::log::Error("LevelData: the packed level catalog " + DB_FILENAME +
                         " is missing from the resources; reinstall the game's data.");
    co_return;
  }
  if (!ReadCatalog(*text, "the packed " + DB_FILENAME)) co_return;
  co_await platform::NextFrame{};
  co_await CompleteStart(OnStartLoad);
}

platform::Sequence LevelData::GetLevelDatabase(bool OnStartLoad) {
  const std::shared_ptr<platform::WebRequest> request = platform::Web::Get(LevelURL);
  // The shared pointer lives in this coroutine's frame for the whole wait, so the raw pointer the
  // condition holds stays valid.
  const platform::WebRequest* watched = request.get();
  co_await platform::Until{[watched] { return watched->isDone(); }};
  // A host that is down must not keep the player out of the home: the packed copy is always there.
  if (!request->succeeded()) {
    platform::log::Warning("LevelData: the level catalog could not be fetched from " + LevelURL + " (" +
                           request->error() + "); using the packed copy instead.");
    co_await GetLevelDatabaseOffline(OnStartLoad);
    co_return;
  }
  // A transfer can succeed and still bring something other than a catalog, such as a web page sent
  // with status 200, so the text gets its own fallback.
  if (!ReadCatalog(request->text(), LevelURL)) {
    platform::log::Warning("LevelData: using the packed level catalog instead of " + LevelURL + ".");
    co_await GetLevelDatabaseOffline(OnStartLoad);
    co_return;
  }
  co_await platform::NextFrame{};
  co_await CompleteStart(OnStartLoad);
}

platform::Sequence LevelData::CompleteStart(bool OnStartLoad) {
  if (!CloudUserDatabase::instance) co_return;
  // The wait also ends when the database goes away, since a condition that can no longer come true
  // would hold this sequence forever.
  co_await platform::Until{[] {
    const CloudUserDatabase* database = CloudUserDatabase::instance.get();
    return database == nullptr || database->userDBLoaded;
  }};
  // Both are looked up again because frames have passed since the first check and either may be
  // gone by now.
  if (!CloudUserDatabase::instance || !UserInfo::instance) co_return;
  UpdateLevelData(UserInfo::Instance().experience, OnStartLoad);
  GetDailyRewards();
  co_await platform::Seconds{kStartSettleSeconds};
  LoadingScreen::Show(false);
  if (PlayerController* puppy = PlayerController::instance.get()) puppy->LoadEnvironment();
}

// Counts the thresholds reached from the start of the list. With 0, 100, 250 an experience of 120
// reaches two, so the level is 2. An empty catalog, or an experience below the first threshold,
// gives level 1.
int LevelData::GetCurrentLevel(int experience) const {
  int level = 1;
  for (std::size_t i = 0; i < levelInfos.size(); ++i) {
    if (experience < levelInfos[i].experience) break;
    level = static_cast<int>(i) + 1;
  }
  return level;
}

void LevelData::UpdateLevelData(int experience, bool) {
  const int level = GetCurrentLevel(experience);
  // Compares with the level held before this update. At load that is normally 0, so only a record
  // at level 1 is paid here; one that loads at level 5 is simply shown. The new level is stored
  // after this test, or no rise would ever be seen.
  if (level == currentLevel + 1) {
    RewardPlayer(level, true);
    NotifyPlayerToRegister(level);
  }
  currentExperience = experience;
  currentLevel = level;
  UpdateProgressBar();
}

// Besides drawing, this writes currentExperience into the player's record, so currentExperience
// must already hold the record's value plus any gain when it is called.
void LevelData::UpdateProgressBar(bool) {
  const int count = static_cast<int>(levelInfos.size());
  // Covers the time before the first update, when the level is 0, and an empty catalog, where
  // level 1 exceeds a count of 0. Neither draws nor writes the record.
  if (currentLevel < 1 || currentLevel > count) return;
  // At the top there is no next level to fill towards: the badge still shows
  // the level reached, and the bar stays full.
  if (currentLevel == count) {
    if (platform::Image* bar = progressBar.get()) bar->SetFillAmount(1);
    if (platform::Text* text = levelText.get()) text->SetText(std::to_string(currentLevel));
    if (UserInfo::instance) UserInfo::Instance().experience = currentExperience;
    return;
  }
  // The entry at index currentLevel is the next level. At level 2 with thresholds 0, 100, 250 the
  // bar runs from 100 to 250, so an experience of 160 fills 60 / 150 = 0.4.
  const int low = levelInfos[static_cast<std::size_t>(currentLevel - 1)].experience;
  const int high = levelInfos[static_cast<std::size_t>(currentLevel)].experience;
  // Equal thresholds would divide by zero, and falling ones would give a negative width.
  if (high <= low) {
    platform::log::Warning("LevelData: level " + std::to_string(currentLevel + 1) +
                           " needs no more experience than level " + std::to_string(currentLevel) +
                           "; the experience bar is left as it is.");
    return;
  }
  if (platform::Image* bar = progressBar.get())
    bar->SetFillAmount(static_cast<float>(static_cast<double>(currentExperience - low) / (high - low)));
  if (platform::Text* text = levelText.get()) text->SetText(std::to_string(currentLevel));
  if (UserInfo::instance) UserInfo::Instance().experience = currentExperience;
}

// Sets experience and level together without going through UpdateLevelData, so catching up with
// the record pays no reward.
void LevelData::AdoptRecordExperience() {
  if (UserInfo::instance) currentExperience = UserInfo::Instance().experience;
  currentLevel = GetCurrentLevel(currentExperience);
}

int LevelData::BoundedGain(int xp, int factor) const {
  // Computed in 64 bits, because the product can leave the int range: 2,000,000,000 times 2 is
  // 4,000,000,000.
  const long long gain = static_cast<long long>(xp) * factor;
  // What still fits below INT_MAX: at 2,147,483,600 the room is 47. A negative experience counts
  // as 0, which keeps the room itself within an int.
  const long long room = static_cast<long long>(INT_MAX) - std::max(currentExperience, 0);
  if (gain <= room) return static_cast<int>(gain);
  platform::log::Warning("LevelData::AddExperience: the experience total would overflow; it stops at the largest.");
  return static_cast<int>(room);
}

void LevelData::AddExperience(int xp) {
  if (xp < 0) {
    platform::log::Warning("LevelData::AddExperience: " + std::to_string(xp) +
                           " experience is negative; care only ever adds experience, so nothing changes.");
    return;
  }
  // Care can come in before the loader's first update; adding it to the shown 0
  // would then overwrite the record's experience with the gain alone.
  if (currentLevel <= 0) AdoptRecordExperience();
  const float r = platform::Random::Range(MIN_RANGE, MAX_RANGE);
  // The product is truncated and never drops below 1. Up to level 7 the factor is 1, since even
  // 0.25 * 7 is 1.75; at level 20 it runs from 2 to about 5.
  const int factor = std::max(1, static_cast<int>(r * static_cast<float>(currentLevel)));
  const int gain = BoundedGain(xp, factor);
  currentExperience += gain;
  // The record is raised here as well, because UpdateProgressBar returns before its own write when
  // the level is outside the catalog or the thresholds do not rise.
  if (UserInfo::instance) UserInfo::Instance().experience += gain;
  UpdateLevelData(currentExperience, false);
  // A random share of the multiplied gain, not of xp. Double precision matters for huge gains: as
  // a float, INT_MAX rounds up to a value that no longer fits an int.
  const int coins = static_cast<int>(static_cast<double>(platform::Random::Value()) * gain);
  UserAssets::AddCoins(coins);
  // Comes last, so that the upload is requested with the experience, the level and the coins
  // already changed.
  Save();
  platform::log::Info("Added Experience " + std::to_string(gain) + ", Added Coins: " + std::to_string(coins));
}

void LevelData::RewardPlayer(int level, bool notify) {
  const int k = level - 1;
  if (k < 0 || k >= static_cast<int>(levelInfos.size())) {
    platform::log::Warning("LevelData::RewardPlayer: level " + std::to_string(level) + " is not in the catalog of " +
                           std::to_string(levelInfos.size()) + " levels; nothing is paid.");
    return;
  }
  if (!UserInfo::instance) return;
  UserInfo& user = UserInfo::Instance();
  // A player still at level 1 gets here on every start, because currentLevel begins at 0; this
  // test keeps the welcome reward from being paid again.
  if (user.lastRewardedLevel == k) return;
  const LevelInfo& entry = levelInfos[static_cast<std::size_t>(k)];
  const int bucks = entry.rewardBucks;
  const int coins = entry.rewardCoins;
  // A level without a reward ends here: no alert, no upload, and lastRewardedLevel keeps its
  // value.
  if (bucks < 1 && coins < 1) return;

  std::string text = k > 0 ? "Congratulations! You have been rewarded " : "You have been rewarded ";
  if (bucks > 0) {
    text += "Gems: " + std::to_string(bucks);
    UserAssets::AddBucks(bucks);
  }
  if (bucks > 0 && coins > 0) text += " and ";
  if (coins > 0) {
    text += "Coins: " + std::to_string(coins) + " ";
    UserAssets::AddCoins(coins);
  }
  // The reward is already paid at this point. Without an alert only the message is lost, and with
  // it the chance of a rating prompt, which waits for the alert's callback.
  if (auto* alerts = NotificationAlertController::instance.get(); notify && alerts != nullptr) {
    alerts->AddNotificationAlert(k > 0 ? "Level Upgraded!" : "Welcome!", text,
                                 [k] {
                                   CloseAlert();
                                   MaybeAskForRating(k);
                                 },
                                 false);
  }
  // Marked before Save, so that the payment and its mark are both in place when the upload is
  // requested.
  user.lastRewardedLevel = k;
  Save();
}

void LevelData::GetDailyRewards() {
  GameController* home = GameController::instance.get();
  if (home == nullptr || !UserInfo::instance) return;
  if (!home->IsDailyRewardPossible()) return;
  // Worked out from the record's experience, so the reward does not depend on currentLevel having
  // been updated first.
  const int level = GetCurrentLevel(UserInfo::Instance().experience);

  std::string text = "Thank you for playing again! You have been rewarded ";
  if (platform::Random::Value() <= kDailyBucksChance) {
    const int bucks = platform::Random::Range(1, 3);
    UserAssets::AddBucks(bucks);
    text += "Gems: " + std::to_string(bucks) + " and ";
  }
  const int a = platform::Random::Range(1, 3);
  const int b = platform::Random::Range(1, 3);
  // Level 7 with draws of 2 and 1 gives 140 coins; level 60 with 2 and 2 gives 2400, which the
  // clamp cuts to 1000. The 64-bit product cannot overflow before it is clamped.
  const long long drawn = static_cast<long long>(level) * a * b * 10;
  const int coins = static_cast<int>(std::clamp<long long>(drawn, kDailyCoinsMin, kDailyCoinsMax));
  text += "Coins: " + std::to_string(coins) + " ";
  UserAssets::AddCoins(coins);
  if (auto* alerts = NotificationAlertController::instance.get())
    alerts->AddNotificationAlert("Daily Rewards!", text, {}, false);
  Save();
}

void LevelData::NotifyPlayerToRegister(int level) {
  const int guest = platform::Prefs::GetInt(PrefStrings::GuestModeEnabled, 0);
  if (level < kFirstReminderLevel || guest == 0) return;
  GameController* home = GameController::instance.get();
  if (home == nullptr || home->IsRegistrationAlertDenied() || !IsAllowedToNotify()) return;
  NotificationAlertController* alerts = NotificationAlertController::instance.get();
  // Stamping a reminder nobody saw would hold back the next one for a day.
  if (alerts == nullptr) return;
  // The callback may run long after this call, when the component could be gone; the Ref then
  // yields null and the click does nothing.
  const platform::Ref<LevelData> self(this);
  alerts->AddNotificationAlert(
      "Register", "Thank you for playing! Do you want to register? ",
      [self] {
        if (LevelData* levels = self.get()) levels->OnClickRegister();
      },
      [] { CloseAlert(); }, false);
  // Stamped when the alert is raised, not when it is answered, so a player who ignores it is left
  // alone for the same time.
  platform::Prefs::SetString(PrefStrings::GuestRegisterDailyTImeID, platform::DateText::Format(platform::WallClock::Now()));
}

// No stamp means no reminder has been recorded yet, so one is allowed. Otherwise 24 * 3600 = 86400
// seconds must have passed, and exactly that many is enough.
bool LevelData::IsAllowedToNotify() const {
  const std::string stamp = platform::Prefs::GetString(PrefStrings::GuestRegisterDailyTImeID);
  if (stamp.empty()) return true;
  const std::optional<platform::DateTime> last = platform::DateText::Parse(stamp);
  // A stamp we cannot read keeps the reminder quiet: asking a player too often is worse than not asking.
  if (!last) {
    platform::log::Warning("LevelData: the last registration reminder time \"" + stamp +
                           "\" is not a date; the reminder stays quiet until another path rewrites it.");
    return false;
  }
  return platform::WallClock::Now().SecondsSince(*last) >= NOTIFY_REGISTER_HOUR_LIMIT * 3600.0;
}

void LevelData::OnClickRegister() {
  // Both flags are set before the scene change is requested. Clearing guest mode also silences
  // NotifyPlayerToRegister, which returns early when it is 0.
  platform::Prefs::SetInt(PrefStrings::GuestSignIn, 1);
  platform::Prefs::SetInt(PrefStrings::GuestModeEnabled, 0);
  FadeController::LoadSceneFaded(PrefStrings::UserLoginScene);
}
