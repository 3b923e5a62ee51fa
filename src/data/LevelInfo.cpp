/*
 * Copies the four members of one level's JSON object into a LevelInfo, as whole numbers.
 */
#include "data/LevelInfo.h"

LevelInfo LevelInfo::FromJson(const platform::JsonNode& json) {
  LevelInfo level;
  level.levelId = json["levelId"].AsInt();
  level.experience = json["experience"].AsInt();
  level.rewardCoins = json["rewardCoins"].AsInt();
  level.rewardBucks = json["rewardBucks"].AsInt();
  return level;
}
