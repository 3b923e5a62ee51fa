/*
 * Plays the availability check and the install as countdowns on one state shared by the whole
 * process. CheckAvailability and Install only set the state and the seconds left; Update takes
 * each frame's time off and, once it has run out, writes the result that the settings given to
 * Configure call for.
 */
#include "platform/ar/ArSupport.h"

#include "platform/core/Log.h"

#include <cmath>
#include <string>

namespace platform {
namespace {

struct ArState {
  ArSettings settings;
  ArSessionState state = ArSessionState::None;
  bool installed = false;  // the AR services were installed during this run
  double secondsLeft = 0;
};

ArState& Current() {
  static ArState state;
  return state;
}

bool IsAnswer(ArSessionState state) {
  return state == ArSessionState::Unsupported || state == ArSessionState::NeedsInstall ||
         state == ArSessionState::Ready;
}

// An infinite or NaN delay would never count down properly, so such values and negative ones
// become 0 and the step ends at the next Update.
double Delay(double seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds : 0; }

ArSessionState Answer(const ArState& current) {
  const ArSessionState answer = current.settings.deviceAnswer;
  // The configured answer stays NeedsInstall after an install, so a later check must look at the
  // flag to come back as Ready.
  if (answer == ArSessionState::NeedsInstall && current.installed) return ArSessionState::Ready;
  return answer;
}

}  // namespace

std::string_view ArSessionStateName(ArSessionState state) {
  switch (state) {
    case ArSessionState::None: return "None";
    case ArSessionState::CheckingAvailability: return "CheckingAvailability";
    case ArSessionState::Unsupported: return "Unsupported";
    case ArSessionState::NeedsInstall: return "NeedsInstall";
    case ArSessionState::Installing: return "Installing";
    case ArSessionState::Ready: return "Ready";
    case ArSessionState::SessionTracking: return "SessionTracking";
  }
  return "Unknown";
}

void ArSupport::Configure(const ArSettings& settings) {
  ArState& current = Current();
  // Replaces everything, so a running countdown and an earlier install are forgotten too.
  current = ArState{.settings = settings};
  if (IsAnswer(settings.deviceAnswer)) return;
  log::Warning("The simulated AR device cannot answer " + std::string(ArSessionStateName(settings.deviceAnswer)) +
               "; it answers Ready.");
  current.settings.deviceAnswer = ArSessionState::Ready;
}

void ArSupport::CheckAvailability() {
  // Starting over here would reset the countdown, and a caller asking every frame would never get
  // its answer.
  if (IsChecking() || IsInstalling()) return;
  ArState& current = Current();
  current.state = ArSessionState::CheckingAvailability;
  current.secondsLeft = Delay(current.settings.checkSeconds);
}

void ArSupport::Install() {
  ArState& current = Current();
  // NeedsInstall comes from a finished check or a failed install, so a check has to come first and
  // a failed install can be tried again.
  if (current.state != ArSessionState::NeedsInstall) {
    log::Warning("ArSupport::Install refused: the AR state is " + std::string(ArSessionStateName(current.state)) +
                 ", and only NeedsInstall can install.");
    return;
  }
  current.state = ArSessionState::Installing;
  current.secondsLeft = Delay(current.settings.installSeconds);
}

bool ArSupport::IsChecking() { return Current().state == ArSessionState::CheckingAvailability; }
bool ArSupport::IsInstalling() { return Current().state == ArSessionState::Installing; }
ArSessionState ArSupport::State() { return Current().state; }

bool ArSupport::DeviceRunsAr() { return Current().settings.deviceAnswer != ArSessionState::Unsupported; }

void ArSupport::Update(double deltaSeconds) {
  ArState& current = Current();
  if (!IsChecking() && !IsInstalling()) return;
  // A NaN delta would turn the remaining time into NaN, fail the comparison below and end the wait
  // at once.
  if (std::isfinite(deltaSeconds) && deltaSeconds > 0) current.secondsLeft -= deltaSeconds;
  // A whole frame passes even when its delta is nothing, so the answer never comes back in the asking frame.
  if (current.secondsLeft > 1e-6) return;
  if (IsInstalling()) {
    current.installed = current.settings.installSucceeds;
    current.state = current.installed ? ArSessionState::Ready : ArSessionState::NeedsInstall;
    return;
  }
  current.state = Answer(current);
}

}  // namespace platform
