// A collider without a Rigidbody falls asleep once still, so a step does not
// visit it again; nothing it takes part in may change for that.

#include "PhysicsTestSupport.h"

#include "platform/physics/Physics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace platform {
namespace {

using ::testing::UnorderedElementsAre;

class StillBodyTest : public PhysicsTest {
 protected:
  // Longer than a body takes to fall asleep.
  void KeepStill() { StepFrames(200); }
};

TEST_F(StillBodyTest, ABallStillLandsOnAFloorThatFellAsleep) {
  MakeFloor();
  KeepStill();
  Rigidbody& ball = MakeBall({0.0f, 3.0f, 0.0f});
  StepFrames(100);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
  EXPECT_THAT(heard, UnorderedElementsAre("Ball: collision enter Floor", "Floor: collision enter Ball"));
}

TEST_F(StillBodyTest, ASleepingZoneMovedOntoAKinematicBodyReportsTheEnterAndARayFindsItThere) {
  GameObject& zone = MakeBox("Zone", {5.0f, 0.0f, 0.0f}, glm::vec3(2.0f));
  zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
  Rigidbody& puppy = MakeBall({0.0f, 0.0f, 0.0f}, "Puppy");
  puppy.SetIsKinematic(true);
  KeepStill();
  ASSERT_TRUE(heard.empty());
  zone.transform().SetPosition({0.0f, 0.0f, 0.0f});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 10.0f, Physics::kAllLayers, hit,
                               QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.gameObject.get(), &zone);
  StepFrames(2);
  EXPECT_THAT(heard, UnorderedElementsAre("Zone: trigger enter Puppy", "Puppy: trigger enter Zone"));
}

}  // namespace
}  // namespace platform
