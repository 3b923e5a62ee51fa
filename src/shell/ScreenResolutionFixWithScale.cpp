/*
 * Sets one object's scale from the screen's aspect. Start sorts the table before the first fit,
 * because UpdateScreen relies on rising thresholds.
 */
#include "shell/ScreenResolutionFixWithScale.h"

#include "platform/core/Application.h"
#include "platform/ui/Canvas.h"

#include <algorithm>

void ScreenResolutionFixWithScale::Start() {
  isDebug = platform::Application::isResizableWindow();
  std::stable_sort(weirdAspects.begin(), weirdAspects.end(),
                   [](const WeirdAspects& a, const WeirdAspects& b) { return a.aspect < b.aspect; });
  UpdateScreen();
}

void ScreenResolutionFixWithScale::LateUpdate() {
  // Compares with the aspect of the last fit, so a steady window costs no new one.
  if (isDebug && ScreenAspect() != cameraAspect) UpdateScreen();
}

float ScreenResolutionFixWithScale::ScreenAspect() {
  const glm::vec2 screen = platform::Canvas::screenSize();
  return screen.y > 0 ? screen.x / screen.y : 0.0f;
}

void ScreenResolutionFixWithScale::UpdateScreen() {
  cameraAspect = ScreenAspect();
  platform::GameObject* target = screenRectTransform.get();
  if (target == nullptr) return;
  float scale = 1;
  for (const WeirdAspects& entry : weirdAspects) {
    // The last match wins: by default, 2.5 gives 0.8, 3.2 gives 0.47, and 1.8 keeps 1.
    if (entry.aspect <= cameraAspect) scale = entry.scale;
  }
  target->transform().SetLocalScale(glm::vec3(scale));
}
