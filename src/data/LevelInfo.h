#pragma once
// One level of the level catalog; the element at position i is level i + 1.

#include "platform/json/JsonNode.h"

class LevelInfo {
 public:
  int levelId = 0;
  int experience = 0;  // total experience needed to be at this level
  int rewardCoins = 0;
  int rewardBucks = 0;

  static LevelInfo FromJson(const platform::JsonNode& json);
};
