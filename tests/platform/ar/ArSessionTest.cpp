/*
 * Runs a simulated AR session on a bare engine and checks which planes are found, what raycasts
 * hit and how input moves the camera. Time is what makes planes appear: frames are stepped, the
 * plane manager adds the floor and then the table, and each outline grows. Raycasts go from a
 * world point to the screen and back into the planes as they are at that moment. The camera tests
 * queue keys, touches or mouse events, which take effect in the next engine step.
 */
#include "platform/ar/ArCameraPose.h"
#include "platform/ar/ArPlaneManager.h"
#include "platform/ar/ArRaycastManager.h"
#include "platform/ar/ArRoom.h"
#include "platform/ar/ArSession.h"
#include "platform/ar/ArSupport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

// The session's pieces on a bare engine: a session, an origin with the planes
// and raycasts, and the AR camera under it at the room's starting pose.
class ArSessionTest : public ::testing::Test {
 protected:
  static constexpr double kDelta = 1.0 / 60.0;

  // The camera object is a child of the origin, and the two managers on the origin are given their
  // references by hand: planes to the camera, raycasts to both. The managers come last because
  // they refer to components created before them.
  ArSessionTest() {
    Scene& scene = engine.scenes().GetActiveScene();
    session = &scene.CreateGameObject("Session").AddComponent<ArSession>();
    GameObject& origin = scene.CreateGameObject("Origin");
    GameObject& eye = scene.CreateGameObject("Camera", &origin.transform());
    camera = &eye.AddComponent<Camera>();
    camera->SetFieldOfView(52);
    pose = &eye.AddComponent<ArCameraPose>();
    planes = &origin.AddComponent<ArPlaneManager>();
    planes->arCamera = *camera;
    raycasts = &origin.AddComponent<ArRaycastManager>();
    raycasts->planes = *planes;
    raycasts->arCamera = *camera;
  }
  // The device configuration is static and outlives the fixture, so the defaults are put back for
  // whichever test runs next.
  ~ArSessionTest() override { ArSupport::Configure({}); }

  void Seconds(double seconds) {
    // Adding 0.5 rounds to the nearest frame. 0.9 seconds should be 54 frames, and a quotient a
    // hair below 54 would otherwise be cut to 53.
    for (int i = 0; i < static_cast<int>(seconds / kDelta + 0.5); ++i) engine.Step(kDelta);
  }
  glm::vec2 ScreenOf(glm::vec3 world) const { return glm::vec2(camera->WorldToScreenPoint(world)); }
  // The world point only chooses the screen position; the ray may meet other planes along the same
  // line. The results stay in hits for the test to inspect, which is why that member is mutable.
  bool Hits(glm::vec3 world) const { return raycasts->Raycast(ScreenOf(world), hits); }

  Engine engine;
  ArSession* session = nullptr;
  Camera* camera = nullptr;
  ArCameraPose* pose = nullptr;
  ArPlaneManager* planes = nullptr;
  ArRaycastManager* raycasts = nullptr;
  mutable std::vector<ArRaycastHit> hits;
};

// Nothing is found at 0.9 seconds, the floor is there by 1.1 and the table by 2.1. The ids follow
// the order of discovery.
TEST_F(ArSessionTest, PlanesComeOneByOneFloorFirstThenTheTable) {
  std::vector<std::string> found;
  planes->planeAdded.Subscribe([&found](ArPlane& plane) { found.push_back(plane.classification()); });
  Seconds(0.9);
  EXPECT_TRUE(found.empty()) << "the camera must look a moment first";
  Seconds(0.2);
  EXPECT_EQ(found, std::vector<std::string>{"floor"});
  Seconds(1.0);
  EXPECT_EQ(found, (std::vector<std::string>{"floor", "table"}));
  EXPECT_EQ(planes->trackables()[0]->trackableId(), "plane-1");
  EXPECT_EQ(planes->trackables()[1]->trackableId(), "plane-2");
}

// Time spent switched off does not count towards finding planes: after 3 seconds off, 1.1 seconds
// on give just the floor. The last raycast follows the switch-off with no frame between, so it
// must look at the session itself and not wait for an update.
TEST_F(ArSessionTest, NothingIsFoundOrHitWhileTheSessionIsOff) {
  session->SetEnabled(false);
  Seconds(3);
  EXPECT_EQ(planes->trackableCount(), 0);
  EXPECT_EQ(ArSession::Current(), nullptr);
  session->SetEnabled(true);
  Seconds(1.1);
  ASSERT_EQ(planes->trackableCount(), 1);
  session->SetEnabled(false);
  EXPECT_FALSE(Hits({0.0f, 0.0f, 0.6f})) << "a stopped session hits nothing";
}

TEST_F(ArSessionTest, ADeviceThatCannotRunArNeverTracks) {
  // The constructor already started a session with the default device. It is switched off first so
  // that enabling it again meets the new answer, which shows in the state at once.
  session->SetEnabled(false);
  ArSupport::Configure({.deviceAnswer = ArSessionState::Unsupported});
  session->SetEnabled(true);
  EXPECT_EQ(session->state(), ArSessionState::Unsupported);
  Seconds(3);
  EXPECT_EQ(planes->trackableCount(), 0);
}

