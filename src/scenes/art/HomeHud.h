#pragma once
// The home's interface on the scene's canvas: the level badge, the happiness
// bar with its mood icon, the coin and gem balances with the button to the
// currency panel, the five activity buttons with their rings down the right
// edge, the error line, the AR button, the food and item panels and the
// currency panel. Everything is anchored to a screen edge or corner so the
// layout holds from 4:3 to 21:9.

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/art/FoodPanel.h"
#include "scenes/art/ItemPanels.h"
#include "scenes/art/StoreScreen.h"

#include <array>

namespace art {

struct ActivityButtonParts {
  platform::Button* button = nullptr;
  platform::Image* ring = nullptr;
};

struct HudParts {
  platform::Image* levelBar = nullptr;
  platform::Text* levelText = nullptr;
  platform::GameObject* levelBadge = nullptr;
  platform::Image* happinessBar = nullptr;
  platform::Image* moodIcon = nullptr;
  platform::GameObject* happiness = nullptr;
  platform::Text* coinsText = nullptr;
  platform::Text* bucksText = nullptr;
  platform::Button* currencyButton = nullptr;
  platform::GameObject* activityButtons = nullptr;
  // Food, Sleep, Bath, Toilet, Play.
  std::array<ActivityButtonParts, 5> activities{};
  platform::Text* errorText = nullptr;
  platform::Button* arButton = nullptr;
  platform::RectTransform* foodInventory = nullptr;
  platform::GameObject* foodNextPrevious = nullptr;
  platform::GameObject* bedPanel = nullptr;
  platform::GameObject* bathtubPanel = nullptr;
  platform::GameObject* playItemsPanel = nullptr;
  platform::GameObject* currencyPanel = nullptr;
  FoodPanelParts food;
  ItemPanelParts beds;
  ItemPanelParts bathtubs;
  ItemPanelParts toys;
  StoreScreenParts store;
  platform::Button* shopButton = nullptr;
};

// Under `canvas`, whose match of width and height it sets so both narrow and wide screens keep room.
HudParts HomeHud(platform::Scene& scene, platform::GameObject& canvas);

}  // namespace art
