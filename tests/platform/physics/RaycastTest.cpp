/*
 * Fires raycasts at small scenes and checks which collider is hit, where, and under which filters.
 * A parameterised fixture lines up three boxes to vary distance, layer mask and trigger handling,
 * and other tests cover refused input, rays through a camera's screen point, scaled colliders and
 * colliders moved between steps. Most scenes are queried without stepping the engine, so a query
 * has to see colliders and Transform changes that no physics step has handled yet.
 */
#include "PhysicsTestSupport.h"

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <ostream>

#include <limits>

namespace platform {
namespace {

using PhysicsRaycastTest = PhysicsTest;

// Along +Z from the origin: a trigger at 2, a box on layer 0 at 5, a box on layer 8 at 10.
class PhysicsRaycastLineTest : public PhysicsTest {
 protected:
  // Each box is 1 deep, so its near face lies half a unit before its centre: Gate at 1.5, Near at
  // 4.5, Far at 9.5. These are the distances the cases expect.
  void SetUp() override {
    MakeBox("Gate", {0.0f, 0.0f, 2.0f}, glm::vec3(1.0f)).GetComponent<BoxCollider>()->SetIsTrigger(true);
    MakeBox("Near", {0.0f, 0.0f, 5.0f}, glm::vec3(1.0f));
    MakeBox("Far", {0.0f, 0.0f, 10.0f}, glm::vec3(1.0f)).SetLayer(8);
  }
};

struct LineCase {
  const char* name;
  float maxDistance;
  int layerMask;
  QueryTriggerInteraction triggers;
  const char* hit;  // nullptr: a miss
  // Distance to the near face; not read for a miss.
  float distance;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }


class PhysicsRaycastLineCaseTest : public PhysicsRaycastLineTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(PhysicsRaycastLineCaseTest, TheNearestColliderThatPassesTheFiltersIsHit) {
  const LineCase& line = GetParam();
  RaycastHit hit;
  // The direction has length 3 on purpose: distances must still come out in world units, 4.5 for
  // Near and not 1.5.
  const bool found =
      Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 3.0f}, line.maxDistance, line.layerMask, hit, line.triggers);
  if (line.hit == nullptr) {
    EXPECT_FALSE(found);
    return;
  }
  ASSERT_TRUE(found);
  ASSERT_TRUE(hit.gameObject);
  EXPECT_EQ(hit.gameObject->name(), line.hit);
  EXPECT_NEAR(hit.distance, line.distance, 1e-3f);
  EXPECT_NEAR(hit.point.z, line.distance, 1e-3f);
  // The normal points out of the face that was hit, back towards the ray's origin.
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
}

constexpr auto kIgnore = QueryTriggerInteraction::Ignore;
constexpr auto kCollide = QueryTriggerInteraction::Collide;

// The limits 4.51 and 4.4 lie on either side of Near's face at 4.5. A mask has one bit per layer,
// so 1 << 8 admits layer 8 only and skips Near on layer 0. 1 << 31 sets the sign bit and makes the
// mask negative, so it must be read as bits and not compared as a number.
INSTANTIATE_TEST_SUITE_P(
    PhysicsRays, PhysicsRaycastLineCaseTest,
    ::testing::Values(LineCase{"NearestSkipsTheTrigger", Physics::kInfinity, Physics::kAllLayers, kIgnore, "Near", 4.5f},
                      LineCase{"TriggerWhenAsked", Physics::kInfinity, Physics::kAllLayers, kCollide, "Gate", 1.5f},
                      LineCase{"ExactlyAtMaxDistance", 4.51f, Physics::kAllLayers, kIgnore, "Near", 4.5f},
                      LineCase{"PastMaxDistance", 4.4f, Physics::kAllLayers, kIgnore, nullptr, 0.0f},
                      LineCase{"MaskSkipsLayerZero", Physics::kInfinity, 1 << 8, kIgnore, "Far", 9.5f},
                      LineCase{"MaskOfNoBody", Physics::kInfinity, 1 << 3, kIgnore, nullptr, 0.0f},
                      LineCase{"MaskOfLayerThirtyOne", Physics::kInfinity, 1 << 31, kIgnore, nullptr, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// One fault per call: a direction of zero length, a NaN in the direction, a NaN distance and a
// negative distance. Each refusal logs exactly one line, and the hit stays empty.
TEST_F(PhysicsRaycastLineTest, ABadRayIsRefusedWithALogLine) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  testsupport::LogCapture log;
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 10.0f, Physics::kAllLayers, hit));
  EXPECT_FALSE(Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, nan, 1.0f}, 10.0f, Physics::kAllLayers, hit));
  EXPECT_FALSE(Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, nan, Physics::kAllLayers, hit));
  EXPECT_FALSE(Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, -1.0f, Physics::kAllLayers, hit));
  EXPECT_EQ(log.Lines().size(), 4u);
  EXPECT_FALSE(hit.gameObject);
}

