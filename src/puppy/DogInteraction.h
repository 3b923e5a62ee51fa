#pragma once
// The puppy's contact reactions on an object other than the puppy itself:
// what the toilet, bathtub and bed mean for the care activities, with every
// pose change handed to the puppy, and the sleep marker sooner than the
// puppy's own.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "puppy/ActivityContacts.h"

#include <string>

class PlayerController;
class PuppyHome;

class DogInteraction : public platform::Component {
 public:
  static constexpr double kZzzDelaySeconds = 2.0;

  platform::Ref<PlayerController> playerController;
  platform::Ref<PuppyHome> gameController;

  DogInteraction() : contacts(*this, kZzzDelaySeconds) {}

  void UpdateActivityAction(const std::string& activityId) { ActivityContacts::UpdateActivityAction(activityId); }
  void ShowZZZ() { ActivityContacts::ShowZZZ(); }

 protected:
  void Start() override;
  void Update() override;
  void OnCollisionEnter(const platform::Contact& contact) override { Begin(contact.otherTag); }
  void OnTriggerEnter(const platform::Contact& contact) override { Begin(contact.otherTag); }
  void OnCollisionExit(const platform::Contact& contact) override { End(contact); }
  void OnTriggerExit(const platform::Contact& contact) override { End(contact); }

 private:
  PlayerController* Puppy() const;
  void Begin(const std::string& otherTag);
  void End(const platform::Contact& contact);

  ActivityContacts contacts;
};
