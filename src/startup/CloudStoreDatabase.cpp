/*
 * Loads the store catalog, from the host when allowed and otherwise from the packed copy, and
 * feeds the store screen its tabs, items and pictures. Start picks the source; both paths go
 * through ReadCatalog, wait for the tab pictures and then set canLoadStore, while a packed copy
 * that can't be read sets missing_ instead. OpenStore waits for either flag before it shows a tab.
 * StartLoadItems fills one tab, cancelling the listing before it. Item pointers given out here
 * point into assetInfoList and hold only until the catalog is read again.
 */
#include "startup/CloudStoreDatabase.h"

#include "data/JSONSerializer.h"
#include "data/PrefStrings.h"
#include "home/GameController.h"
#include "home/ItemPictures.h"
#include "home/PetUIController.h"
#include "platform/core/Log.h"
#include "platform/json/JsonNode.h"
#include "platform/web/Web.h"
#include "shell/NotificationAlertController.h"
#include "startup/LoadingScreen.h"
#include "tutorial/TutorialController.h"

#include <optional>

namespace {

// Gives the first match when a name occurs twice, or null when there is none.
AssetInfo* CategoryNamed(std::vector<AssetInfo>& categories, const std::string& name) {
  for (AssetInfo& category : categories)
    if (category.assetName == name) return &category;
  return nullptr;
}

ItemAssetInfo* ItemNamed(AssetInfo* category, const std::string& name) {
  // Accepting null lets the result of CategoryNamed be passed straight in, so an unknown category
  // simply finds no item.
  if (category == nullptr) return nullptr;
  for (ItemAssetInfo& item : category->items)
    if (item.itemName == name) return &item;
  return nullptr;
}

}  // namespace

// With no base address the URL stays empty instead of becoming a bare file name, and Start relies
// on that to choose the packed catalog.
CloudStoreDatabase::CloudStoreDatabase()
    : URL(PrefStrings::KestrelDBURL.empty() ? std::string() : PrefStrings::KestrelDBURL + DB_FILENAME) {}

void CloudStoreDatabase::Start() {
  if (!petUIController) petUIController = FindObjectOfType<PetUIController>();
  if (PetUIController* store = petUIController.get()) {
    store->Bind(*this);
    // WaitForTabPictures counts the entries of this list, so icons left in it would end the wait
    // too early.
    store->navBarIcons.clear();
  } else {
    platform::log::Warning("CloudStoreDatabase: the home has no store screen; the catalog loads for the item panels only.");
  }
  const GameController* home = GameController::instance.get();
  const bool online = home != nullptr && home->getDataFromOnline && !URL.empty();
  StartSequence(online ? GetStoreDatabaseOnline() : GetStoreDatabaseOffline(DB_FILENAMEAWS));
}

// Returns the number of categories, or -1 when the text can't be used. The current list is
// replaced only after both checks pass, so a bad catalog leaves it untouched.
int CloudStoreDatabase::ReadCatalog(const std::string& text, const std::string& source) {
  std::string error;
  const std::optional<platform::JsonNode> catalog = platform::JsonNode::TryParse(text, &error);
  if (!catalog) {
    platform::log::Error("CloudStoreDatabase: the store catalog from " + source + " is not JSON (" + error + ").");
    return -1;
  }
  const std::vector<platform::JsonNode> categories = (*catalog)["store"].Elements();
  if (categories.empty()) {
    platform::log::Error("CloudStoreDatabase: the store catalog from " + source + " has no \"store\" categories.");
    return -1;
  }
  assetInfoList.clear();
  // The whole list first: a tab picture may come back at once and must find its category.
  for (const platform::JsonNode& category : categories) assetInfoList.push_back(AssetInfo::FromJson(category));
  for (std::size_t index = 0; index < assetInfoList.size(); ++index)
    FetchImage("Navbar", static_cast<int>(index), nullptr, assetInfoList[index].assetName);
  return static_cast<int>(categories.size());
}

std::size_t CloudStoreDatabase::DeliveredTabPictures() const {
  const PetUIController* store = petUIController.get();
  // Without a store screen nobody collects the icons, so the full count is reported and the wait
  // ends at once instead of never.
  return store != nullptr ? store->navBarIcons.size() : assetInfoList.size();
}

platform::Sequence CloudStoreDatabase::WaitForTabPictures(int categories) {
  const auto wanted = static_cast<std::size_t>(categories);
  co_await platform::Until{[this, wanted] { return DeliveredTabPictures() >= wanted; }};
}

