#pragma once
// One item button of an item panel: the item's picture, a lock while the item
// is neither owned nor free (the lock leads to the store), and the selected
// look when it is the item in use. Its place among its siblings is the item's
// place in the catalog's category.

#include "data/AssetInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <memory>
#include <optional>
#include <string>

class ItemPanelController;
class NonconsumableItem;

namespace platform {
struct Picture;
}

class ActivityButtonController : public platform::Component {
 public:
  platform::Ref<platform::Image> iconImageView;
  platform::Ref<platform::Image> mouseOverImageView;
  platform::Ref<platform::Button> activityButton;
  platform::Ref<platform::Button> lockedButton;
  platform::Ref<platform::Text> labelText;
  // Shown while this is the item in use; the panel keeps one shown at a time.
  platform::Ref<platform::GameObject> selectedLook;
  int index = 0;
  std::string type;

  void SetActivityItem(NonconsumableItem& nonconsumableItem, const ItemAssetInfo* itemAssetInfo,
                       ItemPanelController& buttonUIMainController, platform::Ref<platform::Image> buttonMainImage);
  void SetButtonAction();
  void FetchImageOffline(const ItemAssetInfo& shown);
  bool IsItemSelected() const;
  bool IsItemSelected(const ItemAssetInfo& candidate) const;
  void OnClickShowStore();
  void OnClickSelectButton();
  void SaveSelectedItem() const;

  void ShowSelected(bool selected);
  bool unlocked() const { return unlockedItem; }
  const std::optional<ItemAssetInfo>& shownItem() const { return item; }

 private:
  NonconsumableItem* MainParentItem() const;

  std::optional<ItemAssetInfo> item;
  std::shared_ptr<const platform::Picture> icon;
  bool unlockedItem = false;
  platform::Ref<platform::Image> itemButtonMainImage;
  platform::Ref<ItemPanelController> group;
};
