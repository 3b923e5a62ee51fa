// The real headless program's home frame against the engine's own home frame,
// in one run. The program (`woofden --headless --fast`) is started twice for a
// returning player (the folders a first visit left, copied afresh for each
// run): for 12000 frames (the home opens long before) and for
// 30000 frames more. The difference of the two wall times over those 30000
// frames is what one home frame costs the whole program, start-up excluded.
// The engine's frame is measured in this process between the two runs, so
// that both see the same machine.

#include "BenchGame.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kShortRun = 12000;
constexpr int kMoreFrames = 30000;

// A returning player's folders, as the first visit left them: a fresh copy for each run.
std::filesystem::path ReturningPlayerFolder(const std::filesystem::path& firstVisit) {
  char pattern[] = "/tmp/woofden-program-XXXXXX";
  const std::filesystem::path folder = mkdtemp(pattern);
  std::filesystem::copy(firstVisit, folder, std::filesystem::copy_options::recursive);
  return folder;
}

// Seconds of wall time of one whole run of the program; negative when it failed.
double RunProgram(const std::filesystem::path& firstVisit, int frames) {
  const std::filesystem::path folder = ReturningPlayerFolder(firstVisit);
  const std::string data = (folder / "data").string();
  const std::string config = (folder / "config").string();
  const std::string count = std::to_string(frames);
  std::vector<std::string> words = {WOOFDEN_PROGRAM, "--headless", "--fast", "--seed", "1", "--frames", count,
                                    "--data-dir", data, "--config-dir", config};
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = Clock::now();
  pid_t child = 0;
  int status = -1;
  const bool started = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  if (started) waitpid(child, &status, 0);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  posix_spawn_file_actions_destroy(&actions);
  std::filesystem::remove_all(folder);
  return started && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1.0;
}

void BM_HeadlessProgramFrameOverEngineFrame(benchmark::State& state) {
  BenchGame game(BenchGame::Start::ReturningPlayer);
  // Kept before this process's own game plays on in the folder.
  char pattern[] = "/tmp/woofden-first-visit-XXXXXX";
  const std::filesystem::path firstVisit = mkdtemp(pattern);
  std::filesystem::copy(game.folder(), firstVisit, std::filesystem::copy_options::recursive);
  if (!game.Reach(PrefStrings::MainScene)) state.SkipWithError("the home was not reached");
  double program = 0;
  double engine = 0;
  for (auto _ : state) {
    const double shortRun = RunProgram(firstVisit, kShortRun);
    const auto start = Clock::now();
    for (int i = 0; i < kMoreFrames; ++i) game.engine().Step(BenchGame::kDelta);
    engine += std::chrono::duration<double>(Clock::now() - start).count();
    const double longRun = RunProgram(firstVisit, kShortRun + kMoreFrames);
    if (shortRun < 0 || longRun < 0) {
      state.SkipWithError("the headless program failed");
      return;
    }
    program += longRun - shortRun;
  }
  const double frames = static_cast<double>(state.iterations()) * kMoreFrames;
  state.counters["program_us"] = program / frames * 1e6;
  state.counters["engine_us"] = engine / frames * 1e6;
  state.counters["ratio"] = program / engine;
  std::filesystem::remove_all(firstVisit);
}
BENCHMARK(BM_HeadlessProgramFrameOverEngineFrame)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
