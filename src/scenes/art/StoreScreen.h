#pragma once
// The store screen over the home: a card with the shop's title, both
// balances and the way to more coins and gems, the row of category tabs, a
// scrolling grid of item buttons (picture, name, what it gives, price), the
// spinner while a tab's pictures come in, and the bag each purchase drops into.
// It fits every screen from 4:3 to 21:9: the grid takes as many columns as fit.

#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace art {

struct StoreScreenParts {
  platform::GameObject* screen = nullptr;  // hidden at start; it carries the store screen's controller
  platform::GameObject* tabs = nullptr;
  platform::GameObject* items = nullptr;
  platform::ScrollRect* scroller = nullptr;
  platform::GameObject* listLoading = nullptr;
  platform::Animator* bag = nullptr;
  platform::Button* close = nullptr;
  platform::Button* moreCurrency = nullptr;
  platform::Template tab;
  platform::Template itemButton;
};

StoreScreenParts StoreScreen(platform::Scene& scene, platform::Transform* hud, platform::Text& coinsText,
                             platform::Text& bucksText);

}  // namespace art
