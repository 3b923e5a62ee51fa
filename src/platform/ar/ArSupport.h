#pragma once
// Whether this device can run AR, as the simulated AR framework of the
// desktop answers: the check and the installation of the AR services are
// asynchronous, take a short simulated while, and end in a session state the
// game reads. A setting chooses the simulated device's answer. The frame loop
// calls Update once per frame; a result never arrives inside the call that
// asked for it. Main thread only.

#include <string_view>

namespace platform {

enum class ArSessionState {
  None,  // nothing asked yet
  CheckingAvailability,
  Unsupported,
  NeedsInstall,  // the device could run AR once the AR services are installed
  Installing,
  Ready,
  SessionTracking,  // a session runs and tracks the camera
};

std::string_view ArSessionStateName(ArSessionState state);

struct ArSettings {
  // Unsupported, NeedsInstall or Ready.
  ArSessionState deviceAnswer = ArSessionState::Ready;
  // For a device that needs the install: whether the player accepts and it works.
  bool installSucceeds = true;
  double checkSeconds = 0.1;
  double installSeconds = 0.5;
};

class ArSupport {
 public:
  // Back to None with the new simulated device.
  static void Configure(const ArSettings& settings);

  // Starts the availability check; ignored while a check or install runs.
  static void CheckAvailability();
  // Starts installing the AR services; refused with a log line unless the
  // state is NeedsInstall.
  static void Install();

  static bool IsChecking();
  static bool IsInstalling();
  static ArSessionState State();

  static void Update(double deltaSeconds);

  // Whether the simulated device can run a session at all, whatever this run
  // has checked: a device that needs the AR services is taken to have had
  // them installed on the visit that found it supported.
  static bool DeviceRunsAr();
};

}  // namespace platform
