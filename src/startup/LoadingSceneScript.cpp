/*
 * Settles who the player is when the game starts and then opens the matching scene. After the AR
 * check and the cloud set-up, DecideSceneToSwitch tries the signed-in user, the stored id and
 * finally the device's id. The first two lead straight to the main scene; a device id goes through
 * DownloadCloudUserData, which either offers the record found there or has a new one written to
 * the file and then to the cloud. Failures are shown in an alert that starts the decision over, so
 * the id is stored only once the steps before it have worked.
 */
#include "startup/LoadingSceneScript.h"

#include "data/PrefStrings.h"
#include "data/UserInfo.h"
#include "platform/ads/Ads.h"
#include "platform/ar/ArSupport.h"
#include "platform/cloud/Cloud.h"
#include "platform/cloud/CloudAnalytics.h"
#include "platform/cloud/CloudAuth.h"
#include "platform/cloud/CloudDatabase.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/json/JsonWriter.h"
#include "platform/prefs/Prefs.h"
#include "shell/ExitApplication.h"
#include "shell/FadeController.h"
#include "shell/NotificationAlertController.h"
#include "startup/AnalyticsEventNames.h"
#include "data/JSONSerializer.h"
#include "data/PlayerFile.h"
#include "startup/CloudUserDatabase.h"

using platform::Prefs;

namespace {

// A fault ends the wait as well, so a failed task can't hold up the scene; callers must then test
// IsFaulted before they use a result.
template <class Task>
bool Finished(const Task& task) {
  return task.IsCompleted() || task.IsFaulted();
}

// Loading anything else into the player file would give the player an empty record.
bool HoldsRecord(const platform::NodeSnapshot& snapshot) {
  return snapshot.Exists() && JSONSerializer::IsWholeRecord(snapshot.RawJson());
}

// Takes the id as an argument because PrefStrings::UUID isn't set until the record has been
// settled.
platform::DatabaseRef PlayerNode(const std::string& id) {
  return platform::Cloud::Database().Root().Child("Users").Child(id);
}

}  // namespace

void LoadingSceneScript::Start() {
  // The loading scene opens once, when the game starts: a new run, which has not yet seen the cloud copy.
  CloudUserDatabase::cloudComparedThisRun = false;
  if (auto* loading = LoadingObject.get()) loading->SetActive(true);
  Prefs::SetString(PrefStrings::LastActivityIdOnAd, "None");
  // Only the presence of the key counts: a stored 0, meaning unsupported, skips the check just
  // like a 1.
  if (Prefs::HasKey(PrefStrings::IsARSupported)) {
    InitializeCloud();
  } else {
    StartSequence(CheckSupport());
  }
}

platform::Sequence LoadingSceneScript::CheckSupport() {
  platform::log::Info("Checking AR Support");
  platform::ArSupport::CheckAvailability();
  co_await platform::Until{[] { return !platform::ArSupport::IsChecking(); }};
  // Every state other than Unsupported is stored as 1, including one that leaves the question
  // open.
  const bool supported = platform::ArSupport::State() != platform::ArSessionState::Unsupported;
  LogAREvent(supported ? 1 : 0);
  Prefs::SetInt(PrefStrings::IsARSupported, supported ? 1 : 0);
  InitializeCloud();
}

void LoadingSceneScript::InitializeCloud() {
  // The callback gets its own share of the flag, so it can still set it after this component is
  // gone.
  std::shared_ptr<std::atomic<bool>> loaded = isCloudLoaded;
  // Runs on the cloud's worker thread: it touches only what is safe there.
  platform::Cloud::CheckAndFixDependenciesAsync([loaded](platform::DependencyStatus) {
    platform::log::Info("Initializing the cloud services");
    platform::Cloud::Analytics().SetCollectionEnabled(true);
    AnalyticsEvent_OpenApp();
    platform::Cloud::Database().SetUrl(PrefStrings::CloudAPI);
    // Released last and read with acquire in TrySignIn, so whoever sees true also sees the set-up
    // done above.
    loaded->store(true, std::memory_order_release);
  });
  StartSequence(TrySignIn());
}

platform::Sequence LoadingSceneScript::TrySignIn() {
  // Waiting here brings the work back from the cloud's worker thread to the scene's own sequence
  // before ads, alerts and scenes are touched.
  co_await platform::Until{[this] { return isCloudLoaded->load(std::memory_order_acquire); }};
  StartNextStep();
}

void LoadingSceneScript::StartNextStep() {
  platform::log::Info("Initializing add");
  platform::Ads::Provider().Initialize();
  platform::log::Info("Checking Signed in state");
  DecideSceneToSwitch();
}

