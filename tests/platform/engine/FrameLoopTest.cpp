/*
 * Checks the order of work inside Engine::Step and the clock that drives it. Hooks, components,
 * sequences and delayed calls write to one journal, so the order of its entries is the order of
 * the frame. Physics hooks run once for each fixed step of scaled time, while the other hooks run
 * once a frame. Time reads the clock of the live engine and falls back to starting values when
 * there is none.
 */
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Time.h"
#include "support/LogCapture.h"

#include "EngineTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace platform {
namespace {

using ::testing::ElementsAre;

// Notes its Update and LateUpdate, and on its first Update starts a sequence
// and a delayed call, and destroys a victim.
class FrameWitness : public Component {
 public:
  FrameWitness(std::vector<std::string>& journal, GameObject& victim) : journal_(journal), victim_(victim) {}

 protected:
  void Update() override {
    journal_.push_back("Update");
    // The extra work is started in the first frame only; later frames just note the update, which
    // keeps their journals short.
    if (Time::frameCount() != 1) return;
    StartSequence(Waits());
    // A zero delay asked for in Update still runs in this frame, because delayed calls have their
    // turn after the updates.
    Invoke("call", 0.0, [this] { journal_.push_back("delayed call"); });
    // The reference turns false once the object is gone. Destroy only marks the victim, so its
    // OnDestroy is noted after the EndOfFrame entry.
    if (victim_) Object::Destroy(*victim_);
  }
  void LateUpdate() override { journal_.push_back("LateUpdate"); }

 private:
  Sequence Waits() {
    // The first wait ends late in the frame that started the sequence, the second one in the next
    // frame, after Update.
    co_await EndOfFrame{};
    journal_.push_back("EndOfFrame");
    co_await NextFrame{};
    journal_.push_back("NextFrame");
  }

  std::vector<std::string>& journal_;
  Ref<GameObject> victim_;
};

class Victim : public Component {
 public:
  explicit Victim(std::vector<std::string>& journal) : journal_(journal) {}

 protected:
  void OnDestroy() override { journal_.push_back("OnDestroy"); }

