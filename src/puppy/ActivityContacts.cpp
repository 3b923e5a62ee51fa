#include "puppy/ActivityContacts.h"

#include "data/PrefStrings.h"
#include "data/UserInfo.h"
#include "home/ActivityProgressController.h"
#include "home/GameController.h"
#include "platform/core/Log.h"
#include "puppy/PlayerController.h"
#include "sound/AudioController.h"
#include "shell/NotificationAlertController.h"
#include "startup/AnalyticsEventNames.h"
#include "startup/CloudUserDatabase.h"
#include "tutorial/TutorialController.h"

namespace {

constexpr const char* kShowZzz = "ShowZZZ";

void SetShown(const GameController::ObjectRef& object, bool shown) {
  if (platform::GameObject* target = object.get()) target->SetActive(shown);
}

void StopActivitySound() {
  if (AudioController* sounds = AudioController::instance.get()) sounds->StopActivitySound();
}

void SetAtIdleActivity(bool atIdleActivity) {
  if (UserInfo::instance) UserInfo::Instance().isAtIdleActivity = atIdleActivity;
}

}  // namespace

bool ActivityContacts::IsHandCare(const std::string& activityId) {
  return activityId == PrefStrings::PlayID || activityId == PrefStrings::EatID;
}

void ActivityContacts::Begin(PlayerController& puppy, const std::string& otherTag) {
  GameController* home = GameController::instance.get();
  if (home == nullptr) {
    platform::log::Warning("ActivityContacts: a contact of the puppy with no home controller in the scene was ignored.");
    return;
  }
  StartIdleActivity(home->currentlyActiveActivity);
  if (otherTag == PrefStrings::ToiletID) {
    puppy.Toilet();
    UpdateActivityAction(PrefStrings::ToiletID);
    const ActivityProgressController* remembered = activity.get();
    SetShown(home->newspaper, remembered != nullptr && remembered->ShownFill() < PrefStrings::MaxProgressFillAmount);
  } else if (otherTag == PrefStrings::BathID) {
    puppy.Bath();
    UpdateActivityAction(PrefStrings::BathID);
    if (AudioController* sounds = AudioController::instance.get()) sounds->PlayBathClip();
  } else if (otherTag == PrefStrings::SleepID) {
    RaiseLongProcessAlertOnce();
    UpdateActivityAction(PrefStrings::SleepID);
    puppy.Sleep();
    owner_.Invoke(kShowZzz, zzzDelay_, [] { ShowZZZ(); });
  } else {
    return;
  }
  SetAtIdleActivity(true);
}

// Any contact at all outside the hand-care activities counts: the puppy stays where it was sent.
void ActivityContacts::StartIdleActivity(const std::string& activeId) {
  checkActivity = !IsHandCare(activeId);
  if (!checkActivity) return;
  const GameController* home = GameController::instance.get();
  ActivityProgressController* current = home != nullptr ? home->currentActivityProgressController.get() : nullptr;
  if (current == nullptr) return;
  activity = current;
  current->isIdleActivity = true;
}

void ActivityContacts::RaiseLongProcessAlertOnce() {
  if (sleepAlertShown || TutorialController::IsTutorialOn()) return;
  // Over a full bar there is nothing left to wait for; the home says so with its own alert.
  const ActivityProgressController* sleep = activity.get();
  if (sleep != nullptr && sleep->Level() >= PrefStrings::MaxProgressFillAmount) return;
  NotificationAlertController* alerts = NotificationAlertController::instance.get();
  if (alerts == nullptr) return;
  alerts->AddNotificationAlert("A Long Process", "It will take a while to fill this activity.", {}, false);
  sleepAlertShown = true;
}

void ActivityContacts::End(PlayerController& puppy, const platform::Contact& contact) {
  const std::string& otherTag = contact.otherTag;
  const platform::GameObject* other = contact.other.get();
  const bool leftByItself = other != nullptr && other->activeInHierarchy();
  GameController* home = GameController::instance.get();
  if (home == nullptr) {
    platform::log::Warning("ActivityContacts: the end of a contact with no home controller in the scene was ignored.");
    return;
  }
  checkActivity = !IsHandCare(home->currentlyActiveActivity);
  SetShown(home->sleepZzzObject, false);
  if (checkActivity) {
    if (home->currentActivityProgressController) activity = home->currentActivityProgressController;
    if (ActivityProgressController* remembered = activity.get()) remembered->isIdleActivity = false;
    activity = nullptr;
  }
  if (otherTag == PrefStrings::ToiletID) {
    SetShown(home->newspaper, false);
    if (leftByItself) puppy.PlayAnim("Idle", true);
  }
  if (otherTag == PrefStrings::SleepID) {
    StopActivitySound();
    if (leftByItself) puppy.PlayAnim("Idle", true);
    owner_.CancelInvoke(kShowZzz);
    SetShown(home->sleepZzzObject, false);
  }
  if (otherTag == PrefStrings::BathID) {
    StopActivitySound();
    if (leftByItself) {
      puppy.Swim(false, true);
      puppy.PlayAnim("Idle", true);
    }
    SetShown(home->newspaper, false);
  }
  SetAtIdleActivity(false);
}

void ActivityContacts::CheckCompletion(PlayerController& puppy) {
  if (!checkActivity) return;
  ActivityProgressController* remembered = activity.get();
  if (remembered == nullptr || !remembered->isIdleActivity) return;
  if (remembered->ShownFill() < PrefStrings::MaxProgressFillAmount) return;
  remembered->isIdleActivity = false;
  puppy.GetPuppyOut();
  activity = nullptr;
}

void ActivityContacts::UpdateActivityAction(const std::string& activityId) {
  if (TutorialController* tutorial = TutorialController::instance.get()) tutorial->MoveToNextSessionIfOnTutorial(activityId);
  if (CloudUserDatabase* database = CloudUserDatabase::instance.get())
    database->LogEvent(activityId, ActivityEventType::ActivityAction);
}

void ActivityContacts::ShowZZZ() {
  if (const GameController* home = GameController::instance.get()) SetShown(home->sleepZzzObject, true);
}
