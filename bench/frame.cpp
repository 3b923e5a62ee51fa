// What one frame costs headless: an empty scene (the engine's own overhead),
// the loading scene with its panel, alerts and start-up flow up and running,
// the home with every one of its components at work, the home with the store
// open, the same home frame as the headless runner plays it, and the home as it grows.

#include "BenchGame.h"

#include "app/HeadlessFrame.h"
#include "data/UserInfo.h"
#include "home/GameController.h"
#include "startup/CloudStoreDatabase.h"
#include "platform/engine/Object.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "shell/NotificationAlertController.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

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

// The home with the store open on its food tab: ten item buttons in a scrolling grid under a mask.
void BM_StoreOpenFrame(benchmark::State& state) {
  BenchGame game(BenchGame::Start::ReturningPlayer);
  if (!game.Reach(PrefStrings::MainScene)) state.SkipWithError("the home was not reached");
  GameController* home = GameController::instance.get();
  CloudStoreDatabase* store = home != nullptr ? home->cloudStoreDB.get() : nullptr;
  if (store == nullptr) state.SkipWithError("the home has no store");
  if (store != nullptr) store->ShowStore(PrefStrings::EatID);
  game.Step(120);
  for (auto _ : state) game.engine().Step(BenchGame::kDelta);
}
BENCHMARK(BM_StoreOpenFrame);

void Quiet(const std::string&) {}

// The same home frame as `woofden --headless` runs it: the step and the runner's look for an alert.
void BM_HeadlessRunnerFrame(benchmark::State& state) {
  BenchGame game(BenchGame::Start::ReturningPlayer);
  if (!game.Reach(PrefStrings::MainScene)) state.SkipWithError("the home was not reached");
  HeadlessFrame frame(game.engine(), BenchGame::kDelta, Quiet);
  for (auto _ : state) frame.Run();
}
BENCHMARK(BM_HeadlessRunnerFrame);

// The runner's frame over the engine's, in turns of a thousand frames on one
// game, so that both see the same machine at the same moment: the ratio is the counter.
void BM_RunnerOverEngineFrame(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  BenchGame game(BenchGame::Start::ReturningPlayer);
  if (!game.Reach(PrefStrings::MainScene)) state.SkipWithError("the home was not reached");
  HeadlessFrame frame(game.engine(), BenchGame::kDelta, Quiet);
  constexpr int kTurn = 1000;
  double runner = 0;
  double engine = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    for (int i = 0; i < kTurn; ++i) frame.Run();
    const auto middle = Clock::now();
    for (int i = 0; i < kTurn; ++i) game.engine().Step(BenchGame::kDelta);
    runner += std::chrono::duration<double>(middle - start).count();
    engine += std::chrono::duration<double>(Clock::now() - middle).count();
  }
  const double frames = static_cast<double>(state.iterations()) * kTurn;
  state.counters["runner_us"] = runner / frames * 1e6;
  state.counters["engine_us"] = engine / frames * 1e6;
  state.counters["ratio"] = runner / engine;
}
BENCHMARK(BM_RunnerOverEngineFrame)->Iterations(20);

// More of what a growing home holds: props with a mesh (and, for bodies, a
// box collider) and interface widgets, a third of each inactive; alerts
// waiting in the queue; food stacks in the record.
void Grow(int objects, int bodies, int alerts, int stacks) {
  platform::Scene& scene = BenchGame::ActiveScene();
  platform::GameObject& props = scene.CreateGameObject("BenchProps");
  platform::Canvas* canvas = platform::Object::FindObjectOfType<platform::Canvas>();
  for (int i = 0; i < objects + bodies; ++i) {
    platform::GameObject& prop = scene.CreateGameObject("Prop" + std::to_string(i), &props.transform());
    prop.transform().SetLocalPosition(glm::vec3(static_cast<float>(i % 40), -5.0f, static_cast<float>(i / 40)));
    prop.AddComponent<platform::MeshRenderer>();
    if (i >= objects) prop.AddComponent<platform::BoxCollider>();
    if (canvas != nullptr) {
      platform::GameObject& widget = scene.CreateGameObject("Widget" + std::to_string(i), &canvas->transform());
      widget.AddComponent<platform::RectTransform>();
      widget.AddComponent<platform::Image>();
      if (i % 3 == 0) widget.SetActive(false);
    }
    if (i % 3 == 0) prop.SetActive(false);
  }
  if (NotificationAlertController* queue = NotificationAlertController::instance.get()) {
    for (int i = 0; i < alerts; ++i) queue->AddNotificationAlert("Bench", "Alert " + std::to_string(i), nullptr, false);
  }
  if (UserInfo::instance) {
    for (int i = 0; i < stacks; ++i) {
      UserInfo::FoodInventory food;
      food.id = "bench-food-" + std::to_string(i);
      food.count = 1;
      UserInfo::Instance().foodInventoryDictionary[food.id] = food;
    }
  }
}

// The runner's home frame with more objects, alerts and stacks: flat is what we want.
void BM_HomeFrameAsItGrows(benchmark::State& state) {
  BenchGame game(BenchGame::Start::ReturningPlayer);
  if (!game.Reach(PrefStrings::MainScene)) state.SkipWithError("the home was not reached");
  Grow(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)),
       static_cast<int>(state.range(3)));
  HeadlessFrame frame(game.engine(), BenchGame::kDelta, Quiet);
  for (int i = 0; i < 120; ++i) frame.Run();
  for (auto _ : state) frame.Run();
  state.counters["updating"] = static_cast<double>(game.engine().ticking().updating);
}
BENCHMARK(BM_HomeFrameAsItGrows)
    ->ArgNames({"objects", "bodies", "alerts", "stacks"})
    ->Args({0, 0, 0, 0})
    ->Args({1000, 0, 0, 0})
    ->Args({10000, 0, 0, 0})
    ->Args({0, 100, 0, 0})
    ->Args({0, 1000, 0, 0})
    ->Args({0, 0, 100, 0})
    ->Args({0, 0, 1000, 0})
    ->Args({0, 0, 0, 1000})
    ->Args({0, 0, 0, 10000});

}  // namespace
