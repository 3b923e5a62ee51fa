#pragma once
// On unusually wide screens the interface would not fit, so one interface
// rectangle shrinks by a factor chosen from a table of aspect thresholds: the
// entry with the largest threshold not above the screen's aspect decides. The
// fit is made once at start, and again whenever the window changes shape on
// the desktop.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

#include <vector>

class ScreenResolutionFixWithScale : public platform::Component {
 public:
  struct WeirdAspects {
    WeirdAspects(float aspect, float scale) : aspect(aspect), scale(scale) {}
    float aspect;
    float scale;
  };

  platform::Ref<platform::GameObject> screenRectTransform;
  std::vector<WeirdAspects> weirdAspects{{2.2f, 0.8f}, {3.0f, 0.47f}};

  void UpdateScreen();
  // The screen's width over its height, which the main camera, drawing the whole screen, shares.
  static float ScreenAspect();

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  float cameraAspect = 0;
  bool isDebug = false;
};
