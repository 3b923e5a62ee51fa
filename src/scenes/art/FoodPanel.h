#pragma once
// The food panel of the home: a card that rises from the bottom edge when the
// food activity opens, with the food buttons on pages of nine, the page
// arrows, a hint while there is nothing to serve and the way to the shop.

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace art {

struct FoodPanelParts {
  platform::RectTransform* panel = nullptr;
  // Where the pages go, and the page arrows' panel with its two arrows.
  platform::Transform* pages = nullptr;
  platform::GameObject* pageButtons = nullptr;
  platform::Button* previous = nullptr;
  platform::Button* next = nullptr;
  platform::Button* shop = nullptr;
  platform::Template page;
  platform::Template foodButton;
};

FoodPanelParts FoodPanel(platform::Scene& scene, platform::Transform* hud);

}  // namespace art