// The order matters: a signed-in account wins over an id stored earlier. Alerts call this again,
// so each retry starts from the top and notices a sign-in or network that has come back.
void LoadingSceneScript::DecideSceneToSwitch() {
  platform::log::Info("Checking the cloud sign-in");
  if (const auto& user = platform::Cloud::Auth().SignedInUser()) {
    platform::log::Info("Found a signed-in cloud user");
    SetValues(user->userId, user->email);
    return;
  }
  platform::log::Info("Checking the stored player id");
  const std::string stored = Prefs::GetString(PrefStrings::PlayerUUID, "None");
  if (stored != "None") {
    platform::log::Info("Found a stored player id");
    // Only the id is kept between runs, so a player found this way has no address.
    SetValues(stored, "no_email");
    return;
  }
  platform::log::Info("No stored player id; making one from the device");
  // This id is not stored yet. If the first start is broken off, the next one comes back here
  // instead of taking the player for a known one.
  const std::string id = platform::Device::UniqueIdentifier();
  if (platform::Device::IsNetworkReachable()) {
    StartSequence(DownloadCloudUserData(id, "no_email"));
  } else {
    platform::log::Info("No Network");
    showNotification("No Internet Connection!",
                     "Internet connection is required to initialize this app. Later you will be able to use it "
                     "without internet connection. Please check your network connection.");
  }
  Prefs::DeleteKey(PrefStrings::ShowNextButton);
}

// The id goes to three places: the preferences for the next start, PrefStrings for this run's
// cloud paths, and the live record.
void LoadingSceneScript::SetValues(const std::string& uuid, const std::string& email) {
  platform::log::Info("Playing as player " + uuid);
  Prefs::SetString(PrefStrings::PlayerUUID, uuid);
  PrefStrings::UUID = uuid;
  PrefStrings::Email = email;
  UserInfo::Instance().UUID = uuid;
  UserInfo::Instance().email = email;
  StartSequence(ChangeScene(PrefStrings::MainScene));
}

void LoadingSceneScript::showNotification(const std::string& title, const std::string& message) {
  auto* alerts = NotificationAlertController::instance.get();
  if (alerts == nullptr) {
    platform::log::Error("No alert controller in the loading scene; could not tell the player: " + title);
    return;
  }
  platform::Ref<LoadingSceneScript> self(this);
  alerts->AddNotificationAlert(
      title, message,
      [self] {
        if (auto* alertsNow = NotificationAlertController::instance.get()) alertsNow->CloseButton();
        if (self) self->DecideSceneToSwitch();
      },
      false,
      // Closed instead of answered, the alert still asks again: the scene has nothing else to offer.
      [self] {
        if (self) self->DecideSceneToSwitch();
      });
}

// The retry runs the whole decision again, which works because the id has not been stored at this
// point.
void LoadingSceneScript::TellFirstSaveFailed(const std::string& reason) {
  showNotification("Cannot Save Your Game", "Your new game could not be written (" + reason + ": " +
                                                PlayerFile::Path().string() +
                                                "). Free some disk space or check that the data folder can be "
                                                "written, then press OK to try again.");
}

// Both strings are taken by value, as the sequence outlives the call that started it.
platform::Sequence LoadingSceneScript::DownloadCloudUserData(std::string id, std::string email) {
  platform::log::Info("starting to download");
  const platform::CloudTask<platform::NodeSnapshot> task = PlayerNode(id).GetValueAsync();
  const auto* watched = &task;
  co_await platform::Until{[watched] { return Finished(*watched); }};
  // A fault must not be treated like an empty node: a new record would then replace one that
  // merely couldn't be read.
  if (task.IsFaulted()) {
    showNotification("Error", GetErrorMessage(task.Error(), "Unknown Error Occured"));
    co_return;
  }
  const platform::NodeSnapshot& snapshot = task.Result();
  if (snapshot.Exists() && !HoldsRecord(snapshot)) {
    platform::log::Warning("The cloud node of this device holds JSON but no player record; a new record replaces it.");
  }
  // No node leads quietly to a new record, a node without a whole record does so with a warning,
  // and a whole record is offered to the player.
  if (!HoldsRecord(snapshot)) {
    platform::log::Info("creating new database for " + id);
    CreateNewRecord(id, email);
    co_return;
  }
  AskAboutPreviousData(id, email, snapshot.RawJson());
}

