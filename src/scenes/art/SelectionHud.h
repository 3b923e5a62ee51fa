#pragma once
// The puppy selection screen's interface: the title, the coin and gem
// balances with the button to the currency panel, the strip of puppy cards
// (each a window for its 3D puppy over a card with the name, the status line
// and the Select button), the indicator dots, the arrows, the proceed button,
// the currency panel and the message shown when the puppies cannot be loaded.

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/web/Picture.h"

#include <memory>
#include <vector>

namespace art {

class SelectionCardLook;

struct SelectionCardParts {
  platform::GameObject* root = nullptr;
  platform::RectTransform* window = nullptr;
  platform::Text* title = nullptr;
  platform::Text* status = nullptr;
  platform::Text* buttonText = nullptr;
  platform::Button* button = nullptr;
  SelectionCardLook* look = nullptr;
};

struct SelectionHudParts {
  platform::GameObject* carousel = nullptr;
  platform::RectTransform* strip = nullptr;
  platform::RectTransform* indicatorRow = nullptr;
  std::vector<SelectionCardParts> cards;
  std::vector<platform::Image*> indicators;
  std::shared_ptr<const platform::Picture> indicatorOn;
  std::shared_ptr<const platform::Picture> indicatorOff;
  platform::Button* next = nullptr;
  platform::Button* previous = nullptr;
  platform::Button* proceed = nullptr;
  platform::Text* coinsText = nullptr;
  platform::Text* bucksText = nullptr;
  platform::Button* currencyButton = nullptr;
  platform::GameObject* currencyPanel = nullptr;
  platform::Button* closeCurrencyPanel = nullptr;
  platform::GameObject* loadingFailed = nullptr;
  platform::Button* retry = nullptr;
};

// Under `root`, which fills the canvas; the carousel becomes its first child. The strip
// starts at local X 0 with the first card in the middle of the screen.
SelectionHudParts SelectionHud(platform::Scene& scene, platform::GameObject& root, int cards);

}  // namespace art
