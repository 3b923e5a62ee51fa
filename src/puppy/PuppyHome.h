#pragma once
// The home as the puppy sees it: what the puppy reads of it (the open
// activity and its bar, the tap handler, whether care still earns
// experience, whether the tutorial runs, whether the player record is in)
// and what it asks of it or tells it (objects to show, the served food back,
// experience, a room, a care action, a throw). The puppy knows no home
// controller, tutorial or player database: the scene
// that builds the home adds the component that answers these, and the
// puppy's components find it through `instance`, so the dependency runs from
// the home to the puppy only.

#include "data/ObjectKinds.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <string>

class ActivityBar;
class Interaction;

class PuppyHome : public platform::Component {
 public:
  inline static platform::Ref<PuppyHome> instance;

  // The open activity's id, empty for none.
  virtual const std::string& ActiveActivity() const = 0;
  // The open activity's bar; nullptr for none.
  virtual ActivityBar* CurrentActivity() const = 0;
  // The home's tap handler; nullptr when it has none.
  virtual ::Interaction* TapHandler() const = 0;
  // False once the happiness is full and care earns nothing more.
  virtual bool IsExperienceGrantable() const = 0;

  virtual void ShowExtraObjects(ObjectTypeID type) = 0;
  virtual void CancelFoodFromInventory() = 0;
  // The newspaper under the puppy on the toilet, and the marker over it asleep.
  virtual void ShowNewspaper(bool shown) = 0;
  virtual void ShowSleepMarker(bool shown) = 0;
  virtual void AddExperience(float xp, float progressAmount) = 0;
  virtual void SwitchToDifferentEnvironment(const std::string& interactionType) = 0;

  virtual bool IsTutorialOn() const = 0;
  // A care action the tutorial may be waiting for.
  virtual void MoveToNextSessionIfOnTutorial(const std::string& activityId) = 0;
  // The analytics event of a care action.
  virtual void LogActivityAction(const std::string& activityId) = 0;
  // A toy left the hand: the first throw ends the play tutorial's wait.
  virtual void ToyThrown() = 0;
  // Whether the scene has a player database at all, and whether it has loaded the record.
  virtual bool HasPlayerDatabase() const = 0;
  virtual bool IsRecordLoaded() const = 0;

 protected:
  void Awake() override {
    if (!instance) instance = this;
  }
};
