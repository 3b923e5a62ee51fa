/*
 * Drives a PadMapping with controller buttons and axis positions and checks the keyboard events it
 * answers with. Each call returns the events it caused, which Describe turns into words for
 * comparison. The mapping remembers what is held, so every test starts with its own object and the
 * order of calls within a test matters: a release or a stick position means something only after
 * what came before.
 */
#include "platform/render/PadMapping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::KeyCode;
using platform::PadAxis;
using platform::PadButton;
using platform::PadMapping;
using platform::WindowEvent;

// One event as text, so a table can say what it expects: "Back", "Return down", "Space up".
std::string Describe(const WindowEvent& event) {
  if (event.kind == WindowEvent::Kind::Back) return "Back";
  if (event.kind != WindowEvent::Kind::Key) return "other";
  // Indexed by the enum's number, so the names must stand in the order of KeyCode's values; a key
  // added in the middle there needs its name at the same place here.
  static const char* const names[] = {"Escape", "W",   "A",     "S",      "D",     "Q",     "E", "Up", "Down",
                                      "Left",   "Right", "Tab", "Shift", "Return", "Space", "P", "T",  "F"};
  return std::string(names[static_cast<int>(event.key)]) + (event.down ? " down" : " up");
}

std::vector<std::string> Describe(const std::vector<WindowEvent>& events) {
  std::vector<std::string> described;
  for (const WindowEvent& event : events) described.push_back(Describe(event));
  return described;
}

struct ButtonCase {
  const char* name;
  PadButton button;
  std::vector<std::string> pressed;
  // Empty for a button whose press says it all: B gives Back when pressed and nothing when let go.
  std::vector<std::string> released;
};

class PadButtons : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(PadButtons, AButtonIsTheKeyOfWhatItDoes) {
  PadMapping pad;
  EXPECT_EQ(Describe(pad.Button(GetParam().button, true)), GetParam().pressed);
  EXPECT_EQ(Describe(pad.Button(GetParam().button, false)), GetParam().released);
}

INSTANTIATE_TEST_SUITE_P(
    Controller, PadButtons,
    ::testing::Values(ButtonCase{"APressesTheFocus", PadButton::A, {"Return down"}, {"Return up"}},
                      ButtonCase{"BIsTheBackKeyOnce", PadButton::B, {"Back"}, {}},
                      ButtonCase{"XPats", PadButton::X, {"P down"}, {"P up"}},
                      ButtonCase{"YTaps", PadButton::Y, {"T down"}, {"T up"}},
                      ButtonCase{"AShoulderHoldsTheThrow", PadButton::RightShoulder, {"Space down"}, {"Space up"}},
                      ButtonCase{"TheOtherShoulderToo", PadButton::LeftShoulder, {"Space down"}, {"Space up"}},
                      ButtonCase{"TheDpadIsTheArrows", PadButton::DpadLeft, {"Left down"}, {"Left up"}},
                      ButtonCase{"ButtonsWithNoUseSayNothing", PadButton::Start, {}, {}}),
    [](const ::testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

// Pressing and letting go have different thresholds, so the calls build on each other: 0.45 isn't
// enough to press, 0.6 is, and 0.4 then still holds. The key goes up somewhere between 0.4 and
// 0.1.
TEST(PadAxes, AStickPressesItsArrowPastHalfWayAndLetsGoOnlyNearTheMiddle) {
  PadMapping pad;
  EXPECT_TRUE(pad.Axis(PadAxis::LeftX, 0.45f).empty()) << "a resting thumb presses nothing";
  EXPECT_EQ(Describe(pad.Axis(PadAxis::LeftX, 0.6f)), std::vector<std::string>{"Right down"});
  EXPECT_TRUE(pad.Axis(PadAxis::LeftX, 0.4f).empty()) << "wobbling under half way still holds it";
  EXPECT_TRUE(pad.Axis(PadAxis::LeftX, 0.9f).empty()) << "held is held: no second press";
  // One jump across gives two events in one call, and the new arrow goes down before the old one
  // goes up.
  EXPECT_EQ(Describe(pad.Axis(PadAxis::LeftX, -0.7f)), (std::vector<std::string>{"Left down", "Right up"}))
      << "straight across to the other side";
  EXPECT_EQ(Describe(pad.Axis(PadAxis::LeftX, 0.1f)), std::vector<std::string>{"Left up"});
  EXPECT_EQ(Describe(pad.Axis(PadAxis::LeftY, -0.8f)), std::vector<std::string>{"Up down"}) << "stick y points down";
}

TEST(PadAxes, TheRightTriggerHoldsTheThrowAndTheOtherAxesDoNothing) {
  PadMapping pad;
  EXPECT_EQ(Describe(pad.Axis(PadAxis::RightTrigger, 0.8f)), std::vector<std::string>{"Space down"});
  EXPECT_EQ(Describe(pad.Axis(PadAxis::RightTrigger, 0.1f)), std::vector<std::string>{"Space up"});
  EXPECT_TRUE(pad.Axis(PadAxis::LeftTrigger, 1.0f).empty());
  EXPECT_TRUE(pad.Axis(PadAxis::RightX, 1.0f).empty());
}

TEST(PadAxes, AControllerThatGoesAwayLetsGoOfEverythingItHolds) {
  PadMapping pad;
  pad.Axis(PadAxis::RightTrigger, 1.0f);
  pad.Axis(PadAxis::LeftY, 1.0f);
  pad.Button(PadButton::A, true);
  pad.Button(PadButton::X, true);
  pad.Button(PadButton::X, false);
  // The order is not that of pressing: the trigger moved before the stick, yet Down comes first. X
  // was let go already, so no P up appears.
  EXPECT_EQ(Describe(pad.ReleaseAll()), (std::vector<std::string>{"Down up", "Space up", "Return up"}));
  EXPECT_TRUE(pad.ReleaseAll().empty()) << "and nothing twice";
}

}  // namespace
