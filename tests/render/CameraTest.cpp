/*
 * Checks the camera's conversions between world and screen, its matrices, the choice of main
 * camera and the refusal of bad lens settings. The fixture builds one camera in an engine's active
 * scene and sets the shared canvas size before each test, so conversions given no size can be
 * compared with 1280 by 720. The picking tests project a box's centre to a pixel, turn that pixel
 * back into a ray and intersect it with the box by separate arithmetic, so the two directions
 * check each other.
 */
#include "platform/render/Camera.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Canvas.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace platform {
namespace {

constexpr glm::vec2 kScreen{1280.0f, 720.0f};

struct Box {
  glm::vec3 centre;
  glm::vec3 halfSize;
};

// The distance along the ray to where it enters the box, if it does.
std::optional<float> HitDistance(const Ray& ray, const Box& box) {
  // Starting at 0 discards what lies behind the origin, and a ray that starts inside the box gives
  // 0. The result is a true distance only if the direction has unit length.
  float enter = 0.0f;
  float leave = 1e9f;
  for (int axis = 0; axis < 3; ++axis) {
    const float low = box.centre[axis] - box.halfSize[axis] - ray.origin[axis];
    const float high = box.centre[axis] + box.halfSize[axis] - ray.origin[axis];
    // A ray parallel to these two faces never crosses them: it misses unless its origin already
    // lies between them. Dividing would give infinity, or NaN when the origin is on a face.
    if (ray.direction[axis] == 0.0f) {
      if (low > 0.0f || high < 0.0f) return std::nullopt;
      continue;
    }
    const float a = low / ray.direction[axis];
    const float b = high / ray.direction[axis];
    // The ray is inside the box only while it is between both faces on all three axes, so the
    // latest entry and the earliest exit count. From z = -8 straight along +z, a box of half size
    // 0.5 at the origin has faces at 7.5 and 8.5, and 7.5 is returned. The min and max put the
    // faces in order when the direction is negative.
    enter = std::max(enter, std::min(a, b));
    leave = std::min(leave, std::max(a, b));
  }
  if (enter > leave) return std::nullopt;
  return enter;
}

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override { Canvas::SetScreenSize(static_cast<int>(kScreen.x), static_cast<int>(kScreen.y)); }

  Camera& MakeCamera(std::string name, glm::vec3 position, glm::vec3 target) {
    GameObject& object = engine.scenes().GetActiveScene().CreateGameObject(std::move(name));
    // The position comes first, so that the camera is aimed from where it will stand.
    object.transform().SetPosition(position);
    object.transform().LookAt(target);
    return object.AddComponent<Camera>();
  }

  // Must stay declared before the camera, whose initialiser already creates an object in this
  // engine's scene.
  Engine engine;
  // Above and behind the origin, looking down at it, as a room camera would.
  Camera& camera = MakeCamera("Camera", {1.0f, 4.0f, -8.0f}, {0.0f, 0.5f, 0.0f});
};

// Objects scattered across the view, each drawn at the pixel it projects to:
// the ray through that pixel must hit it, and hit it before the ground behind.
TEST_F(CameraTest, RayThroughAnObjectsPixelHitsThatObject) {
  const Box cases[] = {
      {{0.0f, 0.5f, 0.0f}, glm::vec3(0.5f)},     {{-3.0f, 0.25f, 1.0f}, glm::vec3(0.25f)},
      {{2.5f, 1.5f, -2.0f}, glm::vec3(0.3f)},    {{0.0f, 3.0f, 4.0f}, glm::vec3(0.2f)},
      {{-1.0f, 0.1f, -4.0f}, glm::vec3(0.1f)},   {{4.0f, 0.5f, 6.0f}, glm::vec3(0.5f)},
  };
  // The ground's top face is at y = 0 and no box reaches below it, so a ray aimed at a box from
  // above meets the box first. A ray that misses the ground counts as hitting it at 1e9.
  const Box ground{{0.0f, -0.05f, 0.0f}, {100.0f, 0.05f, 100.0f}};
  for (const Box& box : cases) {
    SCOPED_TRACE(box.centre.x);
    const glm::vec3 screen = camera.WorldToScreenPoint(box.centre);
    ASSERT_GT(screen.z, 0.0f);
    ASSERT_TRUE(screen.x >= 0.0f && screen.x <= kScreen.x && screen.y >= 0.0f && screen.y <= kScreen.y);
    const Ray ray = camera.ScreenPointToRay(glm::vec2(screen));
    // Both hits are measured in multiples of the direction, so unit length makes them distances.
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    const std::optional<float> hit = HitDistance(ray, box);
    ASSERT_TRUE(hit.has_value());
    EXPECT_LT(*hit, HitDistance(ray, ground).value_or(1e9f));
  }
}

