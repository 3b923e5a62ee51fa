// What one frame costs headless: an empty scene (the engine's own overhead),
// the loading scene with its panel, alerts and start-up flow up and running,
// and the home with every one of its components at work.

#include "app/GameServices.h"
#include "app/GameSetup.h"
#include "data/PrefStrings.h"
#include "platform/engine/Scene.h"
#include "platform/prefs/Prefs.h"
#include "platform/cloud/Cloud.h"
#include "platform/engine/Engine.h"
#include "scenes/GameScenes.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

constexpr double kDelta = 1.0 / 60.0;

void BM_EmptySceneFrame(benchmark::State& state) {
  platform::Engine engine;
  for (auto _ : state) engine.Step(kDelta);
}
BENCHMARK(BM_EmptySceneFrame);

// Offline, the start-up stops at its alert, so every measured frame is the
// loading scene as the player sees it: the walking figure, the dots, the ring.
void BM_LoadingSceneFrame(benchmark::State& state) {
  char pattern[] = "/tmp/woofden-bench-XXXXXX";
  const std::filesystem::path folder = mkdtemp(pattern);
  Settings settings;
  settings.dataFolder = (folder / "data").string();
  settings.configFolder = (folder / "config").string();
  settings.offline = true;
  settings.seed = 1;
  GameSetup::Apply(settings);
  {
    platform::Engine engine;
    GameServices::Attach(engine);
    scenes::RegisterGameScenes(engine.scenes());
    engine.scenes().LoadScene(0);
    for (int i = 0; i < 120; ++i) engine.Step(kDelta);
    for (auto _ : state) engine.Step(kDelta);
  }
  platform::Cloud::Shutdown();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadingSceneFrame);

// A returning player in the home: the bars decaying and easing, happiness
// following them, the idle check, the alert queue, the room camera.
void BM_MainSceneFrame(benchmark::State& state) {
  char pattern[] = "/tmp/woofden-bench-XXXXXX";
  const std::filesystem::path folder = mkdtemp(pattern);
  Settings settings;
  settings.dataFolder = (folder / "data").string();
  settings.configFolder = (folder / "config").string();
  settings.seed = 1;
  GameSetup::Apply(settings);
  platform::Prefs::SetString(PrefStrings::PlayerUUID, "bench-player");
  {
    platform::Engine engine;
    GameServices::Attach(engine);
    scenes::RegisterGameScenes(engine.scenes());
    engine.scenes().LoadScene(0);
    for (int i = 0; i < 60 * 10 && engine.scenes().GetActiveScene().name() != PrefStrings::MainScene; ++i) {
      engine.Step(kDelta);
      platform::Cloud::FinishDependencyChecks();
    }
    if (engine.scenes().GetActiveScene().name() != PrefStrings::MainScene) {
      state.SkipWithError("the home was not reached");
    } else {
      for (int i = 0; i < 120; ++i) engine.Step(kDelta);
      for (auto _ : state) engine.Step(kDelta);
    }
  }
  platform::Cloud::Shutdown();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_MainSceneFrame);

}  // namespace
