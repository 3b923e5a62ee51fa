#pragma once
// Loads the player record when a scene starts and saves it after every
// significant change: to the player file, and (unless the player is a guest)
// whole to the player's node of the cloud database. Also the one entry for
// logging analytics events.
//
// The load never waits silently and never invents an empty record: a missing
// or broken player file comes back from its backup or the player's cloud
// node, the newer of the file and the cloud copy wins, and when nothing can be
// had the player is told why and asked to try again.

#include "data/UserInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/json/JsonNode.h"
#include "startup/AnalyticsEventNames.h"

#include <memory>
#include <string>

class CloudUserDatabase : public platform::Component {
 public:
  std::shared_ptr<UserInfo> infoCheck = std::make_shared<UserInfo>();
  inline static platform::Ref<CloudUserDatabase> instance;
  bool getDataFromOnline = false;
  bool userDBLoaded = false;
  // A copy of the record as this scene loaded it, before anything of the return changed it.
  std::shared_ptr<const UserInfo> recordAsLoaded;

  // Seconds of play after which a changed record is saved even if nothing
  // else saved it, so a crash costs at most that much (idle bars fill unseen).
  static constexpr double kPeriodicSaveSeconds = 30;
  // How long (real time) the first load of a run waits for the cloud copy
  // before it goes on with the player file alone.
  static constexpr double kNewerCopyWaitSeconds = 5;

  // Whether this run has already compared the player file with the player's
  // cloud node (the first start writes both, the first load reads the node).
  inline static bool cloudComparedThisRun = false;

  std::string GetUserBodyString() const;
  void UploadUserStatToCloudDB(bool OnStartLoad = false);
  void LogEvent(const std::string& eventName);
  void LogEvent(const std::string& activityId, ActivityEventType type);

  // Saves the live record when it has changed since its last save: through the
  // scene's database (file and cloud) when it has loaded, else to the file
  // alone. For the moments the game may end: focus lost, a signal, the window
  // closed. `why` goes to the log.
  static void SaveIfChanged(const std::string& why);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  enum class Source { File, Backup, Cloud, New };
  struct Candidate {
    std::string text;
    platform::JsonNode json;
    Source source = Source::File;
  };

  platform::Sequence GetUserDatabaseOffline();
  // A new player's record for the known player: the packed default with their
  // own id, or the built-in one when the packed file cannot be read.
  platform::Sequence MakeNewRecord(std::shared_ptr<Candidate> made);
  platform::Sequence StartAfresh();
  void Install(const Candidate& chosen);
  void RetryLoad();
  void AskAboutMissingRecord(const std::string& lost);
  platform::Sequence PostRequestUpdateUserStats(std::shared_ptr<const std::string> body);

  // The writer's word on the latest save, looked for only while one is on its way.
  void HearFromTheDisk();

  double secondsSinceSave = 0;
  bool saveInFlight = false;
};
