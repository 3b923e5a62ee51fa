/*
 * Runs the store: category tabs, item buttons, and the purchase with what follows it.
 * AddStoreNavbarMenu makes the tabs, and a click on one selects it and asks the bound catalog to
 * load that category. AddItems turns a list of items into buttons, and AddItemButton attaches a
 * purchase to those that can be sold. Buy then checks the tutorial and the balance, takes the
 * payment, delivers through PutInCart and saves. Without a bound catalog the tabs show numbers and
 * no items are requested. navBarList and menuItemList keep the order of creation, which the two
 * Select methods use as their index.
 */
#include "home/PetUIController.h"

#include "data/PrefStrings.h"
#include "data/UserInfo.h"
#include "home/GameController.h"
#include "home/UserAssets.h"
#include "platform/core/Log.h"
#include "puppy/ObjectThrow.h"
#include "startup/CloudStoreDatabase.h"
#include "startup/CloudUserDatabase.h"
#include "startup/LoadingScreen.h"
#include "shell/NotificationAlertController.h"
#include "tutorial/TutorialController.h"

#include <algorithm>

namespace {

// The price group's children and the item button's, as the template lays them out.
constexpr int kPictureChild = 0;
constexpr int kNameChild = 1;
constexpr int kGivesChild = 2;
constexpr int kPriceGroupChild = 3;
constexpr int kPriceTextChild = 0;
constexpr int kGemIconChild = 1;
constexpr int kCoinIconChild = 2;
constexpr int kTabHighlightChild = 0;
constexpr int kTabPictureChild = 1;
constexpr int kTabButtonChild = 2;
constexpr int kTabCaptionChild = 3;

constexpr const char* kUnlocked = "Unlocked";

// A missing child is passed on as nullptr, so callers can skip a part that a template lacks.
platform::GameObject* Child(platform::Transform& parent, int index) {
  platform::Transform* child = parent.GetChild(index);
  return child != nullptr ? &child->gameObject() : nullptr;
}

template <class T>
T* ChildComponent(platform::Transform& parent, int index) {
  platform::GameObject* child = Child(parent, index);
  return child != nullptr ? child->GetComponent<T>() : nullptr;
}

void CloseAlert() {
  if (auto* alerts = NotificationAlertController::instance.get()) alerts->CloseButton();
}

bool Owned(const ItemAssetInfo& item) {
  // Without player data nothing counts as owned, and Buy refuses to sell in that state as well.
  if (!UserInfo::instance) return false;
  const std::vector<std::string>& owned = UserInfo::Instance().unlockedAssetIDs;
  return std::find(owned.begin(), owned.end(), item.itemName) != owned.end();
}

// What the item gives, in a few words under its name.
std::string Gives(const ItemAssetInfo& item) {
  // An xp of 15 gives "+15 XP"; zero or less leaves the line empty instead of showing "+0 XP".
  if (item.xp <= 0) return {};
  return "+" + std::to_string(item.xp) + " XP";
}

void Save() {
  if (auto* database = CloudUserDatabase::instance.get()) database->UploadUserStatToCloudDB(false);
}

}  // namespace

std::string PetUIController::Caption(const std::string& assetName) {
  if (assetName == PrefStrings::SleepID) return "Beds";
  if (assetName == PrefStrings::BathID) return "Bathtubs";
  if (assetName == PrefStrings::PlayID) return "Toys";
  // Any other category is shown under its own name, unchanged.
  return assetName;
}

void PetUIController::Start() {
  // PutInCart changes this image later, so that the bag shows the item just bought.
  if (platform::Animator* bag = foodInsideBagAnim.get()) foodIcon = bag->GetComponent<platform::Image>();
}

namespace {

// A toy is never thrown from under the store: the playground's thrower rests while it is open.
void SetThrowerEnabledInPlay(bool enabled) {
  const GameController* home = GameController::instance.get();
  // Outside the play activity the thrower is left as it is, so closing the store there does not
  // switch it on.
  if (home == nullptr || home->currentlyActiveActivity != PrefStrings::PlayID) return;
  if (ObjectThrow* thrower = home->objectThrow.get()) thrower->SetEnabled(enabled);
}

}  // namespace

