/*
 * Waits for the player record to load, or for its database to go away, then has UserAssets redraw
 * its texts; without a database nothing runs.
 */
#include "startup/UserStats.h"

#include "home/UserAssets.h"
#include "startup/CloudUserDatabase.h"

void UserStats::Start() {
  if (CloudUserDatabase::instance) StartSequence(UpdateAfterLoad());
}

platform::Sequence UserStats::UpdateAfterLoad() {
  co_await platform::Until{[] {
    const CloudUserDatabase* database = CloudUserDatabase::instance.get();
    return database == nullptr || database->userDBLoaded;
  }};
  if (auto* assets = platform::Object::FindObjectOfType<UserAssets>()) assets->UpdateUserAssetTexts();
}
