/*
 * Checks what the physics world and the contact callbacks do when a body vanishes: by destroying
 * its object, destroying only its collider, or switching the object off and on. The fixture leaves
 * a ball at rest on the floor with an empty record. Each test then removes something, steps
 * frames, and compares raycasts with the recorded exits and enters. Raycasts show where bodies are
 * now, while contact messages wait for a physics step.
 */
#include "PhysicsTestSupport.h"

#include "platform/engine/Object.h"
#include "platform/physics/Physics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace platform {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// A ball resting on the floor, contact begun and heard.
class PhysicsLifetimeTest : public PhysicsTest {
 protected:
  void SetUp() override {
    MakeFloor();
    ball = &MakeBall({0.0f, 0.6f, 0.0f});
    // The ball's underside starts 0.1 above the floor and needs about 0.15 s to fall, so 20 steps
    // of 0.02 s are enough. Both recorders then hold one enter each, hence the 2.
    StepFrames(20);
    ASSERT_EQ(heard.size(), 2u);
    heard.clear();
  }

  // What a ray straight down through the ball meets first.
  std::string HitFromAbove() {
    RaycastHit hit;
    if (!Physics::Raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 100.0f, Physics::kAllLayers, hit)) return "";
    return hit.gameObject ? hit.gameObject->name() : "(gone)";
  }

  Rigidbody* ball = nullptr;
};

TEST_F(PhysicsLifetimeTest, ADestroyedObjectsBodyLeavesTheWorldAndItsPartnerHearsTheEnd) {
  ASSERT_EQ(HitFromAbove(), "Ball");
  Object::Destroy(ball->gameObject());
  StepFrames(1);
  EXPECT_EQ(HitFromAbove(), "Floor");
  EXPECT_THAT(heard, IsEmpty()) << "the end comes with the next physics step";
  StepFrames(1);
  EXPECT_THAT(heard, ElementsAre("Floor: collision exit Ball"));
  StepFrames(5);
  EXPECT_THAT(heard, ElementsAre("Floor: collision exit Ball"));
}

// Keeps the other object of the last contact end it heard.
class EndWatcher : public Component {
 public:
  void OnCollisionExit(const Contact& contact) override { ended = contact.other; }
  Ref<GameObject> ended;
};

TEST_F(PhysicsLifetimeTest, TheEndOfADestroyedPartnerReadsAbsent) {
  // The lookup by tag works because Make tags each object with its name. The watcher joins after
  // the contact began and still hears its end.
  EndWatcher& watcher = GameObject::FindWithTag("Floor")->AddComponent<EndWatcher>();
  Object::Destroy(ball->gameObject());
  StepFrames(2);
  EXPECT_THAT(heard, ElementsAre("Floor: collision exit Ball"));
  EXPECT_FALSE(watcher.ended) << "the tag is kept, the object is gone";
}

TEST_F(PhysicsLifetimeTest, DestroyingTheColliderAloneTurnsTheBodyIntoAPointMass) {
  Object::Destroy(*ball->GetComponent<SphereCollider>());
  StepFrames(1);
  EXPECT_EQ(HitFromAbove(), "Floor");
  StepFrames(30);
  // The ball object is alive here, so both sides hear the exit, unlike after destroying the whole
  // object.
  EXPECT_THAT(heard, UnorderedElementsAre("Ball: collision exit Floor", "Floor: collision exit Ball"));
  EXPECT_LT(ball->transform().position().y, 0.0f) << "nothing holds it up";
}

TEST_F(PhysicsLifetimeTest, ADeactivatedObjectLeavesAndComesBackWhereItsTransformIs) {
  GameObject& object = ball->gameObject();
  object.SetActive(false);
  EXPECT_EQ(HitFromAbove(), "Floor") << "its body left at once";
  StepFrames(1);
  EXPECT_THAT(heard, ElementsAre("Floor: collision exit Ball")) << "to the survivor only";
  StepFrames(10);
  heard.clear();

  // Moved while inactive, so the raycast below, made before any step, must find the body at x = 3
  // and not where it left.
  object.transform().SetPosition({3.0f, 0.6f, 0.0f});
  object.SetActive(true);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({3.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 100.0f, Physics::kAllLayers, hit));
  EXPECT_EQ(hit.gameObject.get(), &object);
  StepFrames(10);
  EXPECT_THAT(heard, UnorderedElementsAre("Ball: collision enter Floor", "Floor: collision enter Ball"));
  EXPECT_NEAR(object.transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsLifetimeTest, DeactivatingAndReactivatingWithinAFrameEndsAndBeginsTheContactAgain) {
  ball->gameObject().SetActive(false);
  ball->gameObject().SetActive(true);
  StepFrames(1);
  // One exit to the floor, none to the ball that was switched off, then one enter for each side: 3
  // in total. Only the exit's place at the front is fixed.
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[0], "Floor: collision exit Ball");
  EXPECT_THAT(std::vector<std::string>(heard.begin() + 1, heard.end()),
              UnorderedElementsAre("Ball: collision enter Floor", "Floor: collision enter Ball"));
}

}  // namespace
}  // namespace platform