void PetUIController::OnEnable() { SetThrowerEnabledInPlay(false); }

void PetUIController::OnDisable() { SetThrowerEnabledInPlay(true); }

void PetUIController::Bind(CloudStoreDatabase& gameDatabase) { cloudStoreDatabase = gameDatabase; }

void PetUIController::AddStoreNavbarMenu(int showNavBarIndex) {
  CloudStoreDatabase* database = cloudStoreDatabase.get();
  platform::GameObject* layout = storeNavBarLayout.get();
  // Tabs are made only while the layout is empty, so opening the store again keeps the existing
  // ones instead of adding a second set.
  if (layout != nullptr && layout->transform().childCount() == 0) {
    for (int k = 0; k < static_cast<int>(navBarIcons.size()); ++k) {
      platform::GameObject* tab = Instantiate(NavbarItemPrefab, &layout->transform());
      if (tab == nullptr) break;
      platform::Transform& t = tab->transform();
      if (auto* picture = ChildComponent<platform::Image>(t, kTabPictureChild)) picture->SetSprite(navBarIcons[k]);
      // Icon and catalog entry are matched by place. An icon without an entry gets its zero-based
      // number as the name, such as "4" for the fifth.
      const std::string name =
          database != nullptr && k < static_cast<int>(database->assetInfoList.size())
              ? database->assetInfoList[static_cast<std::size_t>(k)].assetName
              : std::to_string(k);
      if (auto* caption = ChildComponent<platform::Text>(t, kTabCaptionChild)) caption->SetText(Caption(name));
      // Added even if the tab turns out to have no button, so that place k in navBarList stays tab
      // k for SelectNavBarItem.
      navBarList.emplace_back(t);
      auto* button = ChildComponent<platform::Button>(t, kTabButtonChild);
      if (button == nullptr) continue;
      button->gameObject().SetName("Tab " + name);
      // The handler keeps this reference and asks it for the store at each click, so a click does
      // nothing once the reference gives nullptr.
      platform::Ref<PetUIController> self(this);
      button->onClick.Subscribe([self, k] {
        PetUIController* store = self.get();
        if (store == nullptr) return;
        store->SelectNavBarItem(k);
        if (CloudStoreDatabase* catalog = store->cloudStoreDatabase.get()) catalog->StartLoadItems(k, nullptr);
        if (TutorialController* tutorial = TutorialController::instance.get()) tutorial->MoveToNextSessionIfOnTutorial({});
      });
    }
  }
  LoadingScreen::Show(false);
  if (database != nullptr) database->StartLoadItems(showNavBarIndex, nullptr);
}

void PetUIController::LoadStoreItems(const std::string& assetName) {
  CloudStoreDatabase* database = cloudStoreDatabase.get();
  if (database == nullptr) return;
  database->StartLoadItems(database->GetNavbarIndex(assetName), itemButtonParentHUD.get());
}

void PetUIController::AddItems(const std::string& assetName, const std::vector<ItemAssetInfo*>& items,
                               platform::Transform* itemButtonParent) {
  platform::Transform* parent = itemButtonParent;
  // No parent given means the store's own list.
  if (parent == nullptr) {
    platform::GameObject* layout = storeItemLayout.get();
    if (layout == nullptr) return;
    parent = &layout->transform();
  }
  // A copy is sorted, so the caller's order stays as it is. Gem price decides first and coin price
  // second: items at 50 coins, 200 coins and 3 gems come out in that order, since the first two
  // have a gem price of 0. Items with equal prices keep the order they came in.
  std::vector<ItemAssetInfo*> sorted = items;
  std::stable_sort(sorted.begin(), sorted.end(), [](const ItemAssetInfo* a, const ItemAssetInfo* b) {
    if (a->priceBucks != b->priceBucks) return a->priceBucks < b->priceBucks;
    return a->priceCoin < b->priceCoin;
  });
  // A list built under another parent, such as the HUD's, does not change which category the store
  // counts as showing.
  if (storeItemLayout && parent == &storeItemLayout->transform()) shownCategory_ = assetName;
  for (ItemAssetInfo* item : sorted)
    if (item != nullptr) AddItemButton(assetName, *item, *parent);
  LoadingScreen::Show(false);
  ShowListLoading(false);
}