// The callbacks carry the downloaded text themselves, so asking again needs no second download.
void LoadingSceneScript::AskAboutPreviousData(const std::string& id, const std::string& email,
                                              const std::string& previous) {
  auto* alerts = NotificationAlertController::instance.get();
  if (alerts == nullptr) {
    platform::log::Error("No alert controller in the loading scene; cannot ask about the previous data.");
    return;
  }
  platform::Ref<LoadingSceneScript> self(this);
  alerts->AddNotificationAlert(
      "Alert!", "Previous Data Found. Do You Want To Load Previous Data?",
      [self, id, email, previous] {
        platform::log::Info("loading database for " + id);
        if (auto* alertsNow = NotificationAlertController::instance.get()) alertsNow->CloseButton();
        if (!self) return;
        PlayerFile::CheckBeforeFirstWrite();
        const auto written = JSONSerializer::SaveFromString(PrefStrings::DB_FILENAME, previous);
        // Returning before SetValues leaves the id unstored, so the retry finds the same cloud
        // record and asks again.
        if (!written) {
          self->TellFirstSaveFailed(written.reason);
          return;
        }
        // The file now holds exactly what the cloud has, so the main scene needn't compare them.
        CloudUserDatabase::cloudComparedThisRun = true;
        self->SetValues(id, email);
      },
      [self, id, email] {
        platform::log::Info("creating new database for existing " + id);
        if (auto* alertsNow = NotificationAlertController::instance.get()) alertsNow->CloseButton();
        if (self) self->CreateNewRecord(id, email);
      },
      false,
      // No would make a new record over the old one, so closing is never taken as No: the question comes again.
      [self, id, email, previous] {
        if (self) self->AskAboutPreviousData(id, email, previous);
      });
}

// The file is written before the cloud. If that fails, the sequence below never starts and an
// older cloud record stays as it was.
void LoadingSceneScript::CreateNewRecord(const std::string& id, const std::string& email) {
  const std::string body = GetUserBodyString(id, email);
  if (!newRecordWritten) {
    TellFirstSaveFailed(newRecordWritten.reason);
    return;
  }
  StartSequence(PostRequestAddUserToDataBase(body, id));
}

// Besides building the text this writes it to the player file. The return value is the text, so
// the outcome goes into newRecordWritten, which the caller must check before using the body.
std::string LoadingSceneScript::GetUserBodyString(const std::string& Id, const std::string& email) {
  UserInfo record(Id, email);
  record.PrepareForWriting();
  const std::string body = platform::JsonText(record.ToJson());
  PlayerFile::CheckBeforeFirstWrite();
  newRecordWritten = JSONSerializer::SaveFromString(PrefStrings::DB_FILENAME, body);
  return body;
}

platform::Sequence LoadingSceneScript::PostRequestAddUserToDataBase(std::string bodyJsonString, std::string id) {
  const platform::CloudTask<void> task = PlayerNode(id).SetRawJsonValueAsync(bodyJsonString);
  const auto* watched = &task;
  co_await platform::Until{[watched] { return Finished(*watched); }};
  // The file is already written at this point but the id isn't stored, so the retry begins at the
  // device id again and the player file alone doesn't count as a finished start.
  if (task.IsFaulted()) {
    showNotification("Error!", GetErrorMessage(task.Error(), "Unknown Error Occured!"));
    co_return;
  }
  CloudUserDatabase::cloudComparedThisRun = true;
  Prefs::SetString(PrefStrings::PlayerUUID, id);
  PrefStrings::UUID = id;
  PrefStrings::Email = "no_email";
  UserInfo::Instance().UUID = id;
  UserInfo::Instance().email = "no_email";
  // A new record has no puppy yet, so this path goes to the selection scene and not to the main
  // one.
  StartSequence(ChangeScene(PrefStrings::PuppySelectionScene));
}

platform::Sequence LoadingSceneScript::ChangeScene(std::string sceneName) {
  // The upper bound is left out, so the pause lasts 0 to 4 whole seconds.
  waitingSeconds_ = platform::Random::Range(0, 5);
  co_await platform::Seconds{waitingSeconds_};
  // A player who pressed back is answered first; No goes on from here.
  co_await platform::Until{[] { return !ExitApplication::QuestionPending(); }};
  FadeController::LoadSceneFaded(sceneName);
}

// Gives each inner cause its own line, but all or nothing: with three failures of which one lacks
// an inner cause, the player sees only the fallback.
std::string LoadingSceneScript::GetErrorMessage(const platform::CloudError* exception, const std::string& fallback) {
  if (exception == nullptr || !exception->isAggregate) return fallback;
  std::string message;
  for (const auto& failure : exception->failures) {
    if (!failure.innerCause) return fallback;
    message += failure.innerCause->message + "\n";
  }
  return message;
}

// Called from the worker thread in InitializeCloud, after collection is switched on, so it must
// not touch scene objects.
void LoadingSceneScript::AnalyticsEvent_OpenApp() {
  platform::Cloud::Analytics().LogEvent(platform::CloudAnalytics::kAppOpenEvent);
}

// Sent only when CheckSupport runs, so a device that has its answer stored doesn't report it
// again.
void LoadingSceneScript::LogAREvent(int value) {
  platform::Cloud::Analytics().LogEvent(AnalyticsEventNames::EVENT_LOG_AR_SUPPORT,
                                        AnalyticsEventNames::PARAMETER_LOG_AR_IS_SUPPORTED, value);
}
