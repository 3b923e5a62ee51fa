/*
 * Binds one button to a catalog item, shows whether that item is locked or in use, and applies it
 * to the home when pressed. SetActivityItem comes first, since it sets the item and type that the
 * other methods work from. The item in use is kept by name in the player record, in a field picked
 * by type, and both the selected test and the save go through that choice of field.
 */
#include "home/ActivityButtonController.h"

#include "data/PrefStrings.h"
#include "data/UserInfo.h"
#include "home/GameController.h"
#include "home/ItemPanelController.h"
#include "home/NonconsumableItem.h"
#include "startup/CloudStoreDatabase.h"
#include "startup/CloudUserDatabase.h"

#include <algorithm>

namespace {

// The record field that holds the item in use for a type; nullptr for a type that has none.
std::string* SelectionField(const std::string& type) {
  // Without a record nothing counts as selected and a save does nothing. The pointer leads into
  // the live record, which a load replaces, so it is used at once and not kept.
  if (!UserInfo::instance) return nullptr;
  UserInfo& user = UserInfo::Instance();
  if (type == PrefStrings::SleepID) return &user.lastSelectedBedId;
  if (type == PrefStrings::PlayID) return &user.lastSelectedPlayId;
  if (type == PrefStrings::BathID) return &user.lastSelectedBathId;
  return nullptr;
}

// An item is free only when both prices are 0: one at 0 coins and 5 bucks stays locked until its
// name is in unlockedAssetIDs. Free items pass even without a record.
bool Unlocked(const ItemAssetInfo& item) {
  if (item.priceBucks == 0 && item.priceCoin == 0) return true;
  if (!UserInfo::instance) return false;
  const std::vector<std::string>& owned = UserInfo::Instance().unlockedAssetIDs;
  return std::find(owned.begin(), owned.end(), item.itemName) != owned.end();
}

}  // namespace

NonconsumableItem* ActivityButtonController::MainParentItem() const {
  GameController* home = GameController::instance.get();
  return home != nullptr ? home->NonconsumableFor(type) : nullptr;
}

void ActivityButtonController::SetActivityItem(NonconsumableItem& nonconsumableItem, const ItemAssetInfo* itemAssetInfo,
                                               ItemPanelController& buttonUIMainController,
                                               platform::Ref<platform::Image> buttonMainImage) {
  if (itemAssetInfo == nullptr) return;
  item = *itemAssetInfo;
  gameObject().SetName(item->itemName);
  // Set before the picture and the selected look, because both ask IsItemSelected, which finds the
  // record field by type.
  type = item->type.empty() ? nonconsumableItem.type : item->type;
  if (platform::Text* label = labelText.get()) label->SetText("");
  itemButtonMainImage = buttonMainImage;
  group = buttonUIMainController;
  SetButtonAction();
  if (!icon && iconImageView) FetchImageOffline(*item);
  ShowSelected(IsItemSelected());
}

void ActivityButtonController::SetButtonAction() {
  if (!item) return;
  // A stored answer that OnClickSelectButton relies on, so after an unlock this must run again
  // before the button accepts a press.
  unlockedItem = Unlocked(*item);
  if (platform::Button* lock = lockedButton.get()) lock->gameObject().SetActive(!unlockedItem);
}

void ActivityButtonController::FetchImageOffline(const ItemAssetInfo& shown) {
  if (GameController* home = GameController::instance.get()) icon = home->LoadImageFromLocal(shown.itemName, true);
  if (platform::Image* picture = iconImageView.get()) picture->SetSprite(icon);
  if (item) item->icon = icon;
  if (IsItemSelected())
    if (platform::Image* main = itemButtonMainImage.get()) main->SetSprite(icon);
}

bool ActivityButtonController::IsItemSelected() const { return item && IsItemSelected(*item); }

bool ActivityButtonController::IsItemSelected(const ItemAssetInfo& candidate) const {
  const std::string* field = SelectionField(type);
  return field != nullptr && *field == candidate.itemName;
}

void ActivityButtonController::OnClickShowStore() {
  GameController* home = GameController::instance.get();
  if (home == nullptr) return;
  if (CloudStoreDatabase* store = home->cloudStoreDB.get()) store->ShowStoreFromInventory(type);
}

void ActivityButtonController::OnClickSelectButton() {
  if (!unlockedItem || !item) return;
  GameController* home = GameController::instance.get();
  if (home == nullptr) return;
  // A toy touched while its list scrolls was only passed over: nothing about the toy changes.
  if (type == PrefStrings::PlayID && home->scrolling) return;
  const int position = transform().GetSiblingIndex();
  const bool turnOn = type != PrefStrings::PlayID;
  home->ChangeParmanentItems(type, position, &*item, turnOn);
  if (NonconsumableItem* parent = MainParentItem()) parent->currentSelectedItemAssetInfo = item;
  if (ItemPanelController* panel = group.get()) panel->SelectButton(this);
  // The choice goes into the record before the upload is asked for, so the upload finds the new
  // name there.
  SaveSelectedItem();
  if (auto* database = CloudUserDatabase::instance.get()) database->UploadUserStatToCloudDB(false);
  if (platform::Image* main = itemButtonMainImage.get())
    if (const platform::Image* picture = iconImageView.get()) main->SetSprite(picture->sprite());
  // Throwing rests while the toys are listed; a player who picked one wants to throw it, not to find the
  // close button first.
  if (type == PrefStrings::PlayID)
    if (ItemPanelController* panel = group.get()) panel->OnClickCloseItemMainPanel();
}

// Changes the record in memory only; a type other than sleep, play or bath has no field and is
// skipped.
void ActivityButtonController::SaveSelectedItem() const {
  if (!item) return;
  if (std::string* field = SelectionField(type)) *field = item->itemName;
}

void ActivityButtonController::ShowSelected(bool selected) {
  if (platform::GameObject* look = selectedLook.get()) look->SetActive(selected);
}