void PetUIController::AddItemButton(const std::string& assetName, ItemAssetInfo& item, platform::Transform& parent) {
  platform::GameObject* button = Instantiate(buttonItemPrfab, &parent);
  if (button == nullptr) return;
  button->SetName("Buy " + item.itemName);
  platform::Transform& t = button->transform();
  if (auto* picture = ChildComponent<platform::Image>(t, kPictureChild)) picture->SetSprite(item.icon);
  if (auto* name = ChildComponent<platform::Text>(t, kNameChild)) name->SetText(item.itemName);
  if (auto* gives = ChildComponent<platform::Text>(t, kGivesChild)) gives->SetText(Gives(item));
  // Listed before the price is looked at, so that an owned or free item has its place for
  // SelectMenuItem too.
  menuItemList.emplace_back(button);
  platform::GameObject* group = Child(t, kPriceGroupChild);
  if (group == nullptr) return;
  auto* price = ChildComponent<platform::Text>(group->transform(), kPriceTextChild);
  platform::GameObject* gem = Child(group->transform(), kGemIconChild);
  platform::GameObject* coin = Child(group->transform(), kCoinIconChild);
  if (price == nullptr) return;
  // An item counts as free only when both prices are below 1. A free item, or an owned one that is
  // not consumable, gets the unlocked label and no click handler. An owned consumable goes on to
  // be sold again.
  const bool free = item.priceBucks < 1 && item.priceCoin < 1;
  if ((Owned(item) && !item.consumable) || free) {
    UpdateStoreText(*price, nullptr);
    return;
  }
  // Each button sells in one currency, and bucks win: an item with 5 bucks and 200 coins set asks
  // for 5 bucks, and its coin price is ignored.
  const bool bucks = item.priceBucks >= 1;
  platform::GameObject* icon = bucks ? gem : coin;
  if (icon != nullptr) icon->SetActive(true);
  price->SetText(std::to_string(bucks ? item.priceBucks : item.priceCoin));
  auto* clickable = button->GetComponent<platform::Button>();
  if (clickable == nullptr) return;
  // Shared with the click handler, which needs it long after this method ends. It also has to
  // carry the handler's own subscription, and that exists only once Subscribe has returned, so
  // `action` is filled in afterwards.
  auto purchase = std::make_shared<Purchase>(Purchase{.item = item, .category = assetName, .bucks = bucks,
                                                      .priceText = price, .icon = icon, .button = clickable, .action = {}});
  platform::Ref<PetUIController> self(this);
  purchase->action = clickable->onClick.Subscribe([self, purchase] {
    if (PetUIController* store = self.get()) store->Buy(*purchase);
  });
}

void PetUIController::Buy(Purchase& purchase) {
  if (!UserInfo::instance) return;
  const ItemAssetInfo& item = purchase.item;
  // Price and balance are read in the same currency, the one chosen when the button was made.
  const int price = purchase.bucks ? item.priceBucks : item.priceCoin;
  const int balance = purchase.bucks ? UserInfo::Instance().bucks : UserInfo::Instance().coins;
  // This comes before the balance check, so a player without coins can still get the tutorial's
  // food.
  if (TutorialController* tutorial = TutorialController::instance.get(); tutorial != nullptr && tutorial->isOnTutorial) {
    BuyInTutorial(purchase, *tutorial);
    return;
  }
  // An exact balance is enough: 50 coins buy an item priced at 50.
  if (balance < price) {
    TellNotEnough(purchase.bucks);
    return;
  }
  // A consumable is only charged for, and its button keeps selling. Anything else is bought by
  // name as well as price, and its button first changes to the unlocked label, with the currency
  // icon turned off.
  if (item.consumable) {
    purchase.bucks ? UserAssets::DeductBucks(price) : UserAssets::DeductCoins(price);
  } else {
    if (platform::Text* text = purchase.priceText.get()) UpdateStoreText(*text, purchase.icon.get());
    // Bought for good: the button has nothing more to sell.
    if (platform::Button* button = purchase.button.get()) button->onClick.Unsubscribe(purchase.action);
    purchase.bucks ? UserAssets::BuyFromBucks(item.itemName, price) : UserAssets::BuyFromCoins(item.itemName, price);
  }
  PutInCart(purchase.category, item.itemName, item.icon, item.imageURL, item.xp, item.progressFillAmount);
  // What was paid for reaches the player file at once, not at the next save that happens to come.
  Save();
}

