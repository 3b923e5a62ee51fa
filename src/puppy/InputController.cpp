#include "puppy/InputController.h"

#include "platform/engine/Time.h"
#include "platform/input/Input.h"

namespace {

float Now() { return static_cast<float>(platform::Time::time()); }

glm::vec3 ScreenPoint(glm::vec2 pixels) { return glm::vec3(pixels, 0.0f); }

}  // namespace

void InputController::Awake() {
  if (!instance) instance = this;
}

void InputController::Update() {
  // SDL hands a touch screen's fingers to us twice, as touches and again as
  // mouse events; in a frame that has touches the mouse is that echo, so it
  // is ignored there or every tap would count twice.
  if (platform::Input::touchCount() > 0) {
    TouchPath();
    return;
  }
  MousePath();
}

void InputController::MousePath() {
  if (platform::Input::GetMouseButtonDown(0)) {
    if (Now() < tapTimer + tapThreshold) {
      OnDoubleTap.Invoke(ScreenPoint(platform::Input::mousePosition()));
      tap = false;
      return;
    }
    tap = true;
    tapTimer = Now();
  }
  if (tap && Now() > tapTimer + tapThreshold) {
    tap = false;
    OnSingleTap.Invoke(ScreenPoint(platform::Input::mousePosition()));
  }
}

void InputController::TouchPath() {
  for (int i = 0; i < platform::Input::touchCount(); ++i) {
    const platform::Touch touch = platform::Input::GetTouch(i);
    if (touch.phase != platform::TouchPhase::Began) continue;
    if (touch.tapCount == 2) OnDoubleTap.Invoke(ScreenPoint(touch.position));
    if (touch.tapCount == 1) OnSingleTap.Invoke(ScreenPoint(touch.position));
  }
}
