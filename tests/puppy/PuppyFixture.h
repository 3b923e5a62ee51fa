#pragma once
// A small home on a headless engine around the puppy: the home controller with
// its happiness bar and five activity bars (held still, so a test sets their
// fill), the tutorial, the alert queue (held, never shown), a player database
// that never loads by itself, the tap handler, a camera looking at the puppy,
// and trigger boxes tagged "Toilet", "Bath" and "Sleep" away from it. The
// puppy has an animator with every state one second long, a Rigidbody without
// gravity and a capsule tagged "Dog". Fixed delta, fixed seed, frozen wall clock.

#include "data/UserInfo.h"
#include "home/ActivityProgressController.h"
#include "home/GameController.h"
#include "home/HappinessBarController.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "puppy/Interaction.h"
#include "puppy/PlayerController.h"
#include "shell/NotificationAlertController.h"
#include "startup/CloudUserDatabase.h"
#include "support/ScopedStorage.h"
#include "tutorial/TutorialController.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

class PuppyFixture : public ::testing::Test {
 protected:
  static constexpr double kDelta = 1.0 / 60.0;
  static constexpr float kStateLength = 1.0f;
  inline static const glm::vec3 kToiletAt{20.0f, 0.0f, 0.0f};
  inline static const glm::vec3 kBathAt{-20.0f, 0.0f, 0.0f};
  inline static const glm::vec3 kBedAt{0.0f, 0.0f, 20.0f};

  PuppyFixture();
  ~PuppyFixture() override;

  void Step(int frames = 1);
  void StepSeconds(double seconds);

  // Opens an activity for the puppy without the home's walking: what the contacts and taps read.
  void Open(const std::string& id);
  void SetFill(const std::string& id, float fill);
  ActivityProgressController& Bar(const std::string& id) { return *bars.at(id); }
  platform::GameObject& Spot(const std::string& tag) { return *spots.at(tag); }
  platform::GameObject& MakeEmpty(const std::string& name, glm::vec3 at);

  std::string State() const { return puppyAnim->GetCurrentAnimatorStateInfo().name; }
  glm::vec3 PuppyAt() const { return puppy->transform().position(); }
  glm::vec3 PuppyOnScreen() const { return camera->WorldToScreenPoint(PuppyAt()); }
  static int Alerts(const std::string& title);

  testsupport::ScopedStorage storage;
  platform::Engine engine;
  GameController* home = nullptr;
  HappinessBarController* happiness = nullptr;
  TutorialController* tutorial = nullptr;
  CloudUserDatabase* database = nullptr;
  NotificationAlertController* alerts = nullptr;
  Interaction* interaction = nullptr;
  platform::Camera* camera = nullptr;
  platform::GameObject* zzz = nullptr;
  platform::GameObject* newspaper = nullptr;
  PlayerController* puppy = nullptr;
  platform::Animator* puppyAnim = nullptr;
  std::map<std::string, ActivityProgressController*> bars;
  std::map<std::string, platform::GameObject*> spots;

 private:
  void BuildHome(platform::GameObject& root);
  void BuildPuppy(platform::GameObject& root);
  void BuildSpots(platform::GameObject& root);
};
