#pragma once
// The item panels of the home, one each for the beds, the bathtubs and the
// toys: a round main button at the bottom left that shows the item in use,
// and the list of items that slides in from the left edge when it is tapped,
// with a close button, the items with their locks and the way to the shop.

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

#include <string>

namespace art {

struct ItemPanelParts {
  platform::GameObject* panel = nullptr;  // shown and hidden by the home with its activity
  platform::RectTransform* mainButtonRect = nullptr;
  platform::Button* mainButton = nullptr;
  platform::Image* mainIcon = nullptr;
  platform::RectTransform* listRect = nullptr;
  platform::Button* close = nullptr;
  platform::Button* shop = nullptr;
  platform::RectTransform* grid = nullptr;
  platform::ScrollRect* scroller = nullptr;
  platform::Template itemButton;
  // The anchored X of the main button with the list closed and open, and of the list open and closed.
  float mainClosedX = 0;
  float mainOpenX = 0;
  float listOpenX = 0;
  float listClosedX = 0;
};

// `name` is the panel object's ("Panel_Bed"); `noun` what the player reads ("Beds"), also in the buttons' names.
ItemPanelParts ItemPanel(platform::Scene& scene, platform::Transform* hud, std::string name, const std::string& noun);

}  // namespace art
