#pragma once
// The easy controls' bar: one button a gesture, each with its key beside its
// name in a translucent pill, the row centred on what is shown, and the power
// meter of a held throw. Only the buttons take the pointer: the rest of the
// bar lets taps through to the scene.

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "scenes/Widgets.h"

#include <string>
#include <vector>

namespace art {

struct EasyButtonLook {
  std::string name;
  std::string caption;
  std::string key;
};

struct EasyBarParts {
  platform::GameObject* bar = nullptr;
  std::vector<platform::Button*> buttons;  // in the order of the looks
  // Each button in its pill: what is shown or hidden for it; the bar closes up round the ones shown.
  std::vector<platform::GameObject*> slots;
  platform::GameObject* meter = nullptr;
  platform::Image* meterFill = nullptr;
};

// The bar at `at` (its height follows the buttons) and the throw's meter above
// the waiting toy, both beside `drawnBefore` and just before it in drawing order.
EasyBarParts EasyControlsBar(platform::Scene& scene, platform::GameObject& drawnBefore, const widgets::Placement& at,
                             const std::vector<EasyButtonLook>& looks);

}  // namespace art
