/*
 * Makes a new activity entry stamped with the current time, and turns an entry into a JSON object
 * under the same member names that the player record's loader reads.
 */
#include "data/ActivityProgress.h"

#include "platform/core/DateText.h"
#include "platform/core/WallClock.h"

ActivityProgress::ActivityProgress(std::string activityId)
    : id(std::move(activityId)), lastTimeActivityDone(platform::DateText::Format(platform::WallClock::Now())) {}

platform::JsonWriter ActivityProgress::ToJson() const {
  platform::JsonWriter json = platform::JsonWriter::object();
  json["id"] = id;
  json["lastProgressFillAmount"] = platform::JsonFloat(lastProgressFillAmount);
  json["lastTimeActivityDone"] = lastTimeActivityDone;
  json["lastTimeRewarded"] = lastTimeRewarded;
  return json;
}
