#pragma once
// One category of the store catalog and its items. A category's name is also
// the id of the activity it serves; an item's name is its id everywhere.

#include "platform/json/JsonNode.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
struct Picture;
}

class ItemAssetInfo {
 public:
  std::string itemName;
  std::string imageURL;
  int priceCoin = 0;
  int priceBucks = 0;
  int levelRequired = 0;
  int xp = 0;
  float progressFillAmount = 0;
  bool consumable = false;
  std::string type;
  std::shared_ptr<const platform::Picture> icon;  // loaded at run time only

  static ItemAssetInfo FromJson(const platform::JsonNode& json);
};

class AssetInfo {
 public:
  std::string assetName;
  std::string imageURL;
  std::vector<ItemAssetInfo> items;

  static AssetInfo FromJson(const platform::JsonNode& json);
};
