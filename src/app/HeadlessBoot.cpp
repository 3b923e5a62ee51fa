/*
 * Loads the player's record without a window and reports what it and the catalogs hold. Start
 * launches Boot as a sequence, which first makes sure a player file exists, then parses it into
 * the shared UserInfo and prints summaries. The finished flag is set last, so whoever sees it
 * knows that the reports are out.
 */
#include "app/HeadlessBoot.h"

#include "data/AssetInfo.h"
#include "data/JSONSerializer.h"
#include "data/LevelInfo.h"
#include "data/PetCollectionInfo.h"
#include "data/PrefStrings.h"
#include "data/UserInfo.h"
#include "platform/json/JsonNode.h"

void HeadlessBoot::Start() { StartSequence(Boot()); }

platform::Sequence HeadlessBoot::Boot() {
  if (!JSONSerializer::PathExists(PrefStrings::DB_FILENAME)) {
    report("No player file yet: copying the new player's record into " +
           JSONSerializer::PathForFilename(PrefStrings::DB_FILENAME));
    // The sequence resumes only when the copy is over, because LoadRecord below reads that same
    // file.
    co_await JSONSerializer::ReadFromStreamingAssets(PrefStrings::DB_FILENAME);
  }
  const auto parsed = platform::JsonNode::TryParse(JSONSerializer::LoadRecord(PrefStrings::DB_FILENAME));
  // Text that does not parse, or parses to a non-object such as a list, leaves UserInfo untouched;
  // the catalogs are still reported.
  if (parsed && parsed->IsObject()) {
    UserInfo::SaveUserDataFromJson(*parsed);
    // Reads back the shared instance, so it has to come after the save.
    ReportRecord();
  } else {
    report("The player file holds no record; nothing was loaded.");
  }
  ReportCatalogs();
  finished = true;
}

void HeadlessBoot::ReportRecord() {
  const UserInfo& record = UserInfo::Instance();
  report("Player record: " + std::to_string(record.coins) + " coins, " + std::to_string(record.bucks) + " gems, " +
         std::to_string(record.experience) + " experience, puppy " +
         (record.selectedPets.empty() ? std::string("(none)") : record.selectedPets.front()) + ", " +
         std::to_string(record.foodInventoryDictionary.size()) + " food stacks, created " + record.lastTimeDBLoaded);
}

void HeadlessBoot::ReportCatalogs() {
  // A catalog that cannot be loaded counts as 0 entries.
  const auto count = [](const std::string& file, const char* member) {
    const auto text = JSONSerializer::LoadJsonFromResources(file);
    return text ? platform::JsonNode::Parse(*text)[member].Count() : 0;
  };
  const auto store = platform::JsonNode::Parse(JSONSerializer::LoadJsonFromResources("Woofden_StoreDBAWS.json").value_or(""));
  std::string categories;
  for (const auto& json : store["store"].Elements()) {
    const AssetInfo category = AssetInfo::FromJson(json);
    // Categories A with 3 items and B with 2 read "A (3), B (2)".
    categories += (categories.empty() ? "" : ", ") + category.assetName + " (" + std::to_string(category.items.size()) + ")";
  }
  report("Catalogs: " + std::to_string(count("Woofden_LevelDB.json", "Level")) + " levels, " +
         std::to_string(count("Woofden_PetCollectionDB.json", "PetCollection")) + " puppies, store: " + categories);
}
