#pragma once
// Turns presses and touches into single and double taps at a screen point.
// The mouse waits a moment after a press to tell a single tap from a double
// one; a touch screen reports its own tap count.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "puppy/TapEvent.h"

#include <limits>

class InputController : public platform::Component {
 public:
  TapEvent OnSingleTap;
  TapEvent OnDoubleTap;
  inline static platform::Ref<InputController> instance;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void MousePath();
  void TouchPath();

  float tapThreshold = 0.25f;
  // No press yet: the first press of a session can only start a tap.
  float tapTimer = -std::numeric_limits<float>::infinity();
  bool tap = false;
};
