/*
 * Steps a small scene frame by frame to check the fan of settings buttons and the question that
 * the back key raises before quitting. Both fixtures build and wire their components in the
 * constructor, and from then on time passes only through Step with a fixed delta, so each wait is
 * an exact number of frames. The quit tests never draw the alert: they read it from the static
 * queue of pending alerts and call its stored callbacks themselves.
 */
#include "shell/ExitApplication.h"
#include "shell/NotificationAlertController.h"
#include "shell/UISettingsController.h"

#include "platform/core/Application.h"
#include "platform/engine/BuildScope.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

class SettingsFan : public ::testing::Test {
 protected:
  static constexpr double kDelta = 0.1;
  static constexpr glm::vec2 kGear{30, -150};

  SettingsFan() {
    // The scope closes with the constructor, after the rects are assigned. The first test looks
    // for the folded fan before any Step, so the folding has to be done by then.
    const platform::BuildScope building(engine);
    auto& scene = engine.scenes().GetActiveScene();
    gear = &scene.CreateGameObject("Gear").AddComponent<platform::RectTransform>();
    gear->SetAnchoredPosition(kGear);
    for (std::size_t k = 0; k < buttons.size(); ++k) {
      buttons[k] = &scene.CreateGameObject("Fanned" + std::to_string(k)).AddComponent<platform::RectTransform>();
      // The buttons start opened out, so finding them at the gear later proves that the controller
      // moved them.
      buttons[k]->SetAnchoredPosition(Open(k));
    }
    fan = &scene.CreateGameObject("Settings").AddComponent<UISettingsController>();
    fan->settingButtonRect = *gear;
    fan->petChangeButtonRect = *buttons[0];
    fan->soundButtonRect = *buttons[1];
    fan->musicButtonRect = *buttons[2];
    fan->logoutRect = *buttons[3];
    fan->tutorialRect = *buttons[4];
    fan->optionsRect = *buttons[5];
  }
  // Button k opens 110 units below the one before: k = 0 lies at (30, -260), k = 5 at (30, -810).
  static glm::vec2 Open(std::size_t k) { return kGear + glm::vec2(0, -110.0f * static_cast<float>(k + 1)); }
  void Seconds(double seconds) {
    // Adding 0.5 rounds to the nearest frame: 0.3 / 0.1 falls just short of 3 in floating point
    // and would otherwise give two steps.
    for (int i = 0; i < static_cast<int>(seconds / kDelta + 0.5); ++i) engine.Step(kDelta);
  }
  // Compares without tolerance, so false means that at least one button is not exactly at its end.
  bool AllAt(bool open) const {
    for (std::size_t k = 0; k < buttons.size(); ++k)
      if (buttons[k]->anchoredPosition() != (open ? Open(k) : kGear)) return false;
    return true;
  }

  platform::Engine engine;
  platform::RectTransform* gear = nullptr;
  std::array<platform::RectTransform*, 6> buttons{};
  UISettingsController* fan = nullptr;
};

TEST_F(SettingsFan, StartsFoldedUnderTheGearAndFansOutInASecond) {
  EXPECT_TRUE(AllAt(false));
  fan->ShowSettings();
  EXPECT_TRUE(fan->shown());
  Seconds(0.5);
  EXPECT_FALSE(AllAt(true));
  Seconds(0.6);
  EXPECT_TRUE(AllAt(true));
}

TEST_F(SettingsFan, AnOpenFanFoldsBackByItselfAfterTenSeconds) {
  fan->ShowSettings();
  Seconds(9.8);
  EXPECT_TRUE(fan->shown());
  EXPECT_TRUE(AllAt(true));
  Seconds(0.3);
  EXPECT_FALSE(fan->shown());
  Seconds(1.1);
  EXPECT_TRUE(AllAt(false));
}

TEST_F(SettingsFan, APressWithinTheTenSecondsFoldsAtOnceAndCancelsTheLaterFold) {
  fan->ShowSettings();
  Seconds(4);
  fan->ShowSettings();
  EXPECT_FALSE(fan->shown());
  Seconds(1.1);
  EXPECT_TRUE(AllAt(false));
  fan->ShowSettings();
  // The first opening is now 12.1 seconds old (4 + 1.1 + 7) and the second 7, so a fold left over
  // from the first would show here.
  Seconds(7);
  EXPECT_TRUE(fan->shown()) << "the first opening's fold is gone: ten seconds from the second opening";
  Seconds(3.1);
  EXPECT_FALSE(fan->shown());
}