// The outline starts as a patch round where the floor was first seen and grows to the whole floor.
TEST_F(ArSessionTest, RaycastsHitOnlyInsideTheOutlineAsItIsNow) {
  // Just past the moment the floor is found, so its outline has hardly begun to grow.
  Seconds(1.05);
  ASSERT_EQ(planes->trackableCount(), 1);
  const ArSurface& floor = SimulatedRoom().surfaces.front();
  const glm::vec3 seed{floor.seed.x, 0.0f, floor.seed.y};
  // 1.6 metres to the side of the seed lies outside the young patch but inside the floor once it
  // is fully grown.
  const glm::vec3 farSide = seed + glm::vec3(1.6f, 0.0f, 0.0f);
  EXPECT_TRUE(Hits(seed));
  EXPECT_FALSE(Hits(farSide)) << "not found there yet";
  Seconds(ArPlane::kGrowSeconds);
  EXPECT_TRUE(Hits(farSide));
  EXPECT_NEAR(hits.front().pose.position.y, 0.0f, 1e-5f);
  EXPECT_NEAR(hits.front().pose.position.x, farSide.x, 0.01f);
  EXPECT_EQ(hits.front().trackableId, "plane-1");
}

TEST_F(ArSessionTest, ATapOnTheTableHitsItsTopBeforeTheFloorBelow) {
  // 2.1 seconds bring both planes, and the growing time after that lets the table, found last,
  // reach its full outline too.
  Seconds(2.1 + ArPlane::kGrowSeconds);
  ASSERT_EQ(planes->trackableCount(), 2);
  const ArSurface& table = SimulatedRoom().surfaces.back();
  // From high above, the ray through the table top meets the open floor behind it too.
  pose->Teleport({0.1f, 2.2f, -1.2f}, 0.0f, -40.0f);
  ASSERT_TRUE(Hits(table.center));
  ASSERT_EQ(hits.size(), 2u) << "the floor runs on under the table";
  // Hits are ordered from near to far, so code that takes the first one places things on the table
  // and not on the floor beneath it.
  EXPECT_EQ(hits[0].trackableId, "plane-2");
  EXPECT_NEAR(hits[0].pose.position.y, table.center.y, 1e-5f);
  EXPECT_LT(hits[0].distance, hits[1].distance);
}

// Half a second of the key should turn the camera by half of turnDegreesPerSecond; the 2 degrees
// of slack leave room for a frame more or less at either end. The extra step after the release
// lets it take effect before the angle is read.
TEST_F(ArSessionTest, ThePhoneTurnsWithTheKeysAndStaysInsideTheWalls) {
  const float yaw = pose->yaw();
  Input::QueueKey(KeyCode::RightArrow, true);
  Seconds(0.5);
  Input::QueueKey(KeyCode::RightArrow, false);
  engine.Step(kDelta);
  EXPECT_NEAR(pose->yaw() - yaw, pose->turnDegreesPerSecond * 0.5f, 2.0f);
  Input::QueueKey(KeyCode::S, true);
  Seconds(20);
  const ArRoom& room = SimulatedRoom();
  EXPECT_GE(camera->transform().position().z, room.min.z) << "walking back stops at the wall";
  EXPECT_GE(camera->transform().position().x, room.min.x);
  EXPECT_LE(camera->transform().position().x, room.max.x);
}

// The press gets a frame of its own, so the drag has a starting point to measure from. From (900,
// 500) to (1000, 560) is right and up, and both angles must grow.
TEST_F(ArSessionTest, ARightDragTurnsTheViewTheWayTheHandGoes) {
  const float yaw = pose->yaw();
  const float pitch = pose->pitch();
  Input::QueueMouseButton(1, true, {900, 500});
  engine.Step(kDelta);
  Input::QueueMouseMove({1000, 560});
  engine.Step(kDelta);
  Input::QueueMouseButton(1, false, {1000, 560});
  engine.Step(kDelta);
  EXPECT_GT(pose->yaw(), yaw) << "to the right";
  EXPECT_GT(pose->pitch(), pitch) << "and up";
  Input::QueueMouseMove({1500, 900});
  engine.Step(kDelta);
  EXPECT_GT(pose->yaw(), yaw);
  const float after = pose->yaw();
  engine.Step(kDelta);
  EXPECT_EQ(pose->yaw(), after) << "a move without the button held turns nothing";
}

TEST_F(ArSessionTest, TwoFingersTurnTheViewAndTheWheelMovesAlongIt) {
  const float yaw = pose->yaw();
  // Both fingers are queued before the single step, so they arrive in the same frame. The second
  // keeps its 200 pixels of distance, which makes the gesture a pure slide.
  const auto fingers = [this](glm::vec2 at, TouchPhase phase) {
    Input::QueueTouch({.fingerId = 1, .position = at, .phase = phase});
    Input::QueueTouch({.fingerId = 2, .position = at + glm::vec2(200, 0), .phase = phase});
    engine.Step(kDelta);
  };
  fingers({800, 500}, TouchPhase::Began);
  fingers({700, 500}, TouchPhase::Moved);
  fingers({700, 500}, TouchPhase::Ended);
  EXPECT_LT(pose->yaw(), yaw) << "both fingers to the left turn it left";
  const float turned = pose->yaw();
  // A single finger moves 500 pixels, five times as far as the pair did, and the yaw must not
  // change at all.
  Input::QueueTouch({.fingerId = 1, .position = {100, 100}, .phase = TouchPhase::Began});
  engine.Step(kDelta);
  Input::QueueTouch({.fingerId = 1, .position = {600, 100}, .phase = TouchPhase::Moved});
  engine.Step(kDelta);
  EXPECT_EQ(pose->yaw(), turned) << "one finger is the game's, not the camera's";
  const glm::vec3 eye = camera->transform().position();
  const glm::vec3 ahead = camera->transform().forward();
  Input::QueueScroll(2.0f);
  engine.Step(kDelta);
  // Projects the distance moved onto the view direction saved before the scroll: two notches must
  // give twice metresPerWheelNotch forward.
  EXPECT_NEAR(glm::dot(camera->transform().position() - eye, ahead), 2.0f * pose->metresPerWheelNotch, 1e-4f);
}

}  // namespace
}  // namespace platform
