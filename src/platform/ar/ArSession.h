#pragma once
// The AR session: while it is enabled on a device that can run AR, it tracks
// the camera, and the planes, the raycasts and the camera feed work. Disabled,
// it tracks nothing. The game enables it once its support check succeeds.

#include "platform/ar/ArSupport.h"
#include "platform/engine/Component.h"

namespace platform {

class ArSession : public Component {
 public:
  // The session that tracks now, or nullptr.
  static ArSession* Current();

  // None while disabled, SessionTracking while it runs, Unsupported on a device that cannot run AR.
  ArSessionState state() const { return state_; }
  bool tracking() const { return state_ == ArSessionState::SessionTracking; }
  // Seconds of game time since it began tracking.
  double trackingTime() const { return trackingTime_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  ArSessionState state_ = ArSessionState::None;
  double trackingTime_ = 0.0;
};

}  // namespace platform
