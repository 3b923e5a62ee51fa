// What a save and a load of the player record cost: the game saves after every
// meal, purchase and level-up, and loads at every scene start. A save is
// measured against the bare durable write of the same bytes in the same run:
// that write is the disk's floor, and the save should cost little above it.

#include "data/PlayerFile.h"
#include "data/PrefStrings.h"
#include "data/UserInfo.h"
#include "platform/json/JsonNode.h"
#include "platform/storage/FileWriter.h"
#include "platform/storage/Storage.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A well-played record: `stacks` foods stocked, every activity tracked, much bought.
UserInfo PlayedRecord(int stacks) {
  UserInfo record("bench-player", "bench@example.org");
  for (int i = 0; i < stacks; ++i) {
    const std::string id = "Food " + std::to_string(i);
    record.foodInventoryDictionary[id] = UserInfo::FoodInventory{.id = id, .iconURL = "Items/Sprites/" + id + ".png", .icon = nullptr,
                                                                 .count = i, .layoutIndex = 0, .xp = 10 + i, .progressFillAmount = 0.2f};
  }
  for (int i = 0; i < 40; ++i) record.unlockedAssetIDs.push_back("Item " + std::to_string(i));
  for (const char* activity : {"Food", "Sleep", "Bath", "Toilet", "Play"}) {
    record.activityProgressDictionary[activity] = ActivityProgress(activity);
  }
  record.PrepareForWriting();
  return record;
}

// A data folder of its own for the life of a benchmark.
class BenchFolder {
 public:
  BenchFolder() {
    char pattern[] = "/tmp/woofden-bench-XXXXXX";
    folder_ = mkdtemp(pattern);
    platform::StoragePaths paths = platform::Storage::Paths();
    paths.dataFolder = folder_;
    platform::Storage::Configure(paths);
  }
  ~BenchFolder() {
    platform::FileWriter::Shutdown();
    fs::remove_all(folder_);
  }
  const fs::path& path() const { return folder_; }

 private:
  fs::path folder_;
};

// The disk's floor for one save: a temporary file written and flushed, the old
// file linked to the backup's name, the rename, and the folder flushed. No
// checks, no logging, nothing the game adds.
void BareDurableWrite(const fs::path& folder, const std::string& text) {
  const fs::path file = folder / "floor.json";
  const fs::path temporary = folder / ".floor.json.tmp";
  const fs::path backupTemporary = folder / ".floor.json.bak.tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  benchmark::DoNotOptimize(::write(fd, text.data(), text.size()));
  ::fsync(fd);
  ::close(fd);
  if (::link(file.c_str(), backupTemporary.c_str()) == 0) ::rename(backupTemporary.c_str(), (folder / "floor.json.bak").c_str());
  ::rename(temporary.c_str(), file.c_str());
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ::fsync(dir);
  ::close(dir);
}

double MicrosecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

void BM_WriteRecordText(benchmark::State& state) {
  UserInfo record = PlayedRecord(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(PlayerFile::TextOf(record));
  state.counters["bytes"] = static_cast<double>(PlayerFile::TextOf(record).size());
}
BENCHMARK(BM_WriteRecordText)->Arg(40)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The document the record used to be written through, for comparison.
void BM_WriteRecordTextThroughDocument(benchmark::State& state) {
  UserInfo record = PlayedRecord(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    record.PrepareForWriting();
    benchmark::DoNotOptimize(platform::JsonText(record.ToJson()));
  }
}
BENCHMARK(BM_WriteRecordTextThroughDocument)->Arg(40)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_LoadRecordText(benchmark::State& state) {
  UserInfo record = PlayedRecord(40);
  const std::string text = PlayerFile::TextOf(record);
  for (auto _ : state) {
    UserInfo::SaveUserDataFromJson(platform::JsonNode::Parse(text));
    benchmark::DoNotOptimize(UserInfo::instance.get());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LoadRecordText);

// A whole save as the game makes one, until it is on the disk, beside the
// floor of the same bytes, in turns, so that both see the same disk and load.
void BM_SaveAgainstTheFloor(benchmark::State& state) {
  const BenchFolder folder;
  UserInfo record = PlayedRecord(static_cast<int>(state.range(0)));
  double saves = 0;
  double floors = 0;
  for (auto _ : state) {
    ++record.coins;
    const std::string text = PlayerFile::TextOf(record);
    auto start = Clock::now();
    BareDurableWrite(folder.path(), text);
    floors += MicrosecondsSince(start);
    start = Clock::now();
    PlayerFile::SaveRecord(record);
    platform::FileWriter::Flush();
    saves += MicrosecondsSince(start);
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["floor_us"] = floors / n;
  state.counters["save_us"] = saves / n;
  state.counters["save_per_floor"] = saves / floors;
}
BENCHMARK(BM_SaveAgainstTheFloor)->Arg(40)->Arg(1000)->Unit(benchmark::kMicrosecond)->MinTime(3);

double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// What the main thread spends on a save: the text and the hand-over; the disk
// is the worker's. The time is the call's own; its CPU time is the main
// thread's alone, which a loaded machine does not inflate.
void BM_SaveOnTheMainThread(benchmark::State& state) {
  const BenchFolder folder;
  UserInfo record = PlayedRecord(static_cast<int>(state.range(0)));
  double cpu = 0;
  for (auto _ : state) {
    ++record.coins;
    const double cpuBefore = ThreadCpuSeconds();
    const auto start = Clock::now();
    PlayerFile::SaveRecord(record);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    cpu += ThreadCpuSeconds() - cpuBefore;
    platform::FileWriter::Flush();
  }
  state.counters["main_thread_cpu_us"] = cpu * 1e6 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SaveOnTheMainThread)->Arg(40)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