TEST_F(CameraTest, RayBesideAnObjectMissesIt) {
  const Box box{{0.0f, 0.5f, 0.0f}, glm::vec3(0.5f)};
  const glm::vec3 screen = camera.WorldToScreenPoint(box.centre);
  // The camera is about 8.8 units away, where the box reaches at most some 62 pixels from its
  // centre, so 200 pixels is well clear of it.
  for (glm::vec2 offset : {glm::vec2(200.0f, 0.0f), glm::vec2(-200.0f, 0.0f), glm::vec2(0.0f, 200.0f)}) {
    EXPECT_FALSE(HitDistance(camera.ScreenPointToRay(glm::vec2(screen) + offset), box).has_value());
  }
}

TEST_F(CameraTest, ScreenCentreLooksAlongForwardFromTheNearPlane) {
  const Ray ray = camera.ScreenPointToRay(kScreen * 0.5f);
  ExpectNear(ray.direction, camera.transform().forward(), 1e-5f);
  // Rays start on the near plane, not at the camera itself: 0.3 units ahead with the default lens.
  ExpectNear(ray.origin, camera.transform().position() + camera.transform().forward() * camera.nearClipPlane());
}

// The origin is the bottom left and y grows upwards, as the game's screen points do.
TEST_F(CameraTest, ScreenAxesRunRightAndUp) {
  const glm::vec3 right = camera.transform().right();
  const glm::vec3 up = camera.transform().up();
  const Ray bottomLeft = camera.ScreenPointToRay({0.0f, 0.0f});
  const Ray topRight = camera.ScreenPointToRay(kScreen);
  EXPECT_LT(glm::dot(bottomLeft.direction, right), 0.0f);
  EXPECT_LT(glm::dot(bottomLeft.direction, up), 0.0f);
  EXPECT_GT(glm::dot(topRight.direction, right), 0.0f);
  EXPECT_GT(glm::dot(topRight.direction, up), 0.0f);
}

TEST_F(CameraTest, ScreenToWorldAndBackRoundTrip) {
  for (glm::vec3 point : {glm::vec3(0.0f), glm::vec3(-2.0f, 1.0f, 3.0f), glm::vec3(3.0f, 0.0f, -5.0f)}) {
    const glm::vec3 screen = camera.WorldToScreenPoint(point);
    // The z from the first conversion is passed back as the depth; without it a pixel would stand
    // for a whole line of points.
    ExpectNear(camera.ScreenToWorldPoint(screen), point);
  }
}

TEST_F(CameraTest, DepthIsTheDistanceAlongForwardAndNegativeBehind) {
  const glm::vec3 ahead = camera.transform().position() + camera.transform().forward() * 5.0f;
  EXPECT_NEAR(camera.WorldToScreenPoint(ahead).z, 5.0f, 1e-4f);
  const glm::vec3 behind = camera.transform().position() - camera.transform().forward() * 2.0f;
  EXPECT_NEAR(camera.WorldToScreenPoint(behind).z, -2.0f, 1e-4f);
  // At the camera's own position the depth is 0, so a plain perspective division would give
  // infinity or NaN; x and y must still be finite.
  const glm::vec3 onPlane = camera.WorldToScreenPoint(camera.transform().position());
  EXPECT_TRUE(std::isfinite(onPlane.x) && std::isfinite(onPlane.y));
}