// The name is taken by value because the sequence outlives the call that started it.
platform::Sequence CloudStoreDatabase::GetStoreDatabaseOffline(std::string FileName) {
  // Must come before ReadCatalog, which starts the tab pictures: FetchImage looks at this flag to
  // decide whether the catalog's web addresses are used.
  fromHost_ = false;
  const std::optional<std::string> text = JSONSerializer::LoadJsonFromResources(FileName);
  if (!text || text->empty()) {
    platform::log::Error("CloudStoreDatabase: the packed store catalog " + FileName +
                         " is missing from the resources; reinstall the game's data.");
    // Ends the wait in OpenStore, which can then tell the player instead of hanging.
    missing_ = true;
    co_return;
  }
  const int categories = ReadCatalog(*text, "the packed " + FileName);
  if (categories < 0) {
    missing_ = true;
    co_return;
  }
  co_await WaitForTabPictures(categories);
  canLoadStore = true;
}

platform::Sequence CloudStoreDatabase::GetStoreDatabaseOnline() {
  const std::shared_ptr<platform::WebRequest> request = platform::Web::Get(URL);
  const platform::WebRequest* watched = request.get();
  co_await platform::Until{[watched] { return watched->isDone(); }};
  // A host that is down must not keep the player from the shop: the packed copy is always there.
  if (!request->succeeded()) {
    platform::log::Warning("CloudStoreDatabase: the store catalog could not be fetched from " + URL + " (" +
                           request->error() + "); using the packed copy instead.");
    // The packed path sets canLoadStore or missing_ itself, so nothing is left to do here
    // afterwards.
    co_await GetStoreDatabaseOffline(DB_FILENAMEAWS);
    co_return;
  }
  LoadingScreen::Show(true);
  // Set before the catalog is read, so its tab pictures are fetched from the addresses it gives.
  // If reading fails, the packed path sets it back to false.
  fromHost_ = true;
  const int categories = ReadCatalog(request->text(), URL);
  if (categories < 0) {
    LoadingScreen::Show(false);
    platform::log::Warning("CloudStoreDatabase: using the packed store catalog instead of " + URL + ".");
    co_await GetStoreDatabaseOffline(DB_FILENAMEAWS);
    co_return;
  }
  co_await WaitForTabPictures(categories);
  canLoadStore = true;
  if (PetUIController* store = petUIController.get()) store->AddStoreNavbarMenu(0);
}

// Gets one picture and hands it to the store screen. A tab is identified by its index, an item by
// its pointer. The fileName names the packed picture and is also passed along with a web fetch.
void CloudStoreDatabase::FetchImage(const std::string& type, int index, ItemAssetInfo* item,
                                    const std::string& fileName) {
  std::string url;
  if (fromHost_ && type == "Navbar" && index >= 0 && index < static_cast<int>(assetInfoList.size()))
    url = assetInfoList[static_cast<std::size_t>(index)].imageURL;
  if (fromHost_ && type == "Item" && item != nullptr) url = item->imageURL;
  // The picture may arrive after this component is destroyed; the reference then yields null and
  // the picture is dropped.
  platform::Ref<CloudStoreDatabase> self(this);
  auto deliver = [self, type, index, item](const Picture& picture) {
    CloudStoreDatabase* database = self.get();
    if (database == nullptr) return;
    database->LoadedImage = picture;
    PetUIController* store = database->petUIController.get();
    if (store == nullptr) return;
    if (type == "Navbar") store->AddSpriteToNavBarIcons(index, picture);
    if (type == "Item" && item != nullptr) store->AddSpriteToItemIcons(*item, picture);
  };
  if (!ItemPictures::IsWebAddress(url)) {
    // A packed picture is delivered before this call returns, so callers must have their lists and
    // counters ready first.
    deliver(ItemPictures::Packed(fileName));
    return;
  }
  const platform::SequenceHandle fetch = StartSequence(ItemPictures::Fetch(url, fileName, deliver));
  // Only item fetches are remembered, because StartLoadItems cancels those; tab pictures are still
  // wanted when the item list changes.
  if (type == "Item") itemFetches_.push_back(fetch);
}

void CloudStoreDatabase::StartLoadItems(int navBarIndex, platform::Transform* itemButtonParent) {
  // Pictures still on their way belong to the list being replaced: they must not count for the new one.
  StopSequence(listing_);
  for (const platform::SequenceHandle fetch : itemFetches_) StopSequence(fetch);
  itemFetches_.clear();
  listing_ = StartSequence(LoadItems(navBarIndex, platform::Ref<platform::Transform>(itemButtonParent)));
}

