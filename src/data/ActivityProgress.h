#pragma once
// One care activity's saved state: how full its bar was and when it was last
// filled and rewarded.

#include "platform/json/JsonWriter.h"

#include <string>

class ActivityProgress {
 public:
  ActivityProgress() = default;
  // A new entry for `activityId`: empty bar, done now, never rewarded.
  explicit ActivityProgress(std::string activityId);

  std::string id;
  float lastProgressFillAmount = 0;
  std::string lastTimeActivityDone;
  std::string lastTimeRewarded;

  platform::JsonWriter ToJson() const;
};
