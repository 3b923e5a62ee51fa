/*
 * Runs the cloud start-up components and the sign-in greeting against a cloud whose dependency
 * check can be made to fail, and checks the names built for analytics events. A fixture test
 * configures the cloud first, then adds its components and steps the engine until the outcome has
 * reached them. The cloud and the CloudManager instance are static, so the fixture clears both
 * when it ends.
 */
#include "platform/cloud/Cloud.h"
#include "platform/cloud/CloudAuth.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "startup/AnalyticsEventNames.h"
#include "startup/CloudInit.h"
#include "startup/CloudManager.h"
#include "startup/CurrentUser.h"

#include "support/LogCapture.h"
#include "support/ScopedStorage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// The small cloud components on an engine of their own; the dependency check
// completes on the cloud's worker thread, so waits poll in real time, bounded.
class CloudComponents : public ::testing::Test {
 protected:
  void Configure(bool failCheck) { platform::Cloud::Configure({.failDependencyCheck = failCheck}); }
  // Runs before the engine member destroys the managers, so the static pointer is already null
  // when its target goes.
  ~CloudComponents() override {
    CloudManager::_instance = nullptr;
    platform::Cloud::Shutdown();
  }

  // Tests the condition before the clock, so one that already holds returns true without a Step.
  // Each round runs a frame and sleeps a millisecond to give the worker thread real time; after
  // five seconds it gives up with false.
  bool StepUntil(const std::function<bool()>& done) {
    const auto start = std::chrono::steady_clock::now();
    while (!done()) {
      if (std::chrono::steady_clock::now() - start > std::chrono::seconds(5)) return false;
      engine.Step(1.0 / 60.0);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  platform::Scene& scene() { return engine.scenes().GetActiveScene(); }

  testsupport::ScopedStorage storage;
  platform::Engine engine;
};

TEST_F(CloudComponents, WaitingCloudInitEnablesTheGreetingOnlyWhenTheCloudIsAvailable) {
  for (bool fail : {false, true}) {
    Configure(fail);
    platform::GameObject& object = scene().CreateGameObject(fail ? "failing" : "working");
    auto& user = object.AddComponent<CurrentUser>();
    // The greeting starts disabled, so in the working round something must have enabled it, and in
    // the failing round it has to stay as it is.
    user.SetEnabled(false);
    auto& init = object.AddComponent<CloudInit>();
    init.currentUser = user;
    // Gives CloudInit a frame to begin its check; one that has not begun could be taken for one
    // that has finished.
    engine.Step(1.0 / 60.0);
    EXPECT_TRUE(StepUntil([&] { return !init.IsRunningCheck(); })) << fail;
    EXPECT_EQ(user.enabled(), !fail);
  }
}

TEST_F(CloudComponents, ASecondCloudManagerSaysSoAndLeavesTheFirstInPlace) {
  Configure(false);
  auto& first = scene().CreateGameObject("first").AddComponent<CloudManager>();
  int announced = 0;
  first.onCloudInitialized.Subscribe([&] { ++announced; });
  testsupport::LogCapture log;
  scene().CreateGameObject("second").AddComponent<CloudManager>();
  EXPECT_TRUE(log.Contains("already exists"));
  EXPECT_EQ(CloudManager::Instance(), &first);
  EXPECT_TRUE(StepUntil([&] { return announced > 0; }));
  EXPECT_TRUE(first.App());
  // One more frame would show a repeated announcement.
  engine.Step(1.0 / 60.0);
  EXPECT_EQ(announced, 1) << "announced once";
}

TEST_F(CloudComponents, TheGreetingFollowsEverySignInAndOut) {
  Configure(false);
  platform::GameObject& object = scene().CreateGameObject("greeting");
  auto& label = object.AddComponent<platform::Text>();
  auto& user = object.AddComponent<CurrentUser>();
  user.label = label;
  engine.Step(1.0 / 60.0);
  EXPECT_EQ(label.text(), "");
  // The label has to change within the call, as no Step follows before it is read.
  platform::Cloud::Auth().SignIn({.userId = "u1", .email = "pup@example.org"});
  EXPECT_EQ(label.text(), "Welcome: pup@example.org");
  platform::Cloud::Auth().SignOut();
  EXPECT_EQ(label.text(), "");
}

TEST(AnalyticsEventNames, BuildTheActivityNames) {
  EXPECT_EQ(AnalyticsEventNames::GetActivityEvent("Bath", ActivityEventType::ActivityAction), "activity_Bath_action");
  EXPECT_EQ(AnalyticsEventNames::GetActivityEvent("Sleep", ActivityEventType::ActivityClick), "activity_Sleep_click");
  EXPECT_EQ(AnalyticsEventNames::GetActivityEvent("Food", ActivityEventType::TutorialStep), "tutorial_step_Food");
  EXPECT_EQ(AnalyticsEventNames::GetActivityEvent("Play", static_cast<ActivityEventType>(7)), "");
}

}  // namespace
