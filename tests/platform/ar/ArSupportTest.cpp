/*
 * Exercises the static AR availability service: a check or an install is started, then Update is
 * called frame by frame until it settles. Configure sets what the simulated device will answer,
 * how long a check takes and whether an install succeeds, so it has to come before the call it
 * should affect. The state is shared by the whole process, and the fixture restores the defaults
 * after each test.
 */
#include "platform/ar/ArSupport.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <ostream>

namespace platform {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class ArSupportTest : public ::testing::Test {
 protected:
  void TearDown() override { ArSupport::Configure({}); }

  // Frames until the running check or install ends; how many it took.
  static int FramesUntilSettled() {
    // The cap of 1000 frames turns a check that never ends into a failed expectation instead of a
    // test run that hangs.
    int frames = 0;
    while ((ArSupport::IsChecking() || ArSupport::IsInstalling()) && frames < 1000) {
      ArSupport::Update(kFrame);
      ++frames;
    }
    return frames;
  }
};

struct Answer {
  const char* name;
  ArSessionState device;
};

// Test names and failures show the case by name.
void PrintTo(const Answer& value, std::ostream* out) { *out << value.name; }

// Deriving from ArSupportTest gives the parameterised cases the same reset after each run, so one
// device answer cannot leak into the next case.
class ArAnswers : public ArSupportTest, public ::testing::WithParamInterface<Answer> {};

INSTANTIATE_TEST_SUITE_P(ArSupport, ArAnswers,
                         ::testing::Values(Answer{"Ready", ArSessionState::Ready},
                                           Answer{"Unsupported", ArSessionState::Unsupported},
                                           Answer{"NeedsInstall", ArSessionState::NeedsInstall}),
                         [](const auto& info) { return std::string(info.param.name); });

// The state is None right after Configure and the answer needs at least two frames, so callers
// have to poll or wait and cannot read the result straight after asking.
TEST_P(ArAnswers, CheckTakesAFewFramesAndEndsInTheDevicesAnswer) {
  ArSupport::Configure({.deviceAnswer = GetParam().device});
  EXPECT_EQ(ArSupport::State(), ArSessionState::None);
  ArSupport::CheckAvailability();
  EXPECT_TRUE(ArSupport::IsChecking()) << "the answer never comes inside the call";
  const int frames = FramesUntilSettled();
  EXPECT_GE(frames, 2);
  EXPECT_LE(frames, 10);
  EXPECT_EQ(ArSupport::State(), GetParam().device);
}

TEST_F(ArSupportTest, DefaultDeviceIsReady) {
  ArSupport::CheckAvailability();
  FramesUntilSettled();
  EXPECT_EQ(ArSupport::State(), ArSessionState::Ready);
}

// A delay of zero still needs one Update, and even an Update of zero seconds is enough, so callers
// see the same order of events whatever the delay.
TEST_F(ArSupportTest, EvenAZeroDelayAnswersOnTheNextFrame) {
  ArSupport::Configure({.checkSeconds = 0});
  ArSupport::CheckAvailability();
  EXPECT_TRUE(ArSupport::IsChecking());
  ArSupport::Update(0);
  EXPECT_EQ(ArSupport::State(), ArSessionState::Ready);
}

TEST_F(ArSupportTest, AcceptedInstallMakesTheDeviceReadyAndStaysSo) {
  ArSupport::Configure({.deviceAnswer = ArSessionState::NeedsInstall});
  ArSupport::CheckAvailability();
  FramesUntilSettled();
  ArSupport::Install();
  EXPECT_TRUE(ArSupport::IsInstalling());
  EXPECT_GT(FramesUntilSettled(), 1);
  EXPECT_EQ(ArSupport::State(), ArSessionState::Ready);

  // The device is still configured as NeedsInstall, so answering Ready now shows that the finished
  // install is remembered and overrides that answer.
  ArSupport::CheckAvailability();
  FramesUntilSettled();
  EXPECT_EQ(ArSupport::State(), ArSessionState::Ready) << "installed for the rest of the run";
}

// A declined install falls back to NeedsInstall, the one state from which Install is accepted, so
// the player can be asked again.
TEST_F(ArSupportTest, DeclinedInstallLeavesItNeedingTheInstall) {
  ArSupport::Configure({.deviceAnswer = ArSessionState::NeedsInstall, .installSucceeds = false});
  ArSupport::CheckAvailability();
  FramesUntilSettled();
  ArSupport::Install();
  FramesUntilSettled();
  EXPECT_EQ(ArSupport::State(), ArSessionState::NeedsInstall);
}

// Install is tried from None and again in the middle of a check. Neither call may change the
// state, and the running check has to carry on.
TEST_F(ArSupportTest, InstallIsRefusedUnlessTheDeviceNeedsIt) {
  testsupport::LogCapture log;
  ArSupport::Install();
  EXPECT_EQ(ArSupport::State(), ArSessionState::None);
  ArSupport::CheckAvailability();
  ArSupport::Install();
  EXPECT_TRUE(ArSupport::IsChecking());
  EXPECT_TRUE(log.Contains("only NeedsInstall can install"));
}

TEST_F(ArSupportTest, SecondCheckWhileOneRunsDoesNotRestartIt) {
  ArSupport::Configure({.checkSeconds = 0.1});
  ArSupport::CheckAvailability();
  // Three frames pass before the second call, and the total comes to 3 + 3 = 6. Had the call
  // restarted the 0.1 seconds, it would be 3 + 6 = 9.
  const int first = [] {
    for (int i = 0; i < 3; ++i) ArSupport::Update(kFrame);
    ArSupport::CheckAvailability();
    return 3 + FramesUntilSettled();
  }();
  EXPECT_EQ(first, 6) << "0.1 s at 60 frames a second";
}

// Installing is a step on the way and not something a device can answer. Taking it as it stands
// would leave the service in a state with no install running to end it, so Ready is used and the
// mistake is logged.
TEST_F(ArSupportTest, ADeviceAnswerThatIsNoAnswerIsTakenAsReady) {
  testsupport::LogCapture log;
  ArSupport::Configure({.deviceAnswer = ArSessionState::Installing});
  ArSupport::CheckAvailability();
  FramesUntilSettled();
  EXPECT_EQ(ArSupport::State(), ArSessionState::Ready);
  EXPECT_TRUE(log.Contains("cannot answer Installing"));
}

}  // namespace
}  // namespace platform
