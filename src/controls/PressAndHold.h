#pragma once
// A button that acts while it is held, not on its click: the throw of the easy
// controls charges from the press until the release, wherever the release is.

#include "platform/engine/Component.h"
#include "platform/ui/PointerHandlers.h"

#include <functional>

class PressAndHold : public platform::Component, public platform::IPointerDownHandler, public platform::IPointerUpHandler {
 public:
  std::function<void()> onPress;
  std::function<void()> onRelease;

  void OnPointerDown(const platform::PointerEvent& event) override;
  void OnPointerUp(const platform::PointerEvent& event) override;

 protected:
  // A hold cut short (the bar hidden under the finger) still lets go.
  void OnDisable() override;

 private:
  bool held_ = false;
};