// The back key, the alert queue held (never drawn), and the quit request the runner would honour.
class BackKey : public ::testing::Test {
 protected:
  static constexpr double kDelta = 0.05;

  BackKey() {
    // The quit request, the flag and the alert queue are static and outlive the engine, so they
    // are cleared before the scene is built and again in the destructor.
    platform::Application::Reset();
    ExitApplication::called = false;
    NotificationAlertController::ClearPendingAlerts();
    const platform::BuildScope building(engine);
    auto& scene = engine.scenes().GetActiveScene();
    alerts = &scene.CreateGameObject("Alerts").AddComponent<NotificationAlertController>();
    exit = &scene.CreateGameObject("Exit").AddComponent<ExitApplication>();
    exit->saveRecord = [this] { ++saves; };
    exit->takeServedFoodBack = [this] { ++foodTakenBack; };
  }
  ~BackKey() override {
    NotificationAlertController::ClearPendingAlerts();
    ExitApplication::called = false;
    platform::Application::Reset();
  }
  void Press() {
    platform::Input::QueueKey(platform::KeyCode::Escape, true);
    platform::Input::QueueKey(platform::KeyCode::Escape, false);
    engine.Step(kDelta);
  }
  void Seconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kDelta + 0.5); ++i) engine.Step(kDelta);
  }
  static std::size_t Queued() { return NotificationAlertController::PendingAlerts().size(); }
  static const NotificationAlertController::NotificationHolderClass& Question() {
    return NotificationAlertController::PendingAlerts().front();
  }

  platform::Engine engine;
  NotificationAlertController* alerts = nullptr;
  ExitApplication* exit = nullptr;
  int saves = 0;
  int foodTakenBack = 0;
};

TEST_F(BackKey, OnePressShowsNothingAndASecondAsksHalfASecondLater) {
  // Held in the queue, not shown, so the test reads the question as queued.
  alerts->SetEnabled(false);
  Press();
  Seconds(1);
  EXPECT_EQ(Queued(), 0u);
  Press();
  // The press itself took a frame of 0.05, so this wait ends at 0.45 seconds and the next one at
  // 0.6.
  Seconds(0.4);
  EXPECT_EQ(Queued(), 0u);
  Seconds(0.15);
  ASSERT_EQ(Queued(), 1u);
  EXPECT_EQ(Question().title, "Quit Application");
  EXPECT_EQ(Question().content, "Do you want to Quit?");
  EXPECT_TRUE(Question().call2) << "Yes and No";
  EXPECT_FALSE(Question().showTransition);
  EXPECT_EQ(foodTakenBack, 1) << "the table is cleared before the question";
}

TEST_F(BackKey, FivePressesQueueOneQuestion) {
  alerts->SetEnabled(false);
  // Five presses take 0.25 seconds, so the last three arrive while the question is still waiting
  // out its half second.
  for (int k = 0; k < 5; ++k) Press();
  Seconds(1);
  EXPECT_EQ(Queued(), 1u);
}

TEST_F(BackKey, NoPlaysOnAndTheNextQuestionNeedsTwoPressesAgain) {
  alerts->SetEnabled(false);
  Press();
  Press();
  Seconds(0.6);
  ASSERT_EQ(Queued(), 1u);
  // Copied, because clearing the queue on the next line destroys the entry that Question() refers
  // to.
  const auto no = Question().call2;
  NotificationAlertController::ClearPendingAlerts();
  alerts->SetEnabled(true);
  no();
  alerts->SetEnabled(false);
  EXPECT_FALSE(ExitApplication::called);
  EXPECT_FALSE(platform::Application::quitRequested());
  Press();
  Seconds(1);
  EXPECT_EQ(Queued(), 0u) << "one press after No shows nothing";
  Press();
  Seconds(0.6);
  EXPECT_EQ(Queued(), 1u);
}

TEST_F(BackKey, YesSavesAndQuits) {
  alerts->SetEnabled(false);
  Press();
  Press();
  Seconds(0.6);
  ASSERT_EQ(Queued(), 1u);
  Question().call1();
  EXPECT_EQ(saves, 1);
  EXPECT_TRUE(platform::Application::quitRequested());
}

}  // namespace
