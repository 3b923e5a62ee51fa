#pragma once
// One food button of the food panel: the food's picture and how many are
// left. Tapping it serves one on the table. The button keeps its own copy of
// the food stack; the object is named after the food.

#include "data/UserInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <string>

class FoodInventoryButtonController : public platform::Component {
 public:
  platform::Ref<platform::Image> icon;
  platform::Ref<platform::Text> foodCountText;
  platform::Ref<platform::Button> consumeFoodButton;
  UserInfo::FoodInventory food;

  void Set(const UserInfo::FoodInventory& foodItem, int index);
  platform::Sequence FetchImage(std::string URL, int index, std::string type);
  void ConsumeFood();
  void UpdateInventoryDictionary();
  void CancelFood();

  // Shows `count` on the button.
  void ShowCount(int count);

 private:
  void ShowIcon();
};
