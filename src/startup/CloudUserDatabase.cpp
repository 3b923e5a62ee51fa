#include "startup/CloudUserDatabase.h"

#include "home/UserAssets.h"

#include "data/JSONSerializer.h"
#include "data/PrefStrings.h"
#include "platform/cloud/Cloud.h"
#include "platform/cloud/CloudAnalytics.h"
#include "platform/cloud/CloudDatabase.h"
#include "platform/core/Log.h"
#include "platform/json/JsonNode.h"
#include "platform/json/JsonWriter.h"
#include "platform/prefs/Prefs.h"
#include "platform/storage/AtomicFile.h"

#include <algorithm>
#include <cctype>


namespace {

constexpr double kCloudRetrySeconds = 2;

bool IsGuest() { return platform::Prefs::GetInt(PrefStrings::GuestModeEnabled, 0) == 1; }

// Start-up leaves "test" there until it knows the player.
bool KnowsPlayer() { return !PrefStrings::UUID.empty() && PrefStrings::UUID != "test"; }

platform::DatabaseRef PlayerNode() {
  return platform::Cloud::Database().Root().Child("Users").Child(PrefStrings::UUID);
}

std::string Lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

void CloudUserDatabase::Awake() {
  if (!instance) instance = this;
  userDBLoaded = false;
  UserInfo::onRecordInstalled = [] {
    if (auto* database = instance.get()) database->userDBLoaded = true;
  };
}

void CloudUserDatabase::Start() { StartSequence(GetUserDatabaseOffline()); }

platform::Sequence CloudUserDatabase::GetUserDatabaseOffline() {
  if (!JSONSerializer::PathExists(PrefStrings::DB_FILENAME)) {
    co_await RestorePlayerFile();
    co_await platform::Until{[] { return JSONSerializer::PathExists(PrefStrings::DB_FILENAME); }};
  }
  const std::string text = JSONSerializer::LoadRecord(PrefStrings::DB_FILENAME);
  if (text.empty()) {
    platform::log::Error("The player file is empty; the record was not loaded.");
    co_return;
  }
  const auto parsed = platform::JsonNode::TryParse(text);
  if (!parsed) {
    platform::log::Error("The player file is not JSON; the record was not loaded.");
    co_return;
  }
  // Loaded, a bare value would be an empty record, and the first save would send it to the cloud.
  if (!parsed->IsObject()) {
    platform::log::Error("The player file holds JSON but not a player record; the record was not loaded.");
    co_return;
  }
  UserInfo::SaveUserDataFromJson(*parsed);
  userDBLoaded = true;
  infoCheck = UserInfo::instance;
  if (auto* assets = platform::Object::FindObjectOfType<UserAssets>()) assets->UpdateUserAssetTexts();
}

platform::Sequence CloudUserDatabase::RestorePlayerFile() {
  const auto path = JSONSerializer::PathForFilename(PrefStrings::DB_FILENAME);
  const auto backup = platform::AtomicFile::Read(platform::AtomicFile::BackupPath(path));
  if (backup && JSONSerializer::IsWholeRecord(*backup)) {
    platform::log::Warning("The player file was missing; restored it from its backup.");
    JSONSerializer::SaveFromString(PrefStrings::DB_FILENAME, *backup);
    co_return;
  }
  while (KnowsPlayer()) {
    const platform::CloudTask<platform::NodeSnapshot> task = PlayerNode().GetValueAsync();
    const auto* watched = &task;
    co_await platform::Until{[watched] { return watched->IsCompleted(); }};
    if (!task.IsCompletedSuccessfully() && !IsGuest()) {
      // A failed read says nothing about the record: the packed default now
      // would replace the player's real record at the first save (a guest's
      // saves stay here, so a guest can start afresh at once).
      platform::log::Warning("The player file is missing and the player's cloud record could not be read; trying "
                             "again in a moment.");
      co_await platform::Seconds{kCloudRetrySeconds};
      continue;
    }
    if (task.Result().Exists() && JSONSerializer::IsWholeRecord(task.Result().RawJson())) {
      platform::log::Warning("The player file was missing; restored it from the player's cloud record.");
      JSONSerializer::SaveFromString(PrefStrings::DB_FILENAME, task.Result().RawJson());
      co_return;
    }
    break;
  }
  co_await JSONSerializer::ReadFromStreamingAssets(PrefStrings::DB_FILENAME);
  if (!KnowsPlayer()) co_return;
  // The packed record is a stranger's until it carries the player's own id.
  auto packed = platform::JsonWriter::parse(JSONSerializer::Load(PrefStrings::DB_FILENAME), nullptr, false);
  if (!packed.is_object()) co_return;
  packed["UUID"] = PrefStrings::UUID;
  packed["email"] = PrefStrings::Email.empty() ? std::string("no_email") : PrefStrings::Email;
  JSONSerializer::SaveFromString(PrefStrings::DB_FILENAME, platform::JsonText(packed));
}

std::string CloudUserDatabase::GetUserBodyString() const {
  UserInfo& record = UserInfo::Instance();
  return platform::JsonText(record.ToJson());
}

void CloudUserDatabase::UploadUserStatToCloudDB(bool /*OnStartLoad*/) {
  UserInfo& record = UserInfo::Instance();
  record.PrepareForWriting();
  JSONSerializer::Save(PrefStrings::DB_FILENAME, record);
  if (IsGuest()) return;
  StartSequence(PostRequestUpdateUserStats());
}

platform::Sequence CloudUserDatabase::PostRequestUpdateUserStats() {
  const std::string body = GetUserBodyString();
  platform::Cloud::Database().SetUrl(PrefStrings::CloudAPI);
  const platform::CloudTask<void> task = PlayerNode().SetRawJsonValueAsync(body);
  const auto* watched = &task;
  // The outcome is not looked at: the local file already holds the record.
  co_await platform::Until{[watched] { return watched->IsCompleted(); }};
}

void CloudUserDatabase::LogEvent(const std::string& eventName) {
  if (eventName.empty()) return;
  platform::log::Info("Event: " + eventName);
  platform::Cloud::Analytics().LogEvent(eventName);
}

void CloudUserDatabase::LogEvent(const std::string& activityId, ActivityEventType type) {
  LogEvent(AnalyticsEventNames::GetActivityEvent(Lowered(activityId), type));
}
