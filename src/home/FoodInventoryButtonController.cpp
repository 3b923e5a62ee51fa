/*
 * Fills a food button from a stack and keeps its picture and count in step with the button's own
 * copy. A fetched picture goes into that copy first, then onto the button and into the user
 * record. Serving is handed to the home, while a unit taken back is counted here and written
 * straight to the record.
 */
#include "home/FoodInventoryButtonController.h"

#include "data/PrefStrings.h"
#include "home/GameController.h"
#include "home/ItemPictures.h"

void FoodInventoryButtonController::Set(const UserInfo::FoodInventory& foodItem, int index) {
  food = foodItem;
  // An index of 0 keeps the layoutIndex that came with the stack.
  if (index != 0) food.layoutIndex = index;
  gameObject().SetName(foodItem.id);
  ShowCount(food.count);
  if (foodItem.icon) {
    ShowIcon();
    return;
  }
  StartSequence(FetchImage(food.iconURL, 0, PrefStrings::EatID));
}

void FoodInventoryButtonController::ShowIcon() {
  if (platform::Image* picture = icon.get()) picture->SetSprite(food.icon);
}

void FoodInventoryButtonController::ShowCount(int count) {
  if (platform::Text* text = foodCountText.get()) text->SetText(std::to_string(count));
}

platform::Sequence FoodInventoryButtonController::FetchImage(std::string URL, int, std::string type) {
  // The picture may arrive after the button is gone, so the callback holds a Ref and tests it.
  platform::Ref<FoodInventoryButtonController> self(this);
  auto deliver = [self, type](const ItemPictures::Picture& picture) {
    FoodInventoryButtonController* button = self.get();
    if (button == nullptr || type != PrefStrings::EatID) return;
    button->food.icon = picture;
    button->ShowIcon();
    button->UpdateInventoryDictionary();
  };
  return ItemPictures::Fetch(std::move(URL), food.id, std::move(deliver));
}

void FoodInventoryButtonController::ConsumeFood() {
  if (food.count <= 0) return;
  if (GameController* home = GameController::instance.get()) home->AddFoodOnTable(this);
}

void FoodInventoryButtonController::UpdateInventoryDictionary() {
  if (!UserInfo::instance) return;
  auto& stacks = UserInfo::Instance().foodInventoryDictionary;
  const auto stack = stacks.find(food.id);
  // A late picture must not bring back a stack that was removed meanwhile.
  if (stack == stacks.end()) return;
  UserInfo::FoodInventory updated = stack->second;
  updated.icon = food.icon;
  updated.count = food.count;
  updated.layoutIndex = food.layoutIndex;
  stack->second = updated;
}

void FoodInventoryButtonController::CancelFood() {
  ++food.count;
  ShowCount(food.count);
  // Indexing creates the stack again if it was removed with its last unit.
  if (UserInfo::instance) UserInfo::Instance().foodInventoryDictionary[food.id] = food;
}
