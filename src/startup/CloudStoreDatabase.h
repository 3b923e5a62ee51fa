#pragma once
// The store catalog of the home: read once when the home starts, from the
// catalog host when one is set (falling back to the packed copy) or from the
// packed copy, with every category's tab picture. It answers lookups of
// categories and items by name, fills the store screen's list for a tab with
// each item's picture, and opens the store on a category once it is ready.

#include "data/AssetInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Transform.h"

#include <memory>
#include <string>
#include <vector>

class PetUIController;

namespace platform {
struct Picture;
}

class CloudStoreDatabase : public platform::Component {
 public:
  using Picture = std::shared_ptr<const platform::Picture>;

  inline static const std::string DB_FILENAME = "Woofden_StoreDB.json";
  // The catalog host's address of the catalog; empty when no host is set.
  const std::string URL;
  inline static const std::string DB_FILENAMEAWS = "Woofden_StoreDBAWS.json";
  // Position in the list is the category's tab index.
  std::vector<AssetInfo> assetInfoList;
  Picture LoadedImage;
  platform::Ref<PetUIController> petUIController;
  bool canLoadStore = false;

  CloudStoreDatabase();

  // The category's own item list (not a copy); nullptr for an index that is none.
  std::vector<ItemAssetInfo>* LoadHUDItems(int navBarIndex);
  // The first category of that name; -1 when there is none.
  int GetNavbarIndex(const std::string& assetName) const;
  std::string GetItemImageURl(const std::string& type, const std::string& itemName) const;
  ItemAssetInfo* GetItemAssetInfo(const std::string& type, const std::string& itemName);

  // Fills the store screen's list for a tab; a new listing replaces one still waiting for its pictures.
  void StartLoadItems(int navBarIndex, platform::Transform* itemButtonParent);
  platform::Sequence LoadItems(int navBarIndex, platform::Ref<platform::Transform> itemButtonParent);
  // One picture for the store screen: a tab's ("Navbar") or an item's ("Item").
  void FetchImage(const std::string& type, int index, ItemAssetInfo* item, const std::string& fileName);

  void ShowStore(const std::string& assetName);
  // The same, refused while the tutorial runs.
  void ShowStoreFromInventory(const std::string& assetName);
  platform::Sequence OpenStore(std::string assetName);

  // The catalog came from the host, so its picture addresses are fetched from there.
  bool catalogFromHost() const { return fromHost_; }
  // No catalog could be read at all: the store cannot open in this scene.
  bool catalogMissing() const { return missing_; }

 protected:
  void Start() override;

 private:
  platform::Sequence GetStoreDatabaseOffline(std::string FileName);
  platform::Sequence GetStoreDatabaseOnline();
  // Fills the catalog from `text` and asks for every tab picture; how many categories it has, or -1 when unreadable.
  int ReadCatalog(const std::string& text, const std::string& source);
  platform::Sequence WaitForTabPictures(int categories);
  std::size_t DeliveredTabPictures() const;
  void TellStoreIsMissing() const;

  platform::SequenceHandle listing_;
  std::vector<platform::SequenceHandle> itemFetches_;
  bool fromHost_ = false;
  bool missing_ = false;
};
