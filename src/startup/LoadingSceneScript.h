#pragma once
// The loading scene's controller: checks AR support once per install, starts
// the cloud services, works out who the player is and goes on to the home
// for a known player or to the puppy selection for a new one.

#include "platform/cloud/CloudError.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/storage/AtomicFile.h"

#include <atomic>
#include <memory>
#include <string>

class LoadingSceneScript : public platform::Component {
 public:
  platform::Ref<platform::GameObject> LoadingObject;

  void InitializeCloud();
  void StartNextStep();
  void DecideSceneToSwitch();
  void SetValues(const std::string& uuid, const std::string& email);
  std::string GetUserBodyString(const std::string& Id, const std::string& email);
  void showNotification(const std::string& title, const std::string& message);
  static std::string GetErrorMessage(const platform::CloudError* exception, const std::string& fallback);
  static void AnalyticsEvent_OpenApp();
  static void LogAREvent(int value);
  // Whether the flow is waiting on something the player should see it wait for: the scene change's wait of
  // a second or more. Checks that are still running do not count; they usually end within a frame.
  bool showsItsWait() const { return waitingSeconds_ > 0; }

 protected:
  void Start() override;

 private:
  platform::Sequence CheckSupport();
  platform::Sequence TrySignIn();
  platform::Sequence DownloadCloudUserData(std::string id, std::string email);
  platform::Sequence PostRequestAddUserToDataBase(std::string bodyJsonString, std::string id);
  platform::Sequence ChangeScene(std::string sceneName);
  void AskAboutPreviousData(const std::string& id, const std::string& email, const std::string& previous);
  // A new player's record to the player file, then to the cloud; a file that
  // cannot be written stops there, told, so the retry starts again.
  void CreateNewRecord(const std::string& id, const std::string& email);
  void TellFirstSaveFailed(const std::string& reason);

  // How GetUserBodyString's write of the new record went.
  platform::AtomicFile::WriteResult newRecordWritten;

  // Raised by the cloud check's completion on a worker thread; shared so that
  // a completion arriving after the scene has gone writes into live memory.
  int waitingSeconds_ = 0;

  std::shared_ptr<std::atomic<bool>> isCloudLoaded = std::make_shared<std::atomic<bool>>(false);
};
