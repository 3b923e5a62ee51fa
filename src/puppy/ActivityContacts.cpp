/*
 * Turns the start and end of the puppy's contacts into idle activities. Begin flags the home's
 * current bar as idle and remembers it, then the object's tag picks the pose, sound and marker.
 * End undoes this when the contact stops, while CheckCompletion, run each frame, lets the puppy go
 * once the remembered bar looks full. The activity Ref links the three: once it is cleared,
 * CheckCompletion has nothing left to act on.
 */
#include "puppy/ActivityContacts.h"

#include "data/PrefStrings.h"
#include "data/UserInfo.h"
#include "platform/core/Log.h"
#include "puppy/ActivityBar.h"
#include "puppy/PlayerController.h"
#include "puppy/PuppyHome.h"
#include "sound/AudioController.h"
#include "shell/NotificationAlertController.h"

namespace {

constexpr const char* kShowZzz = "ShowZZZ";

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
  PuppyHome* home = PuppyHome::instance.get();
  if (home == nullptr) {
    platform::log::Warning("ActivityContacts: a contact of the puppy with no home controller in the scene was ignored.");
    return;
  }
  // Has to run before the tag is examined, because the toilet and bed branches read the bar it
  // remembers.
  StartIdleActivity(*home);
  if (otherTag == PrefStrings::ToiletID) {
    puppy.Toilet();
    UpdateActivityAction(PrefStrings::ToiletID);
    const ActivityBar* remembered = activity.get();
    home->ShowNewspaper(remembered != nullptr && remembered->ShownFill() < PrefStrings::MaxProgressFillAmount);
  } else if (otherTag == PrefStrings::BathID) {
    puppy.Bath();
    UpdateActivityAction(PrefStrings::BathID);
    if (AudioController* sounds = AudioController::instance.get()) sounds->PlayBathClip();
  } else if (otherTag == PrefStrings::SleepID) {
    RaiseLongProcessAlertOnce();
    UpdateActivityAction(PrefStrings::SleepID);
    puppy.Sleep();
    // The name is the handle by which End cancels the marker if the puppy leaves before the delay
    // is over.
    owner_.Invoke(kShowZzz, zzzDelay_, [] { ShowZZZ(); });
  } else {
    return;
  }
  SetAtIdleActivity(true);
}

// Any contact at all outside the hand-care activities counts: the puppy stays where it was sent.
void ActivityContacts::StartIdleActivity(const PuppyHome& home) {
  checkActivity = !IsHandCare(home.ActiveActivity());
  // During hand care the bar remembered earlier is left alone, and checkActivity being false also
  // stops CheckCompletion.
  if (!checkActivity) return;
  ActivityBar* current = home.CurrentActivity();
  if (current == nullptr) return;
  activity = current;
  current->SetIdleActivity(true);
}

void ActivityContacts::RaiseLongProcessAlertOnce() {
  const PuppyHome* home = PuppyHome::instance.get();
  if (sleepAlertShown || (home != nullptr && home->IsTutorialOn())) return;
  // Over a full bar there is nothing left to wait for; the home says so with its own alert.
  const ActivityBar* sleep = activity.get();
  if (sleep != nullptr && sleep->Level() >= PrefStrings::MaxProgressFillAmount) return;
  NotificationAlertController* alerts = NotificationAlertController::instance.get();
  if (alerts == nullptr) return;
  alerts->AddNotificationAlert("A Long Process", "It will take a while to fill this activity.", {}, false);
  // Set only once the alert has been handed over. A contact during the tutorial, over a full bar
  // or without an alert controller leaves it unset, so a later one can still raise the alert.
  sleepAlertShown = true;
}

void ActivityContacts::End(PlayerController& puppy, const platform::Contact& contact) {
  const std::string& otherTag = contact.otherTag;
  const platform::GameObject* other = contact.other.get();
  // An object that no longer exists counts like a hidden one, so the puppy is not posed for it
  // either.
  const bool leftByItself = other != nullptr && other->activeInHierarchy();
  PuppyHome* home = PuppyHome::instance.get();
  if (home == nullptr) {
    platform::log::Warning("ActivityContacts: the end of a contact with no home controller in the scene was ignored.");
    return;
  }
  checkActivity = !IsHandCare(home->ActiveActivity());
  home->ShowSleepMarker(false);
  if (checkActivity) {
    // The home's current bar takes precedence over the remembered one; with no current bar, the
    // remembered one is still released. Forgetting it afterwards keeps CheckCompletion from ending
    // a stay that is already over.
    if (ActivityBar* current = home->CurrentActivity()) activity = current;
    if (ActivityBar* remembered = activity.get()) remembered->SetIdleActivity(false);
    activity = nullptr;
  }
  if (otherTag == PrefStrings::ToiletID) {
    home->ShowNewspaper(false);
    if (leftByItself) puppy.PlayAnim("Idle", true);
  }
  if (otherTag == PrefStrings::SleepID) {
    StopActivitySound();
    if (leftByItself) puppy.PlayAnim("Idle", true);
    // Without this, a puppy that gets up early would have the sleep marker appear after it has
    // left the bed.
    owner_.CancelInvoke(kShowZzz);
    home->ShowSleepMarker(false);
  }
  if (otherTag == PrefStrings::BathID) {
    StopActivitySound();
    if (leftByItself) {
      puppy.Swim(false, true);
      puppy.PlayAnim("Idle", true);
    }
    home->ShowNewspaper(false);
  }
  SetAtIdleActivity(false);
}

void ActivityContacts::CheckCompletion(PlayerController& puppy) {
  if (!checkActivity) return;
  ActivityBar* remembered = activity.get();
  if (remembered == nullptr || !remembered->IsIdleActivity()) return;
  // Tests the fill on show rather than Level(), the value it is easing towards, so the puppy does
  // not leave while the bar still looks unfinished.
  if (remembered->ShownFill() < PrefStrings::MaxProgressFillAmount) return;
  // Clearing the flag and then the Ref makes this happen once per stay; the next frame stops at
  // the null check.
  remembered->SetIdleActivity(false);
  puppy.GetPuppyOut();
  activity = nullptr;
}

void ActivityContacts::UpdateActivityAction(const std::string& activityId) {
  PuppyHome* home = PuppyHome::instance.get();
  if (home == nullptr) return;
  home->MoveToNextSessionIfOnTutorial(activityId);
  home->LogActivityAction(activityId);
}

// Runs after a delay and captures nothing, so it looks the home up afresh and does nothing if it
// has gone.
void ActivityContacts::ShowZZZ() {
  if (PuppyHome* home = PuppyHome::instance.get()) home->ShowSleepMarker(true);
}
