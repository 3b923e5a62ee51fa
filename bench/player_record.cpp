// What a save and a load of the player record cost: the game saves after every
// meal, purchase and level-up, and loads at every scene start.

#include "data/JSONSerializer.h"
#include "data/PrefStrings.h"
#include "data/UserInfo.h"
#include "platform/json/JsonNode.h"
#include "platform/storage/Storage.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

// A well-played record: every food stocked, every activity tracked, much bought.
UserInfo PlayedRecord() {
  UserInfo record("bench-player", "bench@example.org");
  for (int i = 0; i < 40; ++i) {
    const std::string id = "Food " + std::to_string(i);
    record.foodInventoryDictionary[id] = UserInfo::FoodInventory{.id = id, .iconURL = "Items/Sprites/" + id + ".png", .icon = nullptr,
                                                                 .count = i, .layoutIndex = 0, .xp = 10 + i, .progressFillAmount = 0.2f};
    record.unlockedAssetIDs.push_back("Item " + std::to_string(i));
  }
  for (const char* activity : {"Food", "Sleep", "Bath", "Toilet", "Play"}) {
    record.activityProgressDictionary[activity] = ActivityProgress(activity);
  }
  record.PrepareForWriting();
  return record;
}

void BM_WriteRecordText(benchmark::State& state) {
  UserInfo record = PlayedRecord();
  for (auto _ : state) {
    record.PrepareForWriting();
    benchmark::DoNotOptimize(platform::JsonText(record.ToJson()));
  }
}
BENCHMARK(BM_WriteRecordText);

void BM_LoadRecordText(benchmark::State& state) {
  const UserInfo record = PlayedRecord();
  const std::string text = platform::JsonText(record.ToJson());
  for (auto _ : state) {
    UserInfo::SaveUserDataFromJson(platform::JsonNode::Parse(text));
    benchmark::DoNotOptimize(UserInfo::instance.get());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LoadRecordText);

// The whole atomic save: temporary file, flush, backup link, rename, folder flush.
void BM_SavePlayerFile(benchmark::State& state) {
  char pattern[] = "/tmp/woofden-bench-XXXXXX";
  const std::filesystem::path folder = mkdtemp(pattern);
  platform::StoragePaths paths = platform::Storage::Paths();
  paths.dataFolder = folder;
  platform::Storage::Configure(paths);
  const UserInfo record = PlayedRecord();
  for (auto _ : state) benchmark::DoNotOptimize(JSONSerializer::Save(PrefStrings::DB_FILENAME, record));
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SavePlayerFile)->Unit(benchmark::kMicrosecond);

}  // namespace
