/*
 * Steps the engine once, then blocks until the work handed to other threads is done or the wait
 * for downloads runs out. Open and Run share Finish for that and differ only in the clock: Run
 * moves it before the step, so whatever the step reads from it already includes `delta`.
 */
#include "app/SteadyFrame.h"

#include "platform/cloud/Cloud.h"
#include "platform/core/Log.h"
#include "platform/core/WallClock.h"
#include "platform/storage/FileWriter.h"
#include "platform/web/Web.h"

#include <chrono>
#include <thread>

namespace SteadyFrame {
namespace {

#ifndef __EMSCRIPTEN__
// Every transfer has time-outs of its own; this only keeps a wedged one from holding the run for good.
constexpr double kLongestTransferWait = 120.0;

// One deadline covers all the transfers in flight. It uses steady_clock, which neither
// WallClock::Advance nor a change of the system's time moves.
void FinishTransfers() {
  if (platform::Web::InFlight() == 0) return;
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(kLongestTransferWait);
  // Polls once before the first test and again after each sleep.
  for (platform::Web::Poll(); platform::Web::InFlight() > 0; platform::Web::Poll()) {
    if (std::chrono::steady_clock::now() > giveUp) {
      platform::log::Warning("A download has taken over " + std::to_string(static_cast<int>(kLongestTransferWait)) +
                             " s; the frames go on without waiting for it, so this run may not repeat.");
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}
#endif

void Finish() {
  platform::Cloud::FinishDependencyChecks();
  platform::FileWriter::Flush();
#ifndef __EMSCRIPTEN__
  FinishTransfers();
#endif
}

}  // namespace

void Open(platform::Engine& engine, double delta) {
  engine.Step(delta);
  Finish();
}

void Run(platform::Engine& engine, double delta) {
  platform::WallClock::Advance(delta);
  engine.Step(delta);
  Finish();
}

}  // namespace SteadyFrame
