#pragma once
// What a contact of the puppy's body with a room object means for the care
// activities: the toilet, bathtub and bed start an idle activity (a bar that
// fills while the puppy stays), the end of the contact stops it, and a bar
// that fills up sends the puppy out by itself. The puppy controller and the
// separate contact component each own one, with their own memory of the
// activity, of the long-process alert and of the sleep marker's delay.

#include "platform/engine/Component.h"
#include "platform/engine/Contact.h"
#include "platform/engine/Ref.h"

#include <string>

class ActivityBar;
class PlayerController;
class PuppyHome;

class ActivityContacts {
 public:
  // `owner` schedules the sleep marker `zzzDelay` seconds after the puppy lies down.
  ActivityContacts(platform::Component& owner, double zzzDelay) : owner_(owner), zzzDelay_(zzzDelay) {}

  void Begin(PlayerController& puppy, const std::string& otherTag);
  // An activity object that the home hid (its activity closed) ends its contact
  // too, but the home has already taken the puppy out and placed it for what it
  // opened: then only the flags change, and the puppy is not moved or posed again.
  void End(PlayerController& puppy, const platform::Contact& contact);
  // Once per frame: a full idle activity lets the puppy go.
  void CheckCompletion(PlayerController& puppy);

  // Tutorial progress and the analytics event of a care action.
  static void UpdateActivityAction(const std::string& activityId);
  static void ShowZZZ();

 private:
  static bool IsHandCare(const std::string& activityId);
  void RaiseLongProcessAlertOnce();
  void StartIdleActivity(const PuppyHome& home);

  platform::Component& owner_;
  double zzzDelay_;
  platform::Ref<ActivityBar> activity;
  bool checkActivity = false;
  bool sleepAlertShown = false;
};