// The tutorial asks for one food and gives it: free, with no word of payment.
// Anything else waits for the end of the tutorial, and the player is told so
// instead of seeing an item marked as theirs that would not stay theirs.
void PetUIController::BuyInTutorial(Purchase& purchase, const TutorialController& tutorial) {
  const ItemAssetInfo& item = purchase.item;
  if (!item.consumable) {
    UserAssets::ShowTutorialRefusal();
    return;
  }
  // PutInCart fills itemIDBought when it delivers an EatID item during the tutorial, so a second
  // try ends here with a message.
  if (!tutorial.itemIDBought.empty()) {
    if (NotificationAlertController* alerts = NotificationAlertController::instance.get())
      alerts->AddNotificationAlert("Tutorial Mode", "Your free food is waiting. The rest of the shop opens after the tutorial.",
                                   [] { CloseAlert(); }, false);
    return;
  }
  PutInCart(purchase.category, item.itemName, item.icon, item.imageURL, item.xp, item.progressFillAmount);
  Save();
}

void PetUIController::TellNotEnough(bool bucks) {
  NotificationAlertController* alerts = NotificationAlertController::instance.get();
  if (alerts == nullptr) return;
  const std::string title = bucks ? "Not Enough Gems" : "Not Enough Coin";
  const std::string body = bucks ? "You need more gems for this. Do you want to get more gems?"
                                 : "You need more coins for this. Do you want to get more coins?";
  alerts->AddNotificationAlert(
      title, body,
      [] {
        // Accepting closes the alert and then opens the currency panel; declining only closes the
        // alert.
        CloseAlert();
        if (GameController* home = GameController::instance.get()) home->OnClickShowCurrencyPanel();
      },
      [] { CloseAlert(); }, false);
}

// Serves two cases: a fresh button, where no currency icon has been turned on and `turnOff` is
// nullptr, and a finished purchase, where `turnOff` is the icon beside the old price.
void PetUIController::UpdateStoreText(platform::Text& text, platform::GameObject* turnOff) {
  if (turnOff != nullptr) turnOff->SetActive(false);
  text.SetText(kUnlocked);
  text.SetAutoSize(true);
  // The upper bound is held at 18 or more so that it cannot fall below the lower one: a font of 30
  // gives 18 to 30, and a font of 14 gives 18 to 18.
  text.SetAutoSizeRange(18, std::max(18.0f, text.fontSize()));
  text.SetAlignment(platform::Alignment::MiddleCenter);
  const glm::vec4 margins = text.margins();
  // Negative side margins let the text run 42 units past its box on the left and right, which
  // gives a word room where a short number stood. Top and bottom keep their values.
  text.SetMargins({-42, margins.y, -42, margins.w});
  text.transform().SetLocalPosition(glm::vec3(0.0f));
}

void PetUIController::AddSpriteToNavBarIcons(int index, Picture sprite) { navBarIcons[index] = std::move(sprite); }

void PetUIController::AddSpriteToItemIcons(ItemAssetInfo& item, Picture sprite) {
  item.icon = std::move(sprite);
  // Counts calls, not distinct items, so a second picture for the same item is counted again.
  ++downloadedIconIndex;
}

void PetUIController::ClearStoreUIItems() {
  // The references are dropped first, so SelectMenuItem and ShownItems no longer go through
  // buttons that are about to be destroyed.
  menuItemList.clear();
  platform::GameObject* layout = storeItemLayout.get();
  if (layout == nullptr) return;
  for (int k = 0; k < layout->transform().childCount(); ++k) {
    platform::Transform* child = layout->transform().GetChild(k);
    if (child == nullptr) break;
    Destroy(child->gameObject());
  }
}

