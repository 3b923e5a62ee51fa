#pragma once
// The player's one record: identity, experience, both currencies, what is
// unlocked, the last choices in the home, the food stacks and each activity's
// progress. One record is live at a time, in UserInfo::instance; a load
// replaces the object whole, so components reach it through `instance` every
// time instead of keeping it.

#include "data/ActivityProgress.h"
#include "platform/core/DateTime.h"
#include "platform/json/JsonNode.h"
#include "platform/json/JsonWriter.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
struct Picture;
}

class UserInfo {
 public:
  using Picture = std::shared_ptr<const platform::Picture>;

  // One food stack; a value, so a map entry changes by writing a whole new stack.
  struct FoodInventory {
    std::string id;
    std::string iconURL;
    Picture icon;  // loaded at run time only
    int count = 0;
    int layoutIndex = 0;  // page of the food panel, set at run time only
    int xp = 0;
    float progressFillAmount = 0;

    platform::JsonWriter ToJson() const;
  };

  static std::shared_ptr<UserInfo> instance;
  static UserInfo& Instance() { return *instance; }

  std::string UUID;
  std::string email;
  int lastRewardedLevel = 0;
  int experience = 0;
  int coins = 0;
  int bucks = 0;
  std::string lastSelectedRoom;
  std::string lastSelectedBedId;
  std::string lastSelectedPlayId;
  std::string lastSelectedBathId;
  std::vector<std::string> selectedPets;
  std::vector<std::string> unlockedAssetIDs;
  std::vector<std::string> unlockedPetIDs;
  std::string lastTimeDBLoaded;
  bool isAtIdleActivity = false;
  std::string lastHappinessRewardTime;
  // The two lists exist only for writing: rebuilt from the maps just before a
  // write, absent after a load. The maps are the truth at run time.
  std::optional<std::vector<FoodInventory>> foodInventoryList;
  std::map<std::string, FoodInventory> foodInventoryDictionary;
  std::optional<std::vector<ActivityProgress>> activityProgress;
  std::map<std::string, ActivityProgress> activityProgressDictionary;
  // How many times the record has been saved; the copy with more saves (the
  // player file or the cloud node) is the newer one. Written last.
  long long saveCount = 0;
  // Date text of the last save: when the player was last here, for the card a returning player reads.
  std::string lastSaveTime;

  // Not written. Whether this run loaded or made the record: the empty record
  // of the start-up is neither, and must never be saved over the player's.
  bool loadedOrMadeThisRun = false;
  // Not written. The members that held a value of the wrong type or out of
  // range when the record was loaded, and were defaulted or clamped.
  std::vector<std::string> repairedOnLoad;

  UserInfo() = default;
  // A new player's record, created now (so it counts as made in this run).
  UserInfo(std::string userID, std::string userEmail);

  // Makes a new record from `json` and installs it as `instance`.
  static void SaveUserDataFromJson(const platform::JsonNode& json, const Picture& foodIcon = nullptr);
  // The record's "lastTimeDBLoaded" as a moment; nothing when it does not parse.
  static std::optional<platform::DateTime> GetLastTimeDBLoaded(const platform::JsonNode& json);
  void UnlockAsset(const std::string& itemID);

  // Rebuilds the two lists from the maps; every writer calls it before serialising.
  void PrepareForWriting();
  // The written form: every field but the maps, in declaration order.
  platform::JsonWriter ToJson() const;
  // The food stacks as written: the map's, with the food out of its stacks
  // (foodOutOfStacks) counted back in, `merged` holding them when there is any.
  const std::map<std::string, FoodInventory>& WrittenStacks(std::map<std::string, FoodInventory>& merged) const;
  // The same written form as compact text, byte for byte what JsonText(ToJson())
  // gives after PrepareForWriting, made straight from the maps without
  // building a document or the lists: the save path runs on the main thread
  // and a record may hold a thousand stacks.
  std::string ToJsonText() const;

  // Food units out of their stacks for a while (served on the home's table,
  // not yet eaten): the home reports them here, so that every written record
  // still holds them and a crash never costs the player food they paid for.
  inline static std::function<std::vector<FoodInventory>()> foodOutOfStacks;

  // Told each time SaveUserDataFromJson has installed a record; the cloud
  // player database sets it to raise its loaded flag.
  inline static std::function<void()> onRecordInstalled;
};

platform::JsonWriter ToJson(const UserInfo& record);
