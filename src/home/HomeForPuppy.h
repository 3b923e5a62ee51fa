#pragma once
// The home as its puppy sees it: the scene that builds the home adds this
// beside the home controller, and the puppy's components reach the home only
// through it. Each answer comes from the home controller and the happiness bar
// it is given (or, unwired, from the scene's instances of them), and from the
// scene's tutorial and player database.

#include "home/GameController.h"
#include "home/HappinessBarController.h"
#include "platform/engine/Ref.h"
#include "puppy/PuppyHome.h"

class HomeForPuppy final : public PuppyHome {
 public:
  platform::Ref<GameController> game;
  platform::Ref<HappinessBarController> happiness;

  const std::string& ActiveActivity() const override;
  ActivityBar* CurrentActivity() const override;
  ::Interaction* TapHandler() const override;
  bool IsExperienceGrantable() const override;

  void ShowExtraObjects(ObjectTypeID type) override;
  void CancelFoodFromInventory() override;
  void ShowNewspaper(bool shown) override;
  void ShowSleepMarker(bool shown) override;
  void AddExperience(float xp, float progressAmount) override;
  void SwitchToDifferentEnvironment(const std::string& interactionType) override;

  bool IsTutorialOn() const override;
  void MoveToNextSessionIfOnTutorial(const std::string& activityId) override;
  void LogActivityAction(const std::string& activityId) override;
  void ToyThrown() override;
  bool HasPlayerDatabase() const override;
  bool IsRecordLoaded() const override;

 private:
  GameController* Game() const;
};
