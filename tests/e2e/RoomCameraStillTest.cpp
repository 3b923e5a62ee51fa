// The home's camera eases to each room's framing, or after the puppy within it, and then stands still to the bit:
// floats alone would carry the last of an ease on for seconds, or for good where rounding swings between two
// values, and the renderer keeps the rooms' picture only while the view stays exactly the same.

#include "GameHarness.h"

#include "data/PrefStrings.h"
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <ostream>
#include <string>

namespace {

struct RoomCase {
  const char* name;
  const std::string& button;
};

void PrintTo(const RoomCase& c, std::ostream* os) { *os << c.name; }

class RoomCameraStill : public ::testing::TestWithParam<RoomCase> {};

TEST_P(RoomCameraStill, StandsStillOnceItHasEasedIntoTheRoom) {
  GameHarness game;
  ASSERT_TRUE(game.EnterHomeWithThePackedRecord());
  ASSERT_TRUE(game.Click(GetParam().button));
  // Eight seconds for the camera, and the puppy it may follow, to come to rest; the last two must show one view.
  constexpr int kFrames = 8 * 60;
  constexpr int kStillAtTheEnd = 2 * 60;
  glm::mat4 last{0.0f};
  int lastChange = 0;
  for (int frame = 0; frame < kFrames; ++frame) {
    game.Step();
    const platform::Camera* camera = platform::Camera::main();
    ASSERT_NE(camera, nullptr);
    if (camera->viewMatrix() != last) lastChange = frame;
    last = camera->viewMatrix();
  }
  EXPECT_LT(lastChange, kFrames - kStillAtTheEnd) << "the view still changed at frame " << lastChange;
}

INSTANTIATE_TEST_SUITE_P(Rooms, RoomCameraStill,
                         ::testing::Values(RoomCase{"Kitchen", PrefStrings::EatID},
                                           RoomCase{"Bedroom", PrefStrings::SleepID},
                                           RoomCase{"Bathroom", PrefStrings::BathID},
                                           RoomCase{"Toilet", PrefStrings::ToiletID},
                                           RoomCase{"Yard", PrefStrings::PlayID}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
