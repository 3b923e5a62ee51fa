#pragma once
// A small world on a headless engine around the puppy: a home with five
// activity bars (held still, so a test sets their fill), the alert queue
// (held, never shown), the tap handler, a camera looking at the puppy, and trigger boxes
// tagged "Toilet", "Bath" and "Sleep" away from it. The puppy has an animator
// with every state one second long, a Rigidbody without gravity and a capsule
// tagged "Dog". Fixed delta, fixed seed, frozen wall clock.
//
// The puppy needs only what PuppyHome answers, so its own tests give it a
// FakeHome that does what it is asked and remembers it (its tutorial off, its
// player record not in until the test says so); the home's tests build the
// real one, with its tutorial and player database, through a HomeMaker.

#include "data/UserInfo.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "puppy/ActivityBar.h"
#include "puppy/Interaction.h"
#include "puppy/PlayerController.h"
#include "puppy/PuppyHome.h"
#include "shell/NotificationAlertController.h"
#include "support/ScopedStorage.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

// A bar that shows what the test gives it.
class FakeBar final : public ActivityBar {
 public:
  float fill = 0.5f;
  bool isIdleActivity = false;

  float ShownFill() const override { return fill; }
  // Held still: nothing was banked.
  float Level() const override { return 0.0f; }
  bool IsIdleActivity() const override { return isIdleActivity; }
  void SetIdleActivity(bool idle) override { isIdleActivity = idle; }
};

// A home that does what the puppy asks of it and remembers it.
class FakeHome final : public PuppyHome {
 public:
  std::string currentlyActiveActivity;
  platform::Ref<FakeBar> currentActivityProgressController;
  platform::Ref<Interaction> interaction;
  platform::Ref<platform::GameObject> newspaper;
  platform::Ref<platform::GameObject> sleepZzzObject;
  std::vector<ObjectTypeID> extraObjectsShown;
  int foodCancelled = 0;
  std::vector<std::pair<float, float>> experience;
  std::vector<std::string> switchedTo;
  bool tutorialOn = false;
  std::vector<std::string> tutorialActions;
  std::vector<std::string> loggedActions;
  int toysThrown = 0;
  bool hasPlayerDatabase = true;
  bool recordLoaded = false;

  const std::string& ActiveActivity() const override { return currentlyActiveActivity; }
  ActivityBar* CurrentActivity() const override { return currentActivityProgressController.get(); }
  ::Interaction* TapHandler() const override { return interaction.get(); }
  // As the home's happiness has it: care pays until the open activity's bar is full.
  bool IsExperienceGrantable() const override {
    const FakeBar* bar = currentActivityProgressController.get();
    return bar == nullptr || bar->fill < 0.98f;
  }
  void ShowExtraObjects(ObjectTypeID type) override { extraObjectsShown.push_back(type); }
  void CancelFoodFromInventory() override { ++foodCancelled; }
  void ShowNewspaper(bool shown) override { Show(newspaper, shown); }
  void ShowSleepMarker(bool shown) override { Show(sleepZzzObject, shown); }
  void AddExperience(float xp, float progressAmount) override { experience.emplace_back(xp, progressAmount); }
  void SwitchToDifferentEnvironment(const std::string& interactionType) override {
    switchedTo.push_back(interactionType);
  }
  bool IsTutorialOn() const override { return tutorialOn; }
  void MoveToNextSessionIfOnTutorial(const std::string& activityId) override { tutorialActions.push_back(activityId); }
  void LogActivityAction(const std::string& activityId) override { loggedActions.push_back(activityId); }
  void ToyThrown() override { ++toysThrown; }
  bool HasPlayerDatabase() const override { return hasPlayerDatabase; }
  bool IsRecordLoaded() const override { return recordLoaded; }

 private:
  static void Show(const platform::Ref<platform::GameObject>& object, bool shown) {
    if (platform::GameObject* target = object.get()) target->SetActive(shown);
  }
};

class PuppyFixture : public ::testing::Test {
 protected:
  static constexpr double kDelta = 1.0 / 60.0;
  static constexpr float kStateLength = 1.0f;
  inline static const glm::vec3 kToiletAt{20.0f, 0.0f, 0.0f};
  inline static const glm::vec3 kBathAt{-20.0f, 0.0f, 0.0f};
  inline static const glm::vec3 kBedAt{0.0f, 0.0f, 20.0f};
  inline static const std::vector<std::string> kActivityIds{"Food", "Sleep", "Bath", "Toilet", "Play"};

  // What a home gives the fixture: how a test opens an activity without the home's walking, and sets a bar.
  struct HomeHooks {
    std::function<void(const std::string&)> open;
    std::function<void(const std::string&, float)> setFill;
  };
  // Builds a home on `root` with one bar per activity id into `bars`, around the fixture's
  // tap handler, sleep marker and newspaper.
  using HomeMaker = std::function<HomeHooks(PuppyFixture&, platform::GameObject& root)>;

  PuppyFixture();
  explicit PuppyFixture(const HomeMaker& makeHome);
  ~PuppyFixture() override;

  void Step(int frames = 1);
  void StepSeconds(double seconds);

  // Opens an activity for the puppy without the home's walking: what the contacts and taps read.
  void Open(const std::string& id) { hooks.open(id); }
  void SetFill(const std::string& id, float fill) { hooks.setFill(id, fill); }
  ActivityBar& Bar(const std::string& id) { return *bars.at(id); }
  platform::GameObject& Spot(const std::string& tag) { return *spots.at(tag); }
  platform::GameObject& MakeEmpty(const std::string& name, glm::vec3 at);

  std::string State() const { return puppyAnim->GetCurrentAnimatorStateInfo().name; }
  glm::vec3 PuppyAt() const { return puppy->transform().position(); }
  glm::vec3 PuppyOnScreen() const { return camera->WorldToScreenPoint(PuppyAt()); }
  static int Alerts(const std::string& title);

 public:
  // The world, open to a HomeMaker as well as to the tests.
  testsupport::ScopedStorage storage;
  platform::Engine engine;
  // Only with the fixture's own home.
  FakeHome* home = nullptr;
  NotificationAlertController* alerts = nullptr;
  Interaction* interaction = nullptr;
  platform::Camera* camera = nullptr;
  platform::GameObject* zzz = nullptr;
  platform::GameObject* newspaper = nullptr;
  PlayerController* puppy = nullptr;
  platform::Animator* puppyAnim = nullptr;
  std::map<std::string, ActivityBar*> bars;
  std::map<std::string, platform::GameObject*> spots;

 private:
  static HomeHooks MakeFakeHome(PuppyFixture& fixture, platform::GameObject& root);
  void BuildServices(platform::GameObject& root);
  void BuildPuppy(platform::GameObject& root);
  void BuildSpots(platform::GameObject& root);

  HomeHooks hooks;
};
