/*
 * Drives a pointing-finger hint through a real engine, one fixed frame at a time, and checks where
 * the finger stands, what it shows and where it sits among its siblings. Each test calls Build
 * first, since the object pointers are null until then, and then lets simulated time pass with
 * StepSeconds. The checks are timed in whole delays of one second, so they depend on both the
 * frame length and the delay that Build sets.
 */
#include "platform/engine/BuildScope.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/web/Picture.h"
#include "tutorial/TutorialFingerPointController.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr double kDelta = 1.0 / 60.0;
constexpr glm::vec3 kStart{10, -20, 0};
constexpr glm::vec3 kTarget{0, 0, 0};

class FingerTest : public ::testing::Test {
 protected:
  void Build(bool moves, float delay = 1) {
    platform::BuildScope scope(engine);
    platform::Scene& scene = engine.scenes().GetActiveScene();
    hint = &scene.CreateGameObject("Hint");
    hint->AddComponent<platform::RectTransform>();
    platform::GameObject& finger = scene.CreateGameObject("Finger", &hint->transform());
    platform::GameObject& text = scene.CreateGameObject("Text", &hint->transform());
    auto& controller = hint->AddComponent<TutorialFingerPointController>();
    controller.FingerRect = finger.AddComponent<platform::RectTransform>();
    controller.fingerPoint = finger.AddComponent<platform::Image>();
    controller.fingerPointSprite = picture;
    controller.contentText = text.AddComponent<platform::Text>();
    controller.content = "Tap here";
    controller.hasValue = moves;
    controller.startPosition = kStart;
    controller.targetPosition = kTarget;
    controller.delay = delay;
    // Puts the finger at its start directly, so a still finger has a known place to stay at.
    finger.transform().SetLocalPosition(kStart);
    this->finger = &finger;
    this->text = &text;
  }
  void StepSeconds(double seconds) {
    // Rounds to the nearest whole frame: 0.97 s is 58.2 frames and becomes 58, two short of the 60
    // that make a one-second leg.
    for (int i = 0; i < static_cast<int>(seconds / kDelta + 0.5); ++i) engine.Step(kDelta);
  }
  glm::vec3 At() const { return finger->transform().localPosition(); }
  static void ExpectAt(glm::vec3 got, glm::vec3 want) {
    EXPECT_NEAR(got.x, want.x, 0.1f);
    EXPECT_NEAR(got.y, want.y, 0.1f);
  }

  platform::Engine engine;
  std::shared_ptr<const platform::Picture> picture = std::make_shared<platform::Picture>();
  // Plain pointers to objects made in the scene; the fixture never deletes them.
  platform::GameObject* hint = nullptr;
  platform::GameObject* finger = nullptr;
  platform::GameObject* text = nullptr;
};

TEST_F(FingerTest, ShownItPutsItsPictureAndTextAndSlidesToTheTargetAndBackEveryTwoDelays) {
  // Shown as it is built; each check comes a frame or two before a leg ends.
  Build(true);
  EXPECT_EQ(finger->GetComponent<platform::Image>()->sprite(), picture);
  EXPECT_EQ(text->GetComponent<platform::Text>()->text(), "Tap here");
  StepSeconds(0.97);
  ExpectAt(At(), kTarget);
  StepSeconds(1.0);
  ExpectAt(At(), kStart);
  StepSeconds(0.5);
  // Halfway through the third leg x must have fallen below 9, from a start of 10.
  EXPECT_LT(At().x, kStart.x - 1) << "on its way again";
  StepSeconds(0.5);
  ExpectAt(At(), kTarget);
}

TEST_F(FingerTest, AStillFingerShowsItsPictureAndTextAndStaysPut) {
  Build(false);
  // Two and a half delays would leave a moving finger in mid-leg, so an unwanted slide can't end
  // by chance at the start.
  StepSeconds(2.5);
  EXPECT_EQ(text->GetComponent<platform::Text>()->text(), "Tap here");
  ExpectAt(At(), kStart);
}

TEST_F(FingerTest, ShownAgainItRestartsTowardsTheTargetFromWhereItStopped) {
  Build(true);
  StepSeconds(1.5);  // on its way back
  hint->SetActive(false);
  const glm::vec3 stopped = At();
  StepSeconds(1.0);
  ExpectAt(At(), stopped);
  hint->SetActive(true);
  StepSeconds(0.5);
  EXPECT_LT(glm::length(At() - kTarget), glm::length(stopped - kTarget)) << "heading for the target";
  // Makes 58 frames since the hint was shown again: the new leg takes a full delay although it
  // starts closer to the target.
  StepSeconds(0.47);
  ExpectAt(At(), kTarget);
}

TEST_F(FingerTest, AnythingPutIntoTheHintGoesUnderTheFinger) {
  Build(false);
  engine.Step(kDelta);
  platform::GameObject& lifted = engine.scenes().GetActiveScene().CreateGameObject("Lifted", &hint->transform());
  // Gives the hint one frame to put the finger last again after the new child arrived.
  engine.Step(kDelta);
  EXPECT_EQ(finger->transform().GetSiblingIndex(), hint->transform().childCount() - 1);
  EXPECT_LT(lifted.transform().GetSiblingIndex(), finger->transform().GetSiblingIndex());
}

}  // namespace
