#include "app/QuitSignals.h"

#include <atomic>
#include <csignal>

namespace {

// Written by the handler, read by the frame loop; a lock-free atomic is safe in a signal handler.
std::atomic<int> caught{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void OnQuitSignal(int signal) { caught.store(signal, std::memory_order_relaxed); }

}  // namespace

void QuitSignals::Install() {
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  // A slow system call is restarted: the frame loop looks at the flag each frame.
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

int QuitSignals::Caught() { return caught.load(std::memory_order_relaxed); }

void QuitSignals::Reset() { caught.store(0, std::memory_order_relaxed); }
