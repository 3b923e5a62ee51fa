/*
 * Exercises Rigidbody through real engine steps: kinematic switching, gravity, force modes,
 * constraints, drag, teleports and refused values. A test makes a ball, sets it up, steps a number
 * of frames and reads back its Transform and velocity. A frame is one fixed step of 0.02 s, so 50
 * frames make one second and the expected numbers follow from simple mechanics. Exact comparisons
 * are used where a body must not move at all, tolerances where the solver integrates.
 */
#include "PhysicsTestSupport.h"

#include "platform/physics/Physics.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>

namespace platform {
namespace {

using PhysicsRigidbodyTest = PhysicsTest;

TEST_F(PhysicsRigidbodyTest, TheKinematicSwitchHoldsDropsAndFollows) {
  Rigidbody& ball = MakeBall({0.0f, 3.0f, 0.0f});
  ball.SetIsKinematic(true);
  StepFrames(50);
  EXPECT_EQ(ball.transform().position().y, 3.0f) << "a kinematic body stays put under gravity";

  ball.SetIsKinematic(false);
  // Ten steps are 0.2 s of free fall: a speed of about 1.96 and a drop of about 0.2, clear of both
  // limits below.
  StepFrames(10);
  EXPECT_LT(ball.transform().position().y, 2.95f);
  EXPECT_LT(ball.velocity().y, -1.0f);

  ball.SetIsKinematic(true);
  const glm::vec3 held = ball.transform().position();
  StepFrames(10);
  EXPECT_EQ(ball.transform().position(), held) << "it stops where it was";
  // While the body is kinematic the Transform leads. After one step the ray must meet the top of
  // the ball at 1 + 0.5 = 1.5.
  ball.transform().SetPosition({4.0f, 1.0f, 0.0f});
  StepFrames(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({4.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, Physics::kInfinity, Physics::kAllLayers, hit))
      << "its body followed the Transform";
  EXPECT_EQ(hit.gameObject.get(), &ball.gameObject());
  EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);
}

TEST_F(PhysicsRigidbodyTest, ABodyMadeDynamicStartsAtRest) {
  Rigidbody& ball = MakeBall({0.0f, 3.0f, 0.0f});
  ball.SetIsKinematic(true);
  // With gravity off, any movement after the switch can only come from leftover velocity, so the
  // test can compare positions exactly.
  ball.SetUseGravity(false);
  StepFrames(1);
  // Covering 10 units in one step of 0.02 s amounts to a speed of 500. If that were kept at the
  // switch below, the ball would shoot upwards.
  ball.MovePosition({0.0f, 13.0f, 0.0f});
  StepFrames(1);
  ball.SetIsKinematic(false);
  EXPECT_EQ(ball.velocity(), glm::vec3(0.0f)) << "the kinematic glide does not carry over";
  StepFrames(10);
  EXPECT_EQ(ball.transform().position(), glm::vec3(0.0f, 13.0f, 0.0f)) << "without gravity it stays";
}

TEST_F(PhysicsRigidbodyTest, GravityIsPerEngineAndDefaultsToEarths) {
  // The fixture builds a new Engine for each test, so the gravity set below does not reach other
  // tests.
  EXPECT_EQ(Physics::gravity(), glm::vec3(0.0f, -9.81f, 0.0f));
  Physics::SetGravity({2.0f, 0.0f, 0.0f});
  Rigidbody& ball = MakeBall({0.0f, 0.0f, 0.0f});
  StepFrames(50);
  EXPECT_NEAR(ball.velocity().x, 2.0f, 1e-3f) << "one second of 2 m/s²";
  EXPECT_NEAR(ball.velocity().y, 0.0f, 1e-6f);
}

struct ForceCase {
  const char* name;
  ForceMode mode;
  glm::vec3 push;
  // Speed along x; it must be the same after a second step, because a push is used up by the first
  // one.
  float speedAfterOneStep;  // for a mass of 2
};

void PrintTo(const ForceCase& c, std::ostream* out) { *out << c.name; }


class PhysicsRigidbodyForceTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(PhysicsRigidbodyForceTest, EachModeScalesByTheMassAndTimeItShould) {
  const ForceCase& force = GetParam();
  Rigidbody& ball = MakeBall({0.0f, 0.0f, 0.0f});
  ball.SetUseGravity(false);
  ball.SetMass(2.0f);
  ball.AddForce(force.push, force.mode);
  StepFrames(1);
  EXPECT_NEAR(ball.velocity().x, force.speedAfterOneStep, 1e-4f);
  StepFrames(1);
  EXPECT_NEAR(ball.velocity().x, force.speedAfterOneStep, 1e-4f) << "a force lasts one step";
}

// With a mass of 2 and a step of 0.02 s: Force gives 10 / 2 * 0.02 = 0.1, Acceleration ignores the
// mass and gives 10 * 0.02 = 0.2, Impulse ignores the time and gives 3 / 2 = 1.5, VelocityChange
// ignores both and gives 3.
INSTANTIATE_TEST_SUITE_P(PhysicsForceModes, PhysicsRigidbodyForceTest,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, {10.0f, 0.0f, 0.0f}, 0.1f},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, {10.0f, 0.0f, 0.0f}, 0.2f},
                                           ForceCase{"Impulse", ForceMode::Impulse, {3.0f, 0.0f, 0.0f}, 1.5f},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, {3.0f, 0.0f, 0.0f}, 3.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsRigidbodyTest, FrozenAxesNeitherMoveNorTurn) {
  Rigidbody& ball = MakeBall({0.0f, 5.0f, 0.0f});
  ball.SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation);
  // The same push goes along X and Z, so the free axis shows that the impulse worked while the
  // frozen one stays at exactly 0.
  ball.AddImpulse({5.0f, 0.0f, 5.0f});
  ball.SetAngularVelocity({3.0f, 3.0f, 3.0f});
  StepFrames(10);
  const glm::vec3 position = ball.transform().position();
  EXPECT_EQ(position.x, 0.0f);
  EXPECT_GT(position.z, 0.1f);
  EXPECT_LT(position.y, 5.0f) << "Y is free: it falls";
  EXPECT_EQ(ball.angularVelocity(), glm::vec3(0.0f));
  // The glm::quat constructor takes w first, so this is the identity rotation.
  EXPECT_EQ(ball.transform().rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(PhysicsRigidbodyTest, DragSlowsTheBodyDown) {
  Rigidbody& ball = MakeBall({0.0f, 0.0f, 0.0f});
  ball.SetUseGravity(false);
  ball.SetDrag(1.0f);
  ball.SetVelocity({10.0f, 0.0f, 0.0f});
  StepFrames(50);
  // Ideal decay over one second leaves 10 / e, about 3.68. Damping once per step gives 10 *
  // 0.98^50, about 3.64, which the tolerance of 0.05 allows.
  EXPECT_NEAR(ball.velocity().x, 10.0f * std::exp(-1.0f), 0.05f);
}

TEST_F(PhysicsRigidbodyTest, GameCodeMovingADynamicBodyTeleportsIt) {
  MakeFloor();
  Rigidbody& ball = MakeBall({0.0f, 0.6f, 0.0f});
  StepFrames(20);
  // The target is still above the floor, which reaches 5 units each way, and at resting height.
  // The ball should stay there without gaining speed from the jump.
  ball.transform().SetPosition({3.0f, 0.5f, 2.0f});
  StepFrames(5);
  EXPECT_NEAR(ball.transform().position().x, 3.0f, 1e-3f);
  EXPECT_NEAR(ball.transform().position().z, 2.0f, 1e-3f);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsRigidbodyTest, BadValuesAreRefusedWithALogLine) {
  Rigidbody& ball = MakeBall({0.0f, 0.0f, 0.0f});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  testsupport::LogCapture log;
  ball.SetMass(0.0f);
  ball.SetMass(nan);
  ball.SetDrag(-1.0f);
  ball.SetVelocity({nan, 0.0f, 0.0f});
  ball.MovePosition({0.0f, nan, 0.0f});
  ball.GetComponent<SphereCollider>()->SetRadius(-1.0f);
  // The defaults survive: a refused setter leaves the former value alone.
  EXPECT_EQ(ball.mass(), 1.0f);
  EXPECT_EQ(ball.drag(), 0.0f);
  EXPECT_EQ(ball.GetComponent<SphereCollider>()->radius(), 0.5f);
  EXPECT_TRUE(log.Contains("SetMass refused"));
  EXPECT_TRUE(log.Contains("SetDrag refused"));
  EXPECT_TRUE(log.Contains("SetVelocity refused"));
  EXPECT_TRUE(log.Contains("MovePosition refused"));
  EXPECT_TRUE(log.Contains("SetRadius refused"));
  // A NaN that had slipped into the body would spread to the position in this step.
  StepFrames(1);
  EXPECT_TRUE(std::isfinite(ball.transform().position().y));
}

TEST_F(PhysicsRigidbodyTest, AForceOnAKinematicBodyIsRefusedWithALogLine) {
  Rigidbody& ball = MakeBall({0.0f, 0.0f, 0.0f});
  ball.SetIsKinematic(true);
  testsupport::LogCapture log;
  // If accepted, this would move the ball 100 * 0.02 = 2 units per step, 10 over the five steps.
  ball.AddForce({100.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
  StepFrames(5);
  EXPECT_TRUE(log.Contains("the body is kinematic"));
  EXPECT_EQ(ball.transform().position(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace platform
