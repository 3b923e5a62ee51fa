#pragma once
// Loads the player record when a scene starts and saves it after every
// significant change: to the player file, and (unless the player is a guest)
// whole to the player's node of the cloud database. Also the one entry for
// logging analytics events.

#include "data/UserInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "startup/AnalyticsEventNames.h"

#include <memory>
#include <string>

class CloudUserDatabase : public platform::Component {
 public:
  std::shared_ptr<UserInfo> infoCheck = std::make_shared<UserInfo>();
  inline static platform::Ref<CloudUserDatabase> instance;
  bool getDataFromOnline = false;
  bool userDBLoaded = false;

  std::string GetUserBodyString() const;
  void UploadUserStatToCloudDB(bool OnStartLoad = false);
  void LogEvent(const std::string& eventName);
  void LogEvent(const std::string& activityId, ActivityEventType type);

 protected:
  void Awake() override;
  void Start() override;

 private:
  platform::Sequence GetUserDatabaseOffline();
  // A missing player file for a player we know: the backup, then their cloud
  // node, and only then the packed default with their own id in it. A cloud
  // that cannot be read is asked again, so the default never replaces a record.
  platform::Sequence RestorePlayerFile();
  platform::Sequence PostRequestUpdateUserStats();
};
