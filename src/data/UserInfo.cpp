#include "data/UserInfo.h"

#include "platform/core/DateText.h"
#include "platform/core/Log.h"
#include "platform/core/WallClock.h"

#include <algorithm>

std::shared_ptr<UserInfo> UserInfo::instance = std::make_shared<UserInfo>();

namespace {

std::vector<std::string> TextsOf(const platform::JsonNode& array) {
  std::vector<std::string> texts;
  for (const auto& element : array.Elements()) texts.push_back(element.AsString());
  return texts;
}

template <typename Value>
std::vector<Value> ValuesOf(const std::map<std::string, Value>& map) {
  std::vector<Value> values;
  values.reserve(map.size());
  for (const auto& [key, value] : map) values.push_back(value);
  return values;
}

template <typename Value>
platform::JsonWriter ArrayOf(const std::optional<std::vector<Value>>& list) {
  platform::JsonWriter array = platform::JsonWriter::array();
  if (!list) return array;
  for (const Value& value : *list) array.push_back(value.ToJson());
  return array;
}

// Our own writers never repeat an id; a record that does was edited by hand or
// broken elsewhere, so the first entry stands and the rest are reported.
template <typename Value>
void AddUnique(std::map<std::string, Value>& map, Value value, const char* what) {
  const std::string id = value.id;
  if (!map.emplace(id, std::move(value)).second) {
    platform::log::Warning(std::string("The player record lists the ") + what + " \"" + id +
                           "\" twice; the first entry is kept.");
  }
}

UserInfo::FoodInventory FoodFromJson(const platform::JsonNode& json) {
  UserInfo::FoodInventory food;
  food.id = json["id"].AsString();
  food.iconURL = json["iconURL"].AsString();
  food.count = json["count"].AsInt();
  food.xp = json["xp"].AsInt();
  food.progressFillAmount = json["progressFillAmount"].AsFloat();
  return food;
}

ActivityProgress ActivityFromJson(const platform::JsonNode& json) {
  ActivityProgress progress;
  progress.id = json["id"].AsString();
  progress.lastProgressFillAmount = json["lastProgressFillAmount"].AsFloat();
  progress.lastTimeActivityDone = json["lastTimeActivityDone"].AsString();
  progress.lastTimeRewarded = json["lastTimeRewarded"].AsString();
  return progress;
}

}  // namespace

platform::JsonWriter UserInfo::FoodInventory::ToJson() const {
  platform::JsonWriter json = platform::JsonWriter::object();
  json["id"] = id;
  json["iconURL"] = iconURL;
  json["icon"] = nullptr;  // a loaded picture has no written form
  json["count"] = count;
  json["layoutIndex"] = layoutIndex;
  json["xp"] = xp;
  json["progressFillAmount"] = platform::JsonFloat(progressFillAmount);
  return json;
}

UserInfo::UserInfo(std::string userID, std::string userEmail)
    : UUID(std::move(userID)),
      email(std::move(userEmail)),
      coins(1000),
      bucks(25),
      lastSelectedBedId("Bed 1"),
      lastSelectedPlayId("Fetch Ball 1"),
      lastSelectedBathId("Bathtub 1"),
      selectedPets{"Beagle"},
      unlockedPetIDs{"Beagle"},
      lastTimeDBLoaded(platform::DateText::Format(platform::WallClock::Now())),
      foodInventoryList(std::vector<FoodInventory>()),
      activityProgress(std::vector<ActivityProgress>()) {}

void UserInfo::SaveUserDataFromJson(const platform::JsonNode& json, const Picture& /*foodIcon*/) {
  auto record = std::make_shared<UserInfo>();
  instance = record;
  record->UUID = json["UUID"].AsString();
  record->email = json["email"].AsString();
  record->coins = json["coins"].AsInt();
  record->bucks = json["bucks"].AsInt();
  record->experience = json["experience"].AsInt();
  record->lastRewardedLevel = json["lastRewardedLevel"].AsInt();
  record->lastSelectedBedId = json["lastSelectedBedId"].AsString();
  record->lastSelectedPlayId = json["lastSelectedPlayId"].AsString();
  record->lastSelectedBathId = json["lastSelectedBathId"].AsString();
  record->lastSelectedRoom = json["lastSelectedRoom"].AsString();
  record->lastTimeDBLoaded = json["lastTimeDBLoaded"].AsString();
  record->isAtIdleActivity = json["isAtIdleActivity"].AsBool();
  record->lastHappinessRewardTime = json["lastHappinessRewardTime"].AsString();
  record->unlockedAssetIDs = TextsOf(json["unlockedAssetIDs"]);
  record->unlockedPetIDs = TextsOf(json["unlockedPetIDs"]);
  record->selectedPets = TextsOf(json["selectedPets"]);
  for (const auto& food : json["foodInventoryList"].Elements()) {
    AddUnique(record->foodInventoryDictionary, FoodFromJson(food), "food");
  }
  for (const auto& entry : json["activityProgress"].Elements()) {
    AddUnique(record->activityProgressDictionary, ActivityFromJson(entry), "activity");
  }
  if (onRecordInstalled) onRecordInstalled();
}

std::optional<platform::DateTime> UserInfo::GetLastTimeDBLoaded(const platform::JsonNode& json) {
  return platform::DateText::Parse(json["lastTimeDBLoaded"].AsString());
}

void UserInfo::UnlockAsset(const std::string& itemID) {
  if (std::find(unlockedAssetIDs.begin(), unlockedAssetIDs.end(), itemID) != unlockedAssetIDs.end()) return;
  unlockedAssetIDs.push_back(itemID);
}

void UserInfo::PrepareForWriting() {
  foodInventoryList = ValuesOf(foodInventoryDictionary);
  activityProgress = ValuesOf(activityProgressDictionary);
}

platform::JsonWriter UserInfo::ToJson() const {
  platform::JsonWriter json = platform::JsonWriter::object();
  json["UUID"] = UUID;
  json["email"] = email;
  json["lastRewardedLevel"] = lastRewardedLevel;
  json["experience"] = experience;
  json["coins"] = coins;
  json["bucks"] = bucks;
  json["lastSelectedRoom"] = lastSelectedRoom;
  json["lastSelectedBedId"] = lastSelectedBedId;
  json["lastSelectedPlayId"] = lastSelectedPlayId;
  json["lastSelectedBathId"] = lastSelectedBathId;
  json["selectedPets"] = selectedPets;
  json["unlockedAssetIDs"] = unlockedAssetIDs;
  json["unlockedPetIDs"] = unlockedPetIDs;
  json["lastTimeDBLoaded"] = lastTimeDBLoaded;
  json["isAtIdleActivity"] = isAtIdleActivity;
  json["lastHappinessRewardTime"] = lastHappinessRewardTime;
  json["foodInventoryList"] = ArrayOf(foodInventoryList);
  json["activityProgress"] = ArrayOf(activityProgress);
  return json;
}

platform::JsonWriter ToJson(const UserInfo& record) { return record.ToJson(); }
