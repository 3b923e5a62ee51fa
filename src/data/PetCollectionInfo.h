#pragma once
// One puppy of the puppy catalog. Prices are floats here, unlike store items.

#include "platform/json/JsonNode.h"

#include <string>

class PetCollectionInfo {
 public:
  std::string assetName;
  std::string imageURL;
  float priceCoin = 0;
  float priceBucks = 0;
  int xp = 0;

  static PetCollectionInfo FromJson(const platform::JsonNode& json);
};
