/*
 * Picks the player's record from the file, its backup, the cloud or a fresh one, makes it the live
 * record and saves it from then on. Start runs the load sequence, which ends either in Install or
 * in an alert whose answer leads back into the load. While userDBLoaded is false, Update does
 * nothing and SaveIfChanged leaves this scene's record alone. Saves go through
 * UploadUserStatToCloudDB, which hands the record to PlayerFile first and sends the same text to
 * the cloud second. The disk answers later, so Update polls for the outcome while saveInFlight is
 * set.
 */
#include "startup/CloudUserDatabase.h"

#include "home/UserAssets.h"

#include "data/JSONSerializer.h"
#include "data/PlayerFile.h"
#include "data/PrefStrings.h"
#include "platform/cloud/Cloud.h"
#include "platform/cloud/CloudAnalytics.h"
#include "platform/cloud/CloudDatabase.h"
#include "platform/core/Log.h"
#include "platform/engine/Time.h"
#include "platform/json/JsonWriter.h"
#include "platform/prefs/Prefs.h"
#include "shell/NotificationAlertController.h"

#include <algorithm>
#include <cctype>
#include <chrono>

namespace {

using Alerts = NotificationAlertController;

// With no stored value the default 0 applies, so a device that never set the key is not a guest.
bool IsGuest() { return platform::Prefs::GetInt(PrefStrings::GuestModeEnabled, 0) == 1; }

// Start-up leaves "test" there until it knows the player.
bool KnowsPlayer() { return !PrefStrings::UUID.empty() && PrefStrings::UUID != "test"; }

// The path is built from the id at the moment of the call, so callers make sure first that the
// player is known; otherwise "test" would become a node.
platform::DatabaseRef PlayerNode() {
  return platform::Cloud::Database().Root().Child("Users").Child(PrefStrings::UUID);
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, which
// plain char can hold for non-ASCII bytes.
std::string Lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The causes under a failed cloud task, as the player can read them.
std::string CausesOf(const platform::CloudError* error) {
  // Two failures with the inner causes "timeout" and "denied" read "timeout; denied". A failure
  // without an inner cause gives its own message, and an error that yields no causes gives its
  // general one.
  if (error == nullptr) return "no answer";
  std::string causes;
  for (const auto& failure : error->failures) {
    if (!causes.empty()) causes += "; ";
    causes += failure.innerCause ? failure.innerCause->message : failure.message;
  }
  return causes.empty() ? error->message : causes;
}

// A record without a numeric count gives 0, so it loses to a copy that was saved even once.
long long SaveCountOf(const platform::JsonNode& record) {
  const platform::JsonNode count = record["saveCount"];
  return count.IsNumber() ? static_cast<long long>(count.AsDouble()) : 0;
}

// OK closes the alert and then runs `again`; the same action is also passed as the one for closing
// unanswered, so neither way skips the retry. A null `again` makes a plain notice.
void Queue(const std::string& title, const std::string& text, Alerts::Action again) {
  Alerts* alerts = Alerts::instance.get();
  if (alerts == nullptr) {
    platform::log::Error("No alert controller in this scene; could not tell the player: " + title + " - " + text);
    return;
  }
  Alerts::Action close = [] {
    // The controller is looked up again when the button is pressed, as the one captured now may be
    // gone by then.
    if (auto* now = Alerts::instance.get()) now->CloseButton();
  };
  alerts->AddNotificationAlert(
      title, text,
      [close, again] {
        close();
        if (again) again();
      },
      false, again);
}

// A save that did not reach the disk is told once, until one does again.
bool saveFailureTold = false;

// "Is a directory" reads as part of the sentence it goes into.
std::string InSentence(std::string reason) {
  if (!reason.empty()) reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
  return reason;
}

// Install and HearFromTheDisk share this latch, and only a good outcome in HearFromTheDisk clears
// it: saves that fail, fail, succeed and fail again show two alerts.
void TellSaveFailed(const std::string& reason) {
  if (saveFailureTold) return;
  saveFailureTold = true;
  Queue("Cannot Save Your Game",
        "Your player file could not be written (" + InSentence(reason) + ": " + PlayerFile::Path().string() +
            "). You can keep playing: your game stays in memory and every save tries again. Free some disk space or "
            "check that the data folder can be written.",
        nullptr);
}

}  // namespace

void CloudUserDatabase::Awake() {
  if (!instance) instance = this;
  userDBLoaded = false;
  // The hook captures nothing and finds the database through `instance` when it fires, so it
  // doesn't hold a pointer to this object. recordAsLoaded gets its own copy, which later changes
  // to the live record don't reach.
  UserInfo::onRecordInstalled = [] {
    auto* database = instance.get();
    if (database == nullptr) return;
    database->userDBLoaded = true;
    database->recordAsLoaded = std::make_shared<const UserInfo>(UserInfo::Instance());
  };
}

void CloudUserDatabase::Start() { StartSequence(GetUserDatabaseOffline()); }

void CloudUserDatabase::Update() {
  if (!userDBLoaded) return;
  if (saveInFlight) HearFromTheDisk();
  secondsSinceSave += platform::Time::unscaledDeltaTime();
  if (secondsSinceSave < kPeriodicSaveSeconds) return;
  // The count restarts even when nothing needs saving. A change made just after a check therefore
  // waits for the next one, about 30 seconds later, unless another save takes it first.
  secondsSinceSave = 0;
  if (PlayerFile::HasUnsavedChanges(UserInfo::Instance())) UploadUserStatToCloudDB(false);
}

void CloudUserDatabase::HearFromTheDisk() {
  const std::optional<platform::AtomicFile::WriteResult> outcome = PlayerFile::TakeSaveOutcome();
  // No outcome means the writer is still busy: saveInFlight stays set and the next frame asks
  // again.
  if (!outcome) return;
  saveInFlight = false;
  if (outcome->ok) {
    saveFailureTold = false;
  } else {
    TellSaveFailed(outcome->reason);
  }
}

// The alert may be answered after a record has been installed; loading again then would replace a
// record already in play.
void CloudUserDatabase::RetryLoad() {
  if (!userDBLoaded) StartSequence(GetUserDatabaseOffline());
}

// The id is empty while no player is known, which rules out both the cloud and the question about
// a missing record. The two early returns leave userDBLoaded false and rely on their alerts to
// start the load again.
platform::Sequence CloudUserDatabase::GetUserDatabaseOffline() {
  const std::string id = KnowsPlayer() ? PrefStrings::UUID : std::string();
  const PlayerFile::Reading file = PlayerFile::Read(id);
  std::optional<Candidate> chosen;
  std::string lost;  // what became of the player file, in the player's words
  if (file.kind == PlayerFile::Kind::Record) {
    chosen = Candidate{file.text, file.json, Source::File};
  } else {
    lost = "Your player file " + PlayerFile::Describe(file) +
           (file.setAsideAs.empty() ? std::string() : " (it is kept as " + file.setAsideAs.filename().string() + ")");
    const PlayerFile::Reading backup = PlayerFile::ReadBackup(id);
    if (backup.kind == PlayerFile::Kind::Record) chosen = Candidate{backup.text, backup.json, Source::Backup};
  }

  // A guest's saves never reach the cloud, so its copy is only worth having when nothing is here.
  const bool askCloud = !id.empty() && (!chosen || (!cloudComparedThisRun && !IsGuest()));
  // For a known player with a good file, the cloud is asked until one comparison in this run has
  // succeeded. A guest is looked up there only when neither file nor backup gave a record, and an
  // unknown player not at all.
  if (askCloud) {
    const platform::CloudTask<platform::NodeSnapshot> task = PlayerNode().GetValueAsync();
    // The pointer stays valid through the wait because the task lives in this sequence's own
    // frame.
    const auto* watched = &task;
    // The limit counts only when a local record can take over; without one the wait lasts until
    // the task completes. The steady clock keeps a change of the device's time from shortening or
    // stretching it.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(kNewerCopyWaitSeconds);
    const bool haveLocal = chosen.has_value();
    co_await platform::Until{[watched, giveUp, haveLocal] {
      return watched->IsCompleted() || (haveLocal && std::chrono::steady_clock::now() > giveUp);
    }};
    // Here, as after a fault, cloudComparedThisRun stays false, so the next load of this run asks
    // again.
    if (!task.IsCompleted()) {
      platform::log::Warning("The cloud copy of the record did not come within " +
                             std::to_string(static_cast<int>(kNewerCopyWaitSeconds)) +
                             " s; going on with the one on this device.");
    } else if (task.IsFaulted()) {
      platform::log::Warning("The cloud copy of the record could not be read: " + task.Error()->Describe() + ".");
      // With a local record the load simply goes on after a fault, and a guest without one gets a
      // new record.
      if (!chosen && !IsGuest()) {
        // Starting afresh now would put an empty record over the real one at the first save.
        Queue("Could Not Load Your Game",
              lost + ", and your copy in the cloud could not be read (" + CausesOf(task.Error()) +
                  "). Check your network connection, then press OK to try again.",
              [self = platform::Ref<CloudUserDatabase>(this)] {
                if (self) self->RetryLoad();
              });
        co_return;
      }
    } else {
      if (!IsGuest()) cloudComparedThisRun = true;
      const platform::NodeSnapshot& snapshot = task.Result();
      const auto cloud = snapshot.Exists() ? platform::JsonNode::TryParse(snapshot.RawJson()) : std::nullopt;
      const platform::JsonNode cloudId = cloud ? (*cloud)["UUID"] : platform::JsonNode();
      // The node sits under the player's own id, so a record with a missing or empty UUID still
      // counts as theirs. Only a different, non-empty id is turned away.
      const bool theirs = cloud && cloud->IsObject() && (!cloudId.IsString() || cloudId.AsString().empty() ||
                                                         cloudId.AsString() == id);
      if (snapshot.Exists() && !theirs) platform::log::Warning("The cloud node of the player holds no record of theirs.");
      // A tie keeps the local copy: file 12 and cloud 12 stay with the file, cloud 13 wins. With
      // nothing local, even a count of 0 is taken.
      if (theirs && (!chosen || SaveCountOf(*cloud) > SaveCountOf(chosen->json))) {
        if (chosen) platform::log::Info("The cloud copy of the record has been saved more often than this device's; it wins.");
        chosen = Candidate{snapshot.RawJson(), *cloud, Source::Cloud};
      }
    }
  }

  if (!chosen) {
    // A known player whose record is nowhere: starting afresh is their choice, not ours.
    if (!id.empty() && !IsGuest() && file.kind != PlayerFile::Kind::Foreign) {
      AskAboutMissingRecord(lost);
      co_return;
    }
    // The sequence hands its result back through this shared object, which MakeNewRecord has
    // filled by the time the wait ends.
    auto made = std::make_shared<Candidate>();
    co_await MakeNewRecord(made);
    chosen = *made;
  }
  Install(*chosen);
}

// All three callbacks hold `lost` or the component by value, so the question can be repeated with
// the same text. Without an alert controller the load ends here and userDBLoaded stays false.
void CloudUserDatabase::AskAboutMissingRecord(const std::string& lost) {
  Alerts* alerts = Alerts::instance.get();
  const std::string text = lost +
                           ". There is no backup, and the cloud holds no copy of your game. Yes looks again; No "
                           "starts a new game.";
  if (alerts == nullptr) {
    platform::log::Error("No alert controller in this scene; could not ask the player: " + text);
    return;
  }
  platform::Ref<CloudUserDatabase> self(this);
  const auto close = [] {
    if (auto* now = Alerts::instance.get()) now->CloseButton();
  };
  alerts->AddNotificationAlert(
      "No Saved Game Found", text,
      [self, close] {
        close();
        if (self) self->RetryLoad();
      },
      [self, close] {
        close();
        // A record may have been installed while the alert was open, and a new game must not
        // replace it.
        if (!self || self->userDBLoaded) return;
        platform::log::Info("The player chose to start a new game.");
        self->StartSequence(self->StartAfresh());
      },
      false,
      // Closing is no answer: a new game is never the default, so the question comes again.
      [self, lost] {
        if (self && !self->userDBLoaded) self->AskAboutMissingRecord(lost);
      });
}

platform::Sequence CloudUserDatabase::StartAfresh() {
  auto made = std::make_shared<Candidate>();
  co_await MakeNewRecord(made);
  Install(*made);
}

platform::Sequence CloudUserDatabase::MakeNewRecord(std::shared_ptr<Candidate> made) {
  auto packedText = std::make_shared<std::string>();
  co_await JSONSerializer::ReadStreamingAssetText(PrefStrings::DB_FILENAME, packedText);
  // Parsing is told not to throw, so missing text, broken text and JSON of another shape all fail
  // the object test below and lead to the built-in record.
  auto record = platform::JsonWriter::parse(*packedText, nullptr, false);
  if (!record.is_object()) {
    platform::log::Error("The packed new player's record is missing or broken; the built-in one is used instead.");
    UserInfo builtIn(std::string(), "no_email");
    builtIn.PrepareForWriting();
    record = builtIn.ToJson();
  }
  // The packed record is a stranger's until it carries the player's own id.
  if (KnowsPlayer()) {
    record["UUID"] = PrefStrings::UUID;
    record["email"] = PrefStrings::Email.empty() ? std::string("no_email") : PrefStrings::Email;
  }
  made->text = platform::JsonText(record);
  // Parsed back from the text just made, so that what Install loads into memory from `json` and
  // what it writes to disk from `text` are the same record.
  made->json = platform::JsonNode::Parse(made->text);
  made->source = Source::New;
}

// The record goes live before it is written, so a failing disk still leaves the player a game to
// play. Only a record that came from the player file itself skips the write.
void CloudUserDatabase::Install(const Candidate& chosen) {
  UserInfo::SaveUserDataFromJson(chosen.json);
  UserInfo& record = UserInfo::Instance();
  // A record without an id would otherwise fail the id check in UploadUserStatToCloudDB and stay
  // off the cloud.
  if (record.UUID.empty() && KnowsPlayer()) record.UUID = PrefStrings::UUID;
  bool onDisk = chosen.source == Source::File;
  if (!onDisk) {
    const auto written = PlayerFile::Write(chosen.text, record.repairedOnLoad.empty());
    onDisk = written.ok;
    const char* from = chosen.source == Source::Backup ? "the backup"
                       : chosen.source == Source::Cloud ? "the player's cloud record"
                                                        : "a new player's record";
    if (onDisk && chosen.source == Source::New) {
      platform::log::Info("A new player's record was written to the player file.");
    } else if (onDisk) {
      platform::log::Warning(std::string("The player file was restored from ") + from + ".");
    } else {
      platform::log::Error(std::string("Loaded ") + from + " into memory only; the player file could not be written (" +
                           written.reason + "). Every save tries again.");
      TellSaveFailed(written.reason);
    }
  }
  PlayerFile::NoteInstalled(record, onDisk);
  userDBLoaded = true;
  // This shares the live record and sees its changes, unlike recordAsLoaded, which is a copy.
  infoCheck = UserInfo::instance;
  if (auto* assets = platform::Object::FindObjectOfType<UserAssets>()) assets->UpdateUserAssetTexts();
}

std::string CloudUserDatabase::GetUserBodyString() const {
  UserInfo& record = UserInfo::Instance();
  return platform::JsonText(record.ToJson());
}

// The local save comes first and doesn't depend on the checks below, which only decide whether the
// cloud gets the record too. The argument is ignored.
void CloudUserDatabase::UploadUserStatToCloudDB(bool /*OnStartLoad*/) {
  UserInfo& record = UserInfo::Instance();
  const std::shared_ptr<const std::string> body = PlayerFile::SaveRecord(record);
  // Without a body nothing was handed to the writer, so neither the timer nor saveInFlight may
  // change.
  if (!body) return;
  secondsSinceSave = 0;
  saveInFlight = true;
  if (IsGuest()) return;
  if (!KnowsPlayer() || record.UUID != PrefStrings::UUID) {
    platform::log::Warning("The record on this device is not the signed-in player's; it is not sent to their cloud node.");
    return;
  }
  if (!record.repairedOnLoad.empty()) {
    platform::log::Warning("The record loaded with repaired values this run; the cloud keeps its own copy until the "
                           "next run.");
    return;
  }
  if (record.selectedPets.empty()) {
    platform::log::Warning("The record has no puppy; it is not sent to the cloud over one that may have.");
    return;
  }
  StartSequence(PostRequestUpdateUserStats(body));
}

// Taking the shared pointer by value keeps the text alive until the upload is over, even if newer
// saves are made meanwhile.
platform::Sequence CloudUserDatabase::PostRequestUpdateUserStats(std::shared_ptr<const std::string> body) {
  platform::Cloud::Database().SetUrl(PrefStrings::CloudAPI);
  const platform::CloudTask<void> task = PlayerNode().SetRawJsonValueAsync(*body);
  const auto* watched = &task;
  // The outcome is not looked at: the local file already holds the record.
  co_await platform::Until{[watched] { return watched->IsCompleted(); }};
}

void CloudUserDatabase::SaveIfChanged(const std::string& why) {
  // Stops a record that was neither loaded nor made in this run from being written over the
  // player's file.
  if (!UserInfo::instance || !UserInfo::Instance().loadedOrMadeThisRun) return;
  CloudUserDatabase* database = instance.get();
  // While a scene loads the record, the live one may be about to be replaced by a newer copy.
  if (database != nullptr && !database->userDBLoaded) return;
  UserInfo& record = UserInfo::Instance();
  if (!PlayerFile::HasUnsavedChanges(record)) return;
  platform::log::Info("Saving the player record (" + why + ").");
  if (database != nullptr) {
    database->UploadUserStatToCloudDB(false);
  } else {
    PlayerFile::SaveRecord(record);
  }
}

// Empty names are dropped here, so the overload below can pass on its result untested.
void CloudUserDatabase::LogEvent(const std::string& eventName) {
  if (eventName.empty()) return;
  platform::log::Info("Event: " + eventName);
  platform::Cloud::Analytics().LogEvent(eventName);
}

// The id is lowered first, so "Walk" and "WALK" log the same event.
void CloudUserDatabase::LogEvent(const std::string& activityId, ActivityEventType type) {
  LogEvent(AnalyticsEventNames::GetActivityEvent(Lowered(activityId), type));
}