// A wider screen shows more of the world across but the same from top to bottom.
TEST_F(CameraTest, AspectComesFromTheScreenSize) {
  EXPECT_FLOAT_EQ(camera.aspect(kScreen), 16.0f / 9.0f);
  const glm::vec2 square{720.0f, 720.0f};
  const Ray wideEdge = camera.ScreenPointToRay({kScreen.x, kScreen.y * 0.5f}, kScreen);
  const Ray squareEdge = camera.ScreenPointToRay({square.x, square.y * 0.5f}, square);
  const glm::vec3 forward = camera.transform().forward();
  // A smaller dot product means a wider angle from forward. With the default 60 degree vertical
  // field, the edge is about 45.7 degrees out at 16:9 and 30 degrees out on the square screen.
  EXPECT_LT(glm::dot(wideEdge.direction, forward), glm::dot(squareEdge.direction, forward));
  ExpectNear(camera.ScreenPointToRay({kScreen.x * 0.5f, kScreen.y}, kScreen).direction,
             camera.ScreenPointToRay({square.x * 0.5f, square.y}, square).direction, 1e-5f);
}

// The GL matrices must put a point where the screen conversions say it is.
TEST_F(CameraTest, MatricesAgreeWithWorldToScreen) {
  const glm::vec3 point{-1.5f, 0.7f, 2.0f};
  const glm::vec4 clip = camera.projectionMatrix(kScreen) * camera.viewMatrix() * glm::vec4(point, 1.0f);
  // Dividing by w gives -1 to 1, which is moved to 0 to 1 and scaled to pixels: 0.5 across becomes
  // 0.75 * 1280 = 960. Y needs no flip, as both sides grow upwards.
  const glm::vec2 pixels = (glm::vec2(clip) / clip.w + 1.0f) * 0.5f * kScreen;
  const glm::vec3 screen = camera.WorldToScreenPoint(point);
  EXPECT_NEAR(pixels.x, screen.x, 0.05f);
  EXPECT_NEAR(pixels.y, screen.y, 0.05f);
}

TEST_F(CameraTest, MainPrefersAnEnabledTaggedCamera) {
  Camera& tagged = MakeCamera("Tagged", {}, {0.0f, 0.0f, 1.0f});
  Camera& disabledTagged = MakeCamera("DisabledTagged", {}, {0.0f, 0.0f, 1.0f});
  // With no tag set, the camera made first is returned. The steps below build on one another: a
  // disabled tagged camera is passed over, an enabled one wins, and deactivating its object brings
  // back the untagged one.
  EXPECT_EQ(Camera::main(), &camera);
  disabledTagged.gameObject().SetTag(Camera::kMainCameraTag);
  disabledTagged.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &camera);
  tagged.gameObject().SetTag(Camera::kMainCameraTag);
  EXPECT_EQ(Camera::main(), &tagged);
  tagged.gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), &camera);
  camera.SetEnabled(false);
  // Nothing usable is left: one camera's object is inactive and the other two cameras are
  // disabled.
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, BadLensSettingsAreRefusedWithALogLine) {
  testsupport::LogCapture log;
  // Both ends of the range are refused: 0 degrees would see nothing, and at 180 the tangent of the
  // half angle has no finite value.
  camera.SetFieldOfView(0.0f);
  camera.SetFieldOfView(180.0f);
  camera.SetClipPlanes(0.0f, 10.0f);
  // Equal planes leave no depth range to divide by. The defaults checked below must survive all
  // four calls.
  camera.SetClipPlanes(5.0f, 5.0f);
  EXPECT_FLOAT_EQ(camera.fieldOfView(), 60.0f);
  EXPECT_FLOAT_EQ(camera.nearClipPlane(), 0.3f);
  EXPECT_FLOAT_EQ(camera.farClipPlane(), 1000.0f);
  EXPECT_TRUE(log.Contains("field of view"));
  EXPECT_TRUE(log.Contains("clip planes"));
}

}  // namespace
}  // namespace platform
