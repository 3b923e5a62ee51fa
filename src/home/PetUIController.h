#pragma once
// The store screen: a row of category tabs and, below it, one button per item
// of the chosen category with its picture and its price in gems or coins.
// Tapping an item buys it: food goes into the food inventory, a bed, bathtub
// or toy is unlocked for good and its button reads "Unlocked". A purchase ends
// with the item dropping into the shopping bag. While the tutorial runs the
// purchases it asks for are free.

#include "data/AssetInfo.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CloudStoreDatabase;

namespace platform {
struct Picture;
}

class TutorialController;

class PetUIController : public platform::Component {
 public:
  using Picture = std::shared_ptr<const platform::Picture>;

  // What one listed item button shows, for the script driver and tests.
  struct ShownItem {
    std::string name;
    int price = 0;
    std::string currency;  // "bucks", "coins", or empty
    std::string label;     // the price text as written, or "Unlocked"
  };

  platform::Ref<platform::GameObject> storeNavBarLayout;
  platform::Ref<platform::GameObject> storeItemLayout;
  // A tab: child 0 the highlight, 1 the picture, 2 the button (3, the caption, is ours).
  platform::Template NavbarItemPrefab;
  // An item button: the root has the button and background; child 0 the picture, 1 the name, 2 what it
  // gives, 3 the price group (its child 0 the price text, 1 the gem icon, 2 the coin icon).
  platform::Template buttonItemPrfab;
  std::map<int, Picture> navBarIcons;
  std::vector<platform::Ref<platform::GameObject>> menuItemList;
  std::vector<platform::Ref<platform::Transform>> navBarList;
  glm::vec4 itemSelected{1.0f};
  glm::vec4 itemUnselected{1.0f};
  platform::Ref<platform::Transform> itemButtonParentHUD;
  platform::Ref<platform::Animator> foodInsideBagAnim;
  int downloadedIconIndex = 0;
  // The store's own ring while a tab's pictures come in.
  platform::Ref<platform::GameObject> listLoading;

  static constexpr const char* kBagTrigger = "InsideBag";

  void Bind(CloudStoreDatabase& gameDatabase);
  void AddStoreNavbarMenu(int showNavBarIndex);
  void LoadStoreItems(const std::string& assetName);
  void AddItems(const std::string& assetName, const std::vector<ItemAssetInfo*>& items,
                platform::Transform* itemButtonParent);
  void UpdateStoreText(platform::Text& text, platform::GameObject* turnOff);
  void AddSpriteToNavBarIcons(int index, Picture sprite);
  void AddSpriteToItemIcons(ItemAssetInfo& item, Picture sprite);
  void ClearStoreUIItems();
  void SelectMenuItem(int index);
  void SelectNavBarItem(int index);
  void PutInCart(const std::string& assetType, const std::string& foodID, Picture icon, const std::string& imageURL,
                 int xp, float progressFillAmount);
  void ShowListLoading(bool shown);
  // The close button: the store goes away and the home is as it was.
  void OnClickClose();

  // The category listed last, and its buttons as shown, in order; empty before the first list.
  const std::string& shownCategory() const { return shownCategory_; }
  std::vector<ShownItem> ShownItems() const;

  // The player's word for a category: the tab caption.
  static std::string Caption(const std::string& assetName);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Purchase {
    ItemAssetInfo item;
    std::string category;
    bool bucks = false;
    platform::Ref<platform::Text> priceText;
    platform::Ref<platform::GameObject> icon;
    platform::Ref<platform::Button> button;
    platform::EventToken action;
  };

  void AddItemButton(const std::string& assetName, ItemAssetInfo& item, platform::Transform& parent);
  void Buy(Purchase& purchase);
  void BuyInTutorial(Purchase& purchase, const TutorialController& tutorial);
  static void TellNotEnough(bool bucks);

  platform::Ref<CloudStoreDatabase> cloudStoreDatabase;
  platform::Ref<platform::Image> foodIcon;
  std::string shownCategory_;
};
