/*
 * Copies one puppy's JSON object into a PetCollectionInfo, reading both prices as floats and xp as
 * an int.
 */
#include "data/PetCollectionInfo.h"

PetCollectionInfo PetCollectionInfo::FromJson(const platform::JsonNode& json) {
  PetCollectionInfo puppy;
  puppy.assetName = json["assetName"].AsString();
  puppy.imageURL = json["imageURL"].AsString();
  puppy.priceCoin = json["priceCoin"].AsFloat();
  puppy.priceBucks = json["priceBucks"].AsFloat();
  puppy.xp = json["xp"].AsInt();
  return puppy;
}
