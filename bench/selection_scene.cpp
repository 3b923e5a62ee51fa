// What the puppy selection scene costs to build as its catalog grows: from the
// scene's load to its panels filled, each card showing its puppy, for packed
// catalogs of 8, 50, 200 and 800 puppies (the eight breeds over and over).
// Where building is linear, `seconds_per_puppy` in the counters stays flat.

#include "BenchGame.h"

#include "platform/storage/AtomicFile.h"
#include "platform/storage/Storage.h"
#include "selection/DogSelectionController.h"
#include "startup/LoadingScreen.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 8> kBreeds = {"Beagle",    "Pug",   "Corgi",    "Poodle", "Dalmatian",
                                                "Golden Retriever", "Husky", "Shiba Inu"};

std::string Catalog(int puppies) {
  std::string text = R"({"PetCollection":[)";
  for (int k = 0; k < puppies; ++k) {
    const std::string breed = kBreeds[static_cast<std::size_t>(k) % kBreeds.size()];
    if (k > 0) text += ',';
    text += R"({"assetName":")" + breed + R"(","imageURL":"Items/Sprites/)" + breed +
            R"(.png","priceCoin":0,"priceBucks":0,"xp":0})";
  }
  return text + "]}";
}

// The game's own assets with a packed catalog of `puppies` entries in place of
// its own: every other file is a link to the real one.
class AssetsWithCatalog {
 public:
  explicit AssetsWithCatalog(int puppies) {
    char pattern[] = "/tmp/woofden-bench-assets-XXXXXX";
    folder_ = mkdtemp(pattern);
    const fs::path real = platform::Storage::DefaultPaths().assetsFolder;
    LinkAllBut(real, folder_, "Resources");
    LinkAllBut(real / "Resources", folder_ / "Resources", "Data");
    LinkAllBut(real / "Resources" / "Data", folder_ / "Resources" / "Data", "Woofden_PetCollectionDB.json");
    platform::AtomicFile::Write(folder_ / "Resources" / "Data" / "Woofden_PetCollectionDB.json", Catalog(puppies));
    setenv("WOOFDEN_ASSETS", folder_.c_str(), 1);
  }
  ~AssetsWithCatalog() {
    unsetenv("WOOFDEN_ASSETS");
    fs::remove_all(folder_);
  }
  AssetsWithCatalog(const AssetsWithCatalog&) = delete;
  AssetsWithCatalog& operator=(const AssetsWithCatalog&) = delete;

 private:
  static void LinkAllBut(const fs::path& from, const fs::path& to, const std::string& except) {
    fs::create_directories(to);
    for (const fs::directory_entry& entry : fs::directory_iterator(from))
      if (entry.path().filename() != except) fs::create_symlink(entry.path(), to / entry.path().filename());
  }

  fs::path folder_;
};

bool PanelsFilled() {
  const DogSelectionController* carousel = DogSelectionController::instance.get();
  const LoadingScreen* loading = LoadingScreen::instance.get();
  return carousel != nullptr && carousel->PanelCount() > 0 && !carousel->selectedPuppy().empty() &&
         (loading == nullptr || !loading->loadingScreen || !loading->loadingScreen->activeInHierarchy());
}

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point begin) {
  return std::chrono::duration<double>(Clock::now() - begin).count();
}

// The time is the load, until every panel shows its puppy; leaving the scene
// again (its unload, as when the player goes home) is `unload_ms`.
void BM_BuildSelectionScene(benchmark::State& state) {
  const int puppies = static_cast<int>(state.range(0));
  const AssetsWithCatalog assets(puppies);
  BenchGame game(BenchGame::Start::OfflineNewcomer);
  game.engine().scenes().Register("Nothing", [](platform::Scene&) {});
  double loads = 0;
  double unloads = 0;
  int built = 0;
  for (auto _ : state) {
    const auto begin = Clock::now();
    game.engine().scenes().LoadScene(PrefStrings::PuppySelectionScene);
    int frames = 0;
    do game.Step();
    while (!PanelsFilled() && ++frames < 600);
    const double took = SecondsSince(begin);
    state.SetIterationTime(took);
    loads += took;
    ++built;
    const DogSelectionController* carousel = DogSelectionController::instance.get();
    if (!PanelsFilled() || carousel == nullptr || carousel->PanelCount() != puppies)
      state.SkipWithError("a panel per puppy was not built and filled");
    state.PauseTiming();
    const auto leave = Clock::now();
    game.engine().scenes().LoadScene("Nothing");
    game.Step();
    unloads += SecondsSince(leave);
    state.ResumeTiming();
  }
  state.counters["seconds_per_puppy"] = loads / built / puppies;
  state.counters["unload_ms"] = unloads * 1000 / built;
}
BENCHMARK(BM_BuildSelectionScene)->Arg(8)->Arg(50)->Arg(200)->Arg(800)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
