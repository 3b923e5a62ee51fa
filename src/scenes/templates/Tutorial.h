#pragma once
// The home's tutorial, laid over the interface: a screen-wide blocker, the
// overlay with its card (the text, Next and Skip), the finger that points at
// what a waiting session asks the player to press, and the hints of the six
// activity tutorials, each a finger and a line of text that follow what they
// point at. It also writes the general sessions and the steps, and binds the
// buttons that open an activity during the tutorial.

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"

#include <glm/vec3.hpp>

#include <array>
#include <functional>
#include <optional>

class TutorialController;

namespace templates {

struct TutorialTargets {
  platform::GameObject* levelBadge = nullptr;
  platform::GameObject* happiness = nullptr;
  platform::GameObject* coins = nullptr;
  platform::GameObject* gems = nullptr;
  platform::Button* currencyButton = nullptr;
  platform::GameObject* activityColumn = nullptr;
  // Food, Sleep, Bath, Toilet, Play.
  std::array<platform::Button*, 5> activities{};
  platform::Button* shop = nullptr;
  platform::Button* storeClose = nullptr;
  platform::GameObject* foodPanel = nullptr;
  // Screens that open over the home: they stay over the tutorial's blocker and
  // balances, and the store's hints over the store.
  platform::GameObject* storeScreen = nullptr;
  platform::GameObject* currencyPanel = nullptr;
  // What the hints point at while they are up; each may be gone for a while.
  std::function<platform::GameObject*()> firstStoreItem;
  std::function<platform::GameObject*()> firstFoodButton;
  std::function<std::optional<glm::vec3>()> servedFood;
  std::function<std::optional<glm::vec3>()> puppy;
  std::function<std::optional<glm::vec3>()> toyInHand;
};

// Last among `hud`'s children, so it covers the whole interface; `tutorial` gets its sessions and steps.
void Tutorial(platform::Scene& scene, platform::Transform& hud, TutorialController& tutorial,
              const TutorialTargets& targets);

}  // namespace templates