TEST_F(PhysicsRaycastTest, AScreenPointWhereAnObjectIsDrawnHitsIt) {
  GameObject& eye = Make("Eye", {0.0f, 1.0f, -10.0f});
  Camera& camera = eye.AddComponent<Camera>();
  GameObject& puppy = Make("Puppy", {2.0f, 0.5f, 3.0f});
  CapsuleCollider& body = puppy.AddComponent<CapsuleCollider>();
  body.SetRadius(0.3f);
  body.SetHeight(1.0f);
  MakeBox("Wall", {0.0f, 0.0f, 8.0f}, {20.0f, 20.0f, 1.0f});

  // Projects the position to the screen, then casts back through that point. The vec2 conversion
  // below drops the depth, so the ray alone has to find the object again. The wall's face at z =
  // 7.5 lies behind the puppy at z = 3 and would be hit if the ray missed.
  const glm::vec3 drawnAt = camera.WorldToScreenPoint(puppy.transform().position());
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(camera, glm::vec2(drawnAt), Physics::kInfinity, Physics::kAllLayers, hit));
  EXPECT_EQ(hit.gameObject.get(), &puppy);

  // One unit to the side is well beyond the capsule's radius of 0.3, so the ray passes it and
  // reaches the wall.
  const glm::vec3 besideIt = camera.WorldToScreenPoint(puppy.transform().position() + glm::vec3(1.0f, 0.0f, 0.0f));
  ASSERT_TRUE(Physics::Raycast(camera, glm::vec2(besideIt), Physics::kInfinity, Physics::kAllLayers, hit));
  EXPECT_EQ(hit.gameObject->name(), "Wall");
}

TEST_F(PhysicsRaycastTest, ColliderSizesFollowTheWorldScale) {
  GameObject& ball = Make("Ball", {0.0f, 0.0f, 0.0f});
  // The offset scales along with the radius: at scale 2 the centre moves from 1 to 2 and the
  // radius grows from 0.5 to 1, which puts the top at 3. Back at scale 1 the top is 1 + 0.5 = 1.5.
  ball.AddComponent<SphereCollider>().SetCenter({0.0f, 1.0f, 0.0f});
  ball.transform().SetLocalScale(glm::vec3(2.0f));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, Physics::kInfinity, Physics::kAllLayers, hit));
  EXPECT_NEAR(hit.point.y, 3.0f, 1e-3f) << "centre at 2, radius 1";

  ball.transform().SetLocalScale(glm::vec3(1.0f));
  ASSERT_TRUE(Physics::Raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, Physics::kInfinity, Physics::kAllLayers, hit));
  EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);
}

TEST_F(PhysicsRaycastTest, ARayFindsAStaticColliderWhereGameCodeJustMovedIt) {
  GameObject& crate = MakeBox("Crate", {0.0f, 0.0f, 5.0f}, glm::vec3(1.0f));
  // The step gives the physics world a chance to settle the crate at its first place. There is no
  // step after the move, so both rays depend on the query itself picking up the new Transform.
  StepFrames(1);
  crate.transform().SetPosition({10.0f, 0.0f, 5.0f});
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 100.0f, Physics::kAllLayers, hit));
  EXPECT_TRUE(Physics::Raycast({10.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 100.0f, Physics::kAllLayers, hit));
}

}  // namespace
}  // namespace platform
