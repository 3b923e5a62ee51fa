/*
 * Turns parsed catalog JSON into categories and their items, member by member; the category reader
 * hands each element of its list to the item reader.
 */
#include "data/AssetInfo.h"

ItemAssetInfo ItemAssetInfo::FromJson(const platform::JsonNode& json) {
  ItemAssetInfo item;
  item.itemName = json["itemName"].AsString();
  item.imageURL = json["imageURL"].AsString();
  item.priceCoin = json["priceCoin"].AsInt();
  item.priceBucks = json["priceBucks"].AsInt();
  item.levelRequired = json["levelRequired"].AsInt();
  item.xp = json["xp"].AsInt();
  item.progressFillAmount = json["progressFillAmount"].AsFloat();
  item.consumable = json["consumable"].AsBool();
  item.type = json["type"].AsString();
  return item;
}

AssetInfo AssetInfo::FromJson(const platform::JsonNode& json) {
  AssetInfo category;
  category.assetName = json["assetName"].AsString();
  category.imageURL = json["imageURL"].AsString();
  for (const auto& element : json["items"].Elements()) {
    // A null element adds no item, so [a, null, b] gives two items and b moves up to index 1.
    if (element.IsNull()) continue;
    category.items.push_back(ItemAssetInfo::FromJson(element));
  }
  return category;
}
