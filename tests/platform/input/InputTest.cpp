/*
 * Checks how queued input events become the state that game code reads during a frame. Events are
 * queued first and take effect at the next engine step, which also clears what belonged to the
 * frame before. Presses, releases, touches and scrolling last one frame, while held buttons and
 * keys stay until their release.
 */
#include "platform/input/Input.h"

#include "platform/engine/Engine.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <limits>

namespace platform {
namespace {

class InputTest : public ::testing::Test {
 protected:
  // Advances one frame of a sixtieth of a second; queued events become visible only through this
  // call.
  void Step() { engine.Step(1.0 / 60.0); }
  Engine engine;
};

TEST_F(InputTest, APressCountsAsDownForExactlyItsFrameAndHeldUntilReleased) {
  Input::QueueMouseButton(0, true, {100, 200});
  EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "queued input waits for the next frame";
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), glm::vec2(100, 200));
  Step();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  Input::QueueMouseMove({150, 210});
  // The move and the release fall into one frame, and the later event decides the position: (160,
  // 220), not (150, 210).
  Input::QueueMouseButton(0, false, {160, 220});
  Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), glm::vec2(160, 220));
  Step();
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

// Down and up are recorded separately from the held state, so a press that ends before the frame
// starts is not lost, though the button no longer reads as held.
TEST_F(InputTest, ATapWithinOneFrameStillShowsItsDownAndUp) {
  Input::QueueMouseButton(0, true, {10, 10});
  Input::QueueMouseButton(0, false, {10, 10});
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, TouchesLastTheirFrameAndKeysReportTheirPress) {
  Input::QueueTouch({.fingerId = 0, .position = {5, 6}, .phase = TouchPhase::Began, .tapCount = 2});
  Input::QueueKey(KeyCode::Escape, true);
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).tapCount, 2);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  // The touch disappears without an end event, but the key stays held because no release was
  // queued.
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
}

TEST_F(InputTest, WheelNotchesAddUpWithinTheirFrameOnly) {
  Input::QueueScroll(1.0f);
  Input::QueueScroll(2.0f);
  Input::QueueKey(KeyCode::LeftArrow, true);
  Step();
  // Both notches count: 1 + 2 = 3. The next frame starts from 0.
  EXPECT_FLOAT_EQ(Input::mouseScrollDelta(), 3.0f);
  EXPECT_TRUE(Input::GetKey(KeyCode::LeftArrow));
  EXPECT_FALSE(Input::GetKey(KeyCode::RightArrow)) << "each key has its own state";
  Step();
  EXPECT_FLOAT_EQ(Input::mouseScrollDelta(), 0.0f);
}

TEST_F(InputTest, BadButtonsAndTouchesAreRefusedWithALine) {
  testsupport::LogCapture log;
  Input::QueueMouseButton(7, true, {0, 0});
  Step();
  EXPECT_FALSE(Input::GetMouseButton(7));
  // An index out of range gives a default touch, so callers must check touchCount to tell it from
  // finger 0.
  EXPECT_EQ(Input::GetTouch(3).fingerId, 0);
  EXPECT_TRUE(log.Contains("no mouse button 7"));
  EXPECT_TRUE(log.Contains("no touch 3"));
  // NaN has to be dropped on entry: once added to the sum, it would turn the whole frame's
  // scrolling into NaN.
  Input::QueueScroll(std::numeric_limits<float>::quiet_NaN());
  Step();
  EXPECT_FLOAT_EQ(Input::mouseScrollDelta(), 0.0f);
  EXPECT_TRUE(log.Contains("not a number"));
}

}  // namespace
}  // namespace platform