 private:
  std::vector<std::string>& journal_;
};

using FrameLoopTest = EngineTest;

TEST_F(FrameLoopTest, OneFrameRunsItsStepsInOrder) {
  engine.scenes().Register("Next", [&](Scene&) { journal.push_back("scene built"); });
  // The phases are listed out of order, so the sorted numbers in the journal can only come from
  // the engine, not from the order of registration.
  for (FramePhase phase : {FramePhase::Draw, FramePhase::Tweens, FramePhase::Pointer, FramePhase::Physics,
                           FramePhase::Input}) {
    engine.AddFrameHook(phase, [this, phase](double) { journal.push_back("hook " + std::to_string(static_cast<int>(phase))); });
  }
  GameObject& victim = Make("victim");
  victim.AddComponent<Victim>(journal);
  Make("witness").AddComponent<FrameWitness>(journal, victim);
  engine.AddFrameHook(FramePhase::Pointer, [this](double) {
    // Loading is only asked for here. The scene is built as the last step of the frame, after the
    // marked objects are destroyed.
    if (Time::frameCount() == 1) engine.scenes().LoadScene("Next");
  });

  // A frame of exactly one fixed step makes the physics hook run once; the usual 0.1 seconds would
  // put its entry in the journal five times.
  StepFrames(1, FrameClock::kFixedDeltaTime);
  EXPECT_THAT(journal, ElementsAre("hook 0", "hook 1", "hook 2", "Update", "delayed call", "hook 3", "LateUpdate",
                                   "hook 4", "EndOfFrame", "OnDestroy", "scene built"));
}

TEST_F(FrameLoopTest, ASequenceWaitingForTheNextFrameResumesBeforeTweensAndLateUpdate) {
  GameObject& victim = Make("victim");
  victim.AddComponent<Victim>(journal);
  Make("witness").AddComponent<FrameWitness>(journal, victim);
  engine.AddFrameHook(FramePhase::Tweens, [this](double) { journal.push_back("tweens"); });
  StepFrames(1);
  // Drops the first frame, which the test above covers, so that only the resumed sequence and its
  // neighbours are compared.
  journal.clear();
  StepFrames(1);
  EXPECT_THAT(journal, ElementsAre("Update", "NextFrame", "tweens", "LateUpdate"));
}

struct FixedCase {
  double delta;
  double timeScale;
  int frames;
  int steps;
};

class PhysicsSteps : public FrameLoopTest, public ::testing::WithParamInterface<FixedCase> {};

// The number of steps is the whole number of 0.02 second steps in the scaled time, with the rest
// carried over. Three frames of 0.01 give 0.03 seconds, so one step; four frames of 0.1 at half
// speed give 0.2 seconds, so ten. A time scale of 0 gives none.
TEST_P(PhysicsSteps, RunOncePerFixedStepOfScaledTime) {
  const FixedCase& given = GetParam();
  engine.clock().SetTimeScale(given.timeScale);
  int steps = 0;
  engine.AddFrameHook(FramePhase::Physics, [&](double dt) {
    EXPECT_DOUBLE_EQ(dt, 0.02);
    ++steps;
  });
  StepFrames(given.frames, given.delta);
  EXPECT_EQ(steps, given.steps);
}

INSTANTIATE_TEST_SUITE_P(Deltas, PhysicsSteps,
                         ::testing::Values(FixedCase{0.1, 1.0, 1, 5}, FixedCase{0.01, 1.0, 3, 1},
                                           FixedCase{1.0 / 60.0, 1.0, 60, 50}, FixedCase{0.1, 0.5, 4, 10},
                                           FixedCase{0.1, 0.0, 10, 0}),
                         [](const ::testing::TestParamInfo<FixedCase>& info) {
                           // The index keeps names apart if two cases expect the same number of
                           // steps. The deltas are left out because a test name may not contain a
                           // dot.
                           return "case" + std::to_string(info.index) + "_steps" + std::to_string(info.param.steps);
                         });

TEST_F(FrameLoopTest, HooksGetTheirDeltasAndCanBeRemovedWhileTheyRun) {
  engine.clock().SetTimeScale(0.5);
  std::vector<double> deltas;
  FrameHookToken second;
  engine.AddFrameHook(FramePhase::Tweens, [&](double dt) {
    deltas.push_back(dt);
    // The second hook is removed before its turn in the same phase, so its -1.0 must never show
    // up.
    engine.RemoveFrameHook(second);
  });
  second = engine.AddFrameHook(FramePhase::Tweens, [&](double) { deltas.push_back(-1.0); });
  engine.AddFrameHook(FramePhase::Draw, [&](double dt) { deltas.push_back(dt); });
  StepFrames(2);
  // Tweens get scaled time, 0.1 * 0.5 = 0.05, while Draw gets the unscaled 0.1.
  EXPECT_THAT(deltas, ElementsAre(0.05, 0.1, 0.05, 0.1));
  EXPECT_FALSE(engine.RemoveFrameHook(second));
}

TEST_F(FrameLoopTest, TimeReadsTheLiveEnginesClock) {
  engine.clock().SetTimeScale(2.0);
  StepFrames(3);
  EXPECT_EQ(Time::frameCount(), 3);
  // Three frames of 0.1 seconds at double speed: 0.6 of game time against 0.3 unscaled. The fixed
  // step stays at 0.02 whatever the scale.
  EXPECT_NEAR(Time::time(), 0.6, 1e-9);
  EXPECT_NEAR(Time::unscaledTime(), 0.3, 1e-9);
  EXPECT_NEAR(Time::deltaTime(), 0.2, 1e-9);
  EXPECT_NEAR(Time::unscaledDeltaTime(), 0.1, 1e-9);
  EXPECT_DOUBLE_EQ(Time::fixedDeltaTime(), 0.02);
  Time::SetTimeScale(0.25);
  EXPECT_DOUBLE_EQ(Time::timeScale(), 0.25);
}

TEST_F(FrameLoopTest, BadDeltasAndTimeScalesAreRefusedWithALogLine) {
  testsupport::LogCapture log;
  engine.Step(-1.0);
  engine.Step(std::nan(""));
  // A bad delta does not skip the frame: both steps are counted, but no time passes.
  EXPECT_EQ(Time::frameCount(), 2);
  EXPECT_DOUBLE_EQ(Time::time(), 0.0);
  EXPECT_TRUE(log.Contains("Engine::Step got a delta of -1"));
  Time::SetTimeScale(-2.0);
  Time::SetTimeScale(std::nan(""));
  EXPECT_DOUBLE_EQ(Time::timeScale(), 1.0);
  EXPECT_TRUE(log.Contains("Time scale -2.000000 refused"));
  EXPECT_FALSE(engine.AddFrameHook(static_cast<FramePhase>(9), [](double) {}));
  EXPECT_TRUE(log.Contains("AddFrameHook refused: 9 is not a FramePhase"));
}

TEST_F(FrameLoopTest, AStepFromInsideAFrameIsRefused) {
  testsupport::LogCapture log;
  // The inner call comes while the outer frame is still running. Were it accepted, the frame count
  // would be above 1.
  engine.AddFrameHook(FramePhase::Input, [&](double) { engine.Step(0.1); });
  StepFrames(1);
  EXPECT_EQ(Time::frameCount(), 1);
  EXPECT_TRUE(log.Contains("Engine::Step refused: a frame is already running"));
}

// Uses no fixture, since EngineTest would bring an engine to life. Reading the time gives starting
// values without one, but setting the scale has nothing to act on and is logged.
TEST(TimeWithoutEngine, ReadsAsAClockThatHasNotStarted) {
  testsupport::LogCapture log;
  EXPECT_EQ(Engine::Current(), nullptr);
  EXPECT_DOUBLE_EQ(Time::time(), 0.0);
  EXPECT_DOUBLE_EQ(Time::timeScale(), 1.0);
  Time::SetTimeScale(0.5);
  EXPECT_TRUE(log.Contains("Time::SetTimeScale failed: no engine is running"));
}

}  // namespace
}  // namespace platform