// The parent is held as a reference, not a raw pointer, since it may be destroyed while the
// pictures load.
platform::Sequence CloudStoreDatabase::LoadItems(int navBarIndex, platform::Ref<platform::Transform> itemButtonParent) {
  PetUIController* store = petUIController.get();
  if (store == nullptr) co_return;
  // Done before the category is checked, so an unknown or empty tab shows no items left over from
  // the previous one.
  store->ClearStoreUIItems();
  std::vector<ItemAssetInfo*> items;
  std::vector<ItemAssetInfo>* category = LoadHUDItems(navBarIndex);
  if (category == nullptr || category->empty()) {
    // The first tab also loads the home's eating inventory, even when it has no items to list.
    if (navBarIndex == 0)
      if (GameController* home = GameController::instance.get()) home->LoadInventoryItems(PrefStrings::EatID);
    co_return;
  }
  for (ItemAssetInfo& item : *category) items.push_back(&item);
  store->ShowListLoading(true);
  co_await platform::NextFrame{};
  // The store screen can disappear during a wait, so it is looked up again after each one.
  if ((store = petUIController.get()) == nullptr) co_return;
  // Reset before the loop, because packed pictures are delivered inside FetchImage and a later
  // reset would wipe out their progress.
  store->downloadedIconIndex = 0;
  for (std::size_t i = 0; i < items.size(); ++i)
    FetchImage("Item", static_cast<int>(i), items[i], items[i]->itemName);
  const int wanted = static_cast<int>(items.size());
  // Holds the list back until every picture is in: six items wait for a count of 6. A store that
  // has gone also ends the wait.
  co_await platform::Until{[this, wanted] {
    const PetUIController* listing = petUIController.get();
    return listing == nullptr || listing->downloadedIconIndex >= wanted;
  }};
  if ((store = petUIController.get()) == nullptr) co_return;
  // The index needs no further check, since LoadHUDItems returned a category for it.
  store->AddItems(assetInfoList[static_cast<std::size_t>(navBarIndex)].assetName, items, itemButtonParent.get());
  if (navBarIndex == 0)
    if (GameController* home = GameController::instance.get()) home->LoadInventoryItems(PrefStrings::EatID);
}

// Null means there is no such tab, while a tab without items gives an empty list. With four tabs,
// 0 to 3 are accepted.
std::vector<ItemAssetInfo>* CloudStoreDatabase::LoadHUDItems(int navBarIndex) {
  if (navBarIndex < 0 || navBarIndex >= static_cast<int>(assetInfoList.size())) return nullptr;
  return &assetInfoList[static_cast<std::size_t>(navBarIndex)].items;
}

int CloudStoreDatabase::GetNavbarIndex(const std::string& assetName) const {
  for (std::size_t index = 0; index < assetInfoList.size(); ++index)
    if (assetInfoList[index].assetName == assetName) return static_cast<int>(index);
  return -1;
}

std::string CloudStoreDatabase::GetItemImageURl(const std::string& type, const std::string& itemName) const {
  // The cast only reuses the non-const lookup, which changes nothing.
  const ItemAssetInfo* item = const_cast<CloudStoreDatabase*>(this)->GetItemAssetInfo(type, itemName);
  return item != nullptr ? item->imageURL : std::string();
}

ItemAssetInfo* CloudStoreDatabase::GetItemAssetInfo(const std::string& type, const std::string& itemName) {
  return ItemNamed(CategoryNamed(assetInfoList, type), itemName);
}

void CloudStoreDatabase::ShowStore(const std::string& assetName) { StartSequence(OpenStore(assetName)); }

// Only this way in is closed during the tutorial; ShowStore opens the shop regardless.
void CloudStoreDatabase::ShowStoreFromInventory(const std::string& assetName) {
  if (TutorialController::IsTutorialOn()) {
    // A shop button that does nothing looks broken; the player is told why.
    if (NotificationAlertController* alerts = NotificationAlertController::instance.get())
      alerts->AddNotificationAlert("Tutorial Mode", "You can open the shop from here once the tutorial is done.", {},
                                   false);
    return;
  }
  StartSequence(OpenStore(assetName));
}

void CloudStoreDatabase::TellStoreIsMissing() const {
  NotificationAlertController* alerts = NotificationAlertController::instance.get();
  if (alerts == nullptr) return;
  alerts->AddNotificationAlert("Shop Unavailable", "The shop could not be loaded. Please restart the game to shop.",
                               {}, false);
}

// Safe to request at any time: the request waits for the catalog, then opens the tab, tells the
// player the shop is missing, or logs an unknown category.
platform::Sequence CloudStoreDatabase::OpenStore(std::string assetName) {
  const int navbarIndex = GetNavbarIndex(assetName);
  // Waiting for canLoadStore alone would never end when the packed catalog can't be read.
  co_await platform::Until{[this] { return canLoadStore || missing_; }};
  // The index is taken once the catalog is in: a request made while it loads still finds its tab.
  const int index = navbarIndex >= 0 ? navbarIndex : GetNavbarIndex(assetName);
  if (!canLoadStore) {
    TellStoreIsMissing();
    co_return;
  }
  PetUIController* store = petUIController.get();
  if (store == nullptr) co_return;
  // Still -1 with the catalog loaded means the name is really unknown, so the screen stays as it
  // is.
  if (index < 0) {
    platform::log::Warning("CloudStoreDatabase: the store has no category \"" + assetName + "\" to open.");
    co_return;
  }
  store->gameObject().SetActive(true);
  store->AddStoreNavbarMenu(index);
  store->SelectNavBarItem(index);
}
