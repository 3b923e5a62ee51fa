/*
 * Builds and refreshes the item buttons, shows the model of the item in use, and slides the list
 * in and out. UpdateItem is where data enters: it makes the missing buttons, settles which index
 * is in use, records it in mainItem and then either shows a room model or passes the toy to the
 * home controller. OnClickItem and OnClickCloseItemMainPanel are mirror moves that also stop and
 * resume throwing. OnDisable sets the closed position directly, whatever slide was under way.
 */
#include "home/ItemPanelController.h"

#include "data/PrefStrings.h"
#include "home/ActivityButtonController.h"
#include "home/GameController.h"
#include "home/NonconsumableItem.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tween.h"
#include "puppy/ObjectThrow.h"

// `index` is the caller's choice, but a newly made button that reports its item as selected
// replaces it. Called with 0 while the item at place 2 is selected, the first update goes on with
// 2. An update that makes no new button keeps the caller's index.
void ItemPanelController::UpdateItem(NonconsumableItem& mainItem, std::vector<ItemAssetInfo>* assetInfoList, int index,
                                     bool turnOn) {
  itemAssetInfoList = assetInfoList != nullptr ? *assetInfoList : std::vector<ItemAssetInfo>{};
  std::optional<ItemAssetInfo> found;
  // Toys have no model in the room; the other items are matched to their models by position in the
  // list.
  const bool models = mainItem.type != PrefStrings::PlayID;
  for (std::size_t i = 0; i < itemAssetInfoList.size(); ++i) {
    ItemAssetInfo& item = itemAssetInfoList[i];
    // The model of each listed item is hidden first, so changing the item does not leave the old
    // one standing beside the new one.
    if (models && i < mainItem.itemModelObjList.size())
      if (platform::GameObject* model = mainItem.itemModelObjList[i].get(); model && model->activeSelf())
        model->SetActive(false);
    // Buttons are kept by item name, so an item met before gets its button refreshed instead of a
    // second one.
    if (const auto made = buttons.find(item.itemName); made != buttons.end()) {
      if (platform::GameObject* button = made->second.get())
        if (auto* controller = button->GetComponent<ActivityButtonController>()) controller->SetButtonAction();
      continue;
    }
    platform::RectTransform* grid = gridRoot.get();
    platform::GameObject* button = Instantiate(activityButtonPrefab, grid != nullptr ? &grid->transform() : nullptr);
    if (button == nullptr) continue;
    item.type = mainItem.type;
    buttons[item.itemName] = button;
    auto* controller = button->GetComponent<ActivityButtonController>();
    if (controller == nullptr) continue;
    controller->SetActivityItem(mainItem, &item, *this, itemButtonIcon);
    if (controller->IsItemSelected(item)) {
      found = item;
      index = static_cast<int>(i);
    }
  }
  // Recorded even when turnOn is false and the model stays hidden, so the place in use is still
  // known later.
  mainItem.lastActiveModel = index;
  // The item in use is known from the first update on, whether or not its model shows yet:
  // the sleep and bath rewards pay what it gives.
  if (found) mainItem.currentSelectedItemAssetInfo = found;
  if (!models) {
    // Later updates find no saved toy; the thrower still needs the item at that place, or a catch pays nothing.
    const ItemAssetInfo* toy = found ? &*found
                               : index >= 0 && index < static_cast<int>(itemAssetInfoList.size())
                                   ? &itemAssetInfoList[static_cast<std::size_t>(index)]
                                   : nullptr;
    if (GameController* home = GameController::instance.get()) home->SetObjectToPlay(index, toy, turnOn);
    return;
  }
  if (!turnOn) return;
  if (index >= 0 && index < static_cast<int>(mainItem.itemModelObjList.size()))
    if (platform::GameObject* model = mainItem.itemModelObjList[static_cast<std::size_t>(index)].get())
      model->SetActive(true);
}

void ItemPanelController::OnClickItem() {
  listOpen_ = true;
  if (platform::RectTransform* main = itemButtonRect.get())
    platform::Tween::DOAnchorPosX(*main, itemUnfocusPosX, kSlideSeconds);
  if (platform::RectTransform* list = itemMainPanelRect.get())
    platform::Tween::DOAnchorPosX(*list, itemMainPanelFocusPosX, kSlideSeconds);
  SetThrowing(false);
}

void ItemPanelController::OnClickCloseItemMainPanel() {
  SlideBack();
  SetThrowing(true);
}

void ItemPanelController::SetThrowing(bool on) {
  const GameController* home = GameController::instance.get();
  if (ObjectThrow* thrower = home != nullptr ? home->objectThrow.get() : nullptr) thrower->playGame = on;
}

void ItemPanelController::SlideBack() {
  listOpen_ = false;
  if (platform::RectTransform* main = itemButtonRect.get())
    platform::Tween::DOAnchorPosX(*main, itemFocusPosX, kSlideSeconds);
  if (platform::RectTransform* list = itemMainPanelRect.get())
    platform::Tween::DOAnchorPosX(*list, itemMainPanelUnfocusPosX, kSlideSeconds);
}

void ItemPanelController::OnDisable() {
  // Time returns to its normal rate whenever the panel goes away, however it was closed.
  platform::Time::SetTimeScale(1.0);
  // A panel put away with its list out is closed for next time, at once: nothing of it is on screen to slide.
  listOpen_ = false;
  if (platform::RectTransform* main = itemButtonRect.get()) {
    // A slide still running would go on moving the panel after this reset, so it is ended before
    // the position is set. Only x changes; y is kept.
    platform::Tween::Kill(*main);
    main->SetAnchoredPosition({itemFocusPosX, main->anchoredPosition().y});
  }
  if (platform::RectTransform* list = itemMainPanelRect.get()) {
    platform::Tween::Kill(*list);
    list->SetAnchoredPosition({itemMainPanelUnfocusPosX, list->anchoredPosition().y});
  }
}

void ItemPanelController::SetScrolling(bool result) {
  if (GameController* home = GameController::instance.get()) home->SetScrolling(result);
}

void ItemPanelController::SelectButton(const ActivityButtonController* selected) {
  // Passing nullptr shows each button as unselected, since none of them matches it.
  for (ActivityButtonController* button : Buttons()) button->ShowSelected(button == selected);
}

std::vector<ActivityButtonController*> ItemPanelController::Buttons() const {
  std::vector<ActivityButtonController*> found;
  platform::RectTransform* grid = gridRoot.get();
  if (grid == nullptr) return found;
  // The result follows the order of the grid's children, not the name order of the `buttons` map.
  for (int k = 0; k < grid->transform().childCount(); ++k)
    if (auto* button = grid->transform().GetChild(k)->gameObject().GetComponent<ActivityButtonController>())
      found.push_back(button);
  return found;
}
