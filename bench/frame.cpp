// What one frame costs headless: an empty scene (the engine's own overhead),
// the loading scene with its panel, alerts and start-up flow up and running,
// and the home with every one of its components at work.

#include "BenchGame.h"

#include <benchmark/benchmark.h>

namespace {

void BM_EmptySceneFrame(benchmark::State& state) {
  platform::Engine engine;
  for (auto _ : state) engine.Step(BenchGame::kDelta);
}
BENCHMARK(BM_EmptySceneFrame);

// Offline, the start-up stops at its alert, so every measured frame is the
// loading scene as the player sees it: the walking figure, the dots, the ring.
void BM_LoadingSceneFrame(benchmark::State& state) {
  BenchGame game(BenchGame::Start::OfflineNewcomer);
  if (!game.Reach("LoadingScene")) state.SkipWithError("the loading scene did not open");
  for (auto _ : state) game.engine().Step(BenchGame::kDelta);
}
BENCHMARK(BM_LoadingSceneFrame);

// A returning player in the home: the bars decaying and easing, happiness
// following them, the puppy and its body, the idle check, the alert queue, the room camera.
void BM_MainSceneFrame(benchmark::State& state) {
  BenchGame game(BenchGame::Start::ReturningPlayer);
  if (!game.Reach(PrefStrings::MainScene)) state.SkipWithError("the home was not reached");
  for (auto _ : state) game.engine().Step(BenchGame::kDelta);
}
BENCHMARK(BM_MainSceneFrame);

}  // namespace