// An index that matches no button, such as -1, gives them all the unselected colour.
void PetUIController::SelectMenuItem(int index) {
  for (std::size_t k = 0; k < menuItemList.size(); ++k) {
    platform::GameObject* button = menuItemList[k].get();
    if (button == nullptr) continue;
    if (auto* background = button->GetComponent<platform::Image>())
      background->SetColor(static_cast<int>(k) == index ? itemSelected : itemUnselected);
  }
}

void PetUIController::SelectNavBarItem(int index) {
  // Each tab's highlight is set on every call, so the previous tab goes dark without anyone
  // remembering which it was.
  for (std::size_t k = 0; k < navBarList.size(); ++k) {
    platform::Transform* tab = navBarList[k].get();
    if (tab == nullptr) continue;
    if (platform::GameObject* highlight = Child(*tab, kTabHighlightChild))
      highlight->SetActive(static_cast<int>(k) == index);
  }
}

void PetUIController::PutInCart(const std::string& assetType, const std::string& foodID, Picture icon,
                                const std::string& imageURL, int xp, float progressFillAmount) {
  TutorialController* tutorial = TutorialController::instance.get();
  // The tutorial moves on first, so the isOnTutorial test below sees its state after this step.
  if (tutorial != nullptr) tutorial->MoveToNextSessionIfOnTutorial({});
  GameController* home = GameController::instance.get();
  // Only food goes into the home's inventory. Items of other categories are shown in the home
  // instead, and not while the tutorial is on.
  if (assetType == PrefStrings::EatID) {
    if (tutorial != nullptr && tutorial->isOnTutorial) tutorial->itemIDBought = foodID;
    // `icon` is passed without a move because the bag picture below still needs it.
    if (home != nullptr) home->AddFoodItem(foodID, xp, progressFillAmount, icon, imageURL);
  } else if (!TutorialController::IsTutorialOn() && home != nullptr) {
    home->ShowPermanentItems(assetType, true);
  }
  if (platform::Image* shown = foodIcon.get()) shown->SetSprite(icon);
  if (platform::Animator* bag = foodInsideBagAnim.get()) bag->SetTrigger(kBagTrigger);
}

void PetUIController::ShowListLoading(bool shown) {
  if (platform::GameObject* ring = listLoading.get()) ring->SetActive(shown);
}

// The store is switched off, not destroyed, so its tabs are still in place when it is opened
// again.
void PetUIController::OnClickClose() { gameObject().SetActive(false); }

std::vector<PetUIController::ShownItem> PetUIController::ShownItems() const {
  std::vector<ShownItem> shown;
  for (const platform::Ref<platform::GameObject>& ref : menuItemList) {
    platform::GameObject* button = ref.get();
    // A button waiting to be destroyed can still be reached through its reference, so its flag is
    // checked as well as the pointer.
    if (button == nullptr || button->destroyPending()) continue;
    ShownItem entry;
    if (auto* name = ChildComponent<platform::Text>(button->transform(), kNameChild)) entry.name = name->text();
    platform::GameObject* group = Child(button->transform(), kPriceGroupChild);
    if (group != nullptr) {
      if (auto* price = ChildComponent<platform::Text>(group->transform(), kPriceTextChild)) entry.label = price->text();
      const platform::GameObject* gem = Child(group->transform(), kGemIconChild);
      const platform::GameObject* coin = Child(group->transform(), kCoinIconChild);
      // The currency is told by the icon that is on. UpdateStoreText turns that icon off after a
      // purchase, so an item bought for good is reported without a currency.
      if (gem != nullptr && gem->activeSelf()) entry.currency = "bucks";
      if (coin != nullptr && coin->activeSelf()) entry.currency = "coins";
    }
    // Without a currency the label is the unlocked word and not a number, so it is not parsed and
    // the price keeps its default.
    if (!entry.currency.empty()) entry.price = std::atoi(entry.label.c_str());
    shown.push_back(std::move(entry));
  }
  return shown;
}
