/*
 * Steps a real engine at 60 frames a second and checks how an Animator picks its state, advances
 * the time in it and hands poses to the state's callback. The fixture builds a small state graph
 * on one object, and the tests move through it with Play, with triggers or by letting a state run
 * out. Play changes the state inside the call, whereas a trigger only waits for the next advance.
 * Times are mostly read as normalised values, where 1 is one full pass through the state.
 */
#include "platform/anim/Animator.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

#include "support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

using ::testing::ElementsAre;

// A puppy with Idle (2 s, looping), Walk (1 s, looping) and Jump (0.5 s, once, then Idle).
class AnimatorTest : public ::testing::Test {
 protected:
  static constexpr double kDelta = 1.0 / 60.0;

  // Idle is added first and so becomes the default state. Jump can be entered from any state
  // through Hop, but Stop leads out of Walk only, which the trigger tests rely on. The empty
  // function in Walk means that it has no pose to apply.
  AnimatorTest() {
    animator.AddState({"Idle", 2.0f, true, [this](float t) { poses.push_back(t); }});
    animator.AddState({"Walk", 1.0f, true, {}});
    animator.AddState({"Jump", 0.5f, false, [this](float t) { jumpPoses.push_back(t); }});
    animator.AddExitTransition("Jump", "Idle");
    animator.AddTransition(Animator::kAnyState, "Hop", "Jump");
    animator.AddTransition("Walk", "Stop", "Idle");
  }

  void StepFrames(int count) {
    for (int i = 0; i < count; ++i) engine.Step(kDelta);
  }
  AnimatorStateInfo Info() const { return animator.GetCurrentAnimatorStateInfo(); }

  // The order of these members matters: the object is made in the engine's scene and the animator
  // on that object, so each must be initialised after the one it comes from.
  Engine engine;
  GameObject& puppy = engine.scenes().GetActiveScene().CreateGameObject("puppy");
  Animator& animator = puppy.AddComponent<Animator>();
  std::vector<float> poses;
  std::vector<float> jumpPoses;
};

// 60 frames are 1 second of Idle's 2, so 0.5. After 150 frames it is 2.5 seconds, so 1.25 passes,
// of which the pose callback gets only the fraction 0.25.
TEST_F(AnimatorTest, TheFirstStateIsTheDefaultAndItsTimeRunsInGameTime) {
  EXPECT_TRUE(Info().IsName("Idle"));
  StepFrames(60);
  EXPECT_FLOAT_EQ(Info().length, 2.0f);
  EXPECT_NEAR(Info().normalizedTime, 0.5f, 1e-5f);
  StepFrames(90);
  // Looping, the time runs on while the pose gets the share of the pass it is in.
  EXPECT_NEAR(Info().normalizedTime, 1.25f, 1e-5f);
  EXPECT_NEAR(poses.back(), 0.25f, 1e-5f);
}

// Without a time argument, Play leaves a state that is already playing alone, so 30 frames of Walk
// still add up to 0.5. With a time it always jumps there: 0 restarts the state, and 3 is kept as
// three whole passes. Layer -1 is accepted just like layer 0.
TEST_F(AnimatorTest, AskingEveryFrameForThePlayingStateDoesNotRestartIt) {
  animator.Play("Walk");
  for (int i = 0; i < 30; ++i) {
    animator.Play("Walk");
    StepFrames(1);
  }
  EXPECT_NEAR(Info().normalizedTime, 0.5f, 1e-5f);
  animator.Play("Walk", 0, 0.0f);
  EXPECT_EQ(Info().normalizedTime, 0.0f);
  animator.Play("Walk", -1, 3.0f);
  EXPECT_FLOAT_EQ(Info().normalizedTime, 3.0f);
}

// No frame is stepped between Play and the reads, so the values must already be Jump's and not
// those of the state it left.
TEST_F(AnimatorTest, PlayingTakesEffectAtOnceSoTheNewLengthCanBeRead) {
  StepFrames(10);
  animator.Play("Jump");
  EXPECT_TRUE(Info().IsName("Jump"));
  EXPECT_FLOAT_EQ(Info().length, 0.5f);
  EXPECT_EQ(Info().normalizedTime, 0.0f);
}

// Jump lasts 30 frames and is still the current state at exactly 1.0; only the 31st frame takes
// the exit. That frame's 1/60 second goes into Idle, whose 2 seconds turn it into kDelta / 2 of a
// pass.
TEST_F(AnimatorTest, AStateThatDoesNotLoopHoldsItsLastPoseOrGoesOnToItsExit) {
  animator.Play("Jump");
  StepFrames(30);
  EXPECT_TRUE(Info().IsName("Jump"));
  EXPECT_FLOAT_EQ(jumpPoses.back(), 1.0f);
  StepFrames(1);
  EXPECT_TRUE(Info().IsName("Idle"));
  // What was left of the frame past the jump's end is spent in Idle.
  EXPECT_NEAR(Info().normalizedTime, kDelta / 2.0, 1e-5);

  // Started at its end, a state with nowhere to go stays there.
  animator.AddState({"Sleep", 4.0f, false, {}});
  // A normalised time of 1 is the very end, so the next frames test holding the state at once,
  // without playing its 4 seconds.
  animator.Play("Sleep", 0, 1.0f);
  StepFrames(5);
  EXPECT_TRUE(Info().IsName("Sleep"));
}

TEST_F(AnimatorTest, TriggersTakeTheirTransitionInTheNextAdvance) {
  animator.Play("Walk");
  animator.SetTrigger("Stop");
  EXPECT_TRUE(Info().IsName("Walk"));
  StepFrames(1);
  EXPECT_TRUE(Info().IsName("Idle"));

  // From any state, and before the state's own transitions.
  animator.Play("Walk");
  animator.SetTrigger("Stop");
  // Hop is set after Stop and still wins, so the kind of transition decides and not the order in
  // which the triggers were set.
  animator.SetTrigger("Hop");
  StepFrames(1);
  EXPECT_TRUE(Info().IsName("Jump"));
}

// Idle has no transition for Stop, so the trigger stays set through five frames and fires as soon
// as Walk can use it. Taking the transition clears it, which is why the second Walk survives its
// frame.
TEST_F(AnimatorTest, ATriggerWaitsUntilATransitionTakesItOrItIsReset) {
  animator.SetTrigger("Stop");
  StepFrames(5);
  EXPECT_TRUE(Info().IsName("Idle"));
  animator.Play("Walk");
  StepFrames(1);
  EXPECT_TRUE(Info().IsName("Idle")) << "the trigger set in Idle was still waiting";

  animator.Play("Walk");
  StepFrames(1);
  EXPECT_TRUE(Info().IsName("Walk")) << "taking it used it up";
  animator.SetTrigger("Stop");
  animator.ResetTrigger("Stop");
  StepFrames(1);
  EXPECT_TRUE(Info().IsName("Walk"));
}

// Double speed and half time scale cancel out, so 60 frames still give 1 second of Idle, or 0.5.
// At speed 0 the time stands still without being reset.
TEST_F(AnimatorTest, SpeedAndTimeScaleBothApply) {
  animator.SetSpeed(2.0f);
  Time::SetTimeScale(0.5);
  StepFrames(60);
  EXPECT_NEAR(Info().normalizedTime, 0.5f, 1e-5f);
  animator.SetSpeed(0.0f);
  StepFrames(60);
  EXPECT_NEAR(Info().normalizedTime, 0.5f, 1e-5f);
}

// Hop was pending when the object was switched off. Ending in Idle and not in Jump shows that
// coming back clears the triggers as well as the state, and the first active frame already counts,
// as 1/60 of a second in a 2-second state.
TEST_F(AnimatorTest, ComingBackFromInactiveStartsOverInTheDefaultState) {
  animator.Play("Walk");
  animator.SetTrigger("Hop");
  puppy.SetActive(false);
  StepFrames(10);
  EXPECT_TRUE(Info().IsName("Walk")) << "an inactive animator does not advance";
  puppy.SetActive(true);
  StepFrames(1);
  EXPECT_TRUE(Info().IsName("Idle"));
  EXPECT_NEAR(Info().normalizedTime, kDelta / 2.0, 1e-5);
}

TEST_F(AnimatorTest, ADestroyedAnimatorStopsAdvancing) {
  Object::Destroy(puppy);
  StepFrames(1);
  // Taken after the frame that carries out the destruction, so a pose applied during that frame
  // does not matter; only later ones would fail the test.
  const std::size_t posed = poses.size();
  StepFrames(10);
  EXPECT_EQ(poses.size(), posed);
}

TEST_F(AnimatorTest, MistakesAreLoggedAndChangeNothing) {
  testsupport::LogCapture log;
  animator.Play("Walk");
  // Six frames put Walk at a time other than zero, so a refused call that restarted the state by
  // accident would show in the comparison below.
  StepFrames(6);
  const float before = Info().normalizedTime;
  animator.Play("Fly");
  animator.Play("Idle", 1);
  animator.Play("Idle", 0, -1.0f);
  animator.SetTrigger("Sit");
  animator.SetSpeed(-1.0f);
  EXPECT_TRUE(Info().IsName("Walk"));
  EXPECT_EQ(Info().normalizedTime, before);
  // Four ways to build a broken graph: a name already in use, a length of zero, a target state
  // that does not exist, and an exit from a looping state, which has no end to leave from.
  EXPECT_FALSE(animator.AddState({"Walk", 1.0f, true, {}}));
  EXPECT_FALSE(animator.AddState({"Bark", 0.0f, false, {}}));
  EXPECT_FALSE(animator.AddTransition("Idle", "Sit", "Nowhere"));
  EXPECT_FALSE(animator.AddExitTransition("Walk", "Idle"));

  EXPECT_TRUE(log.Contains("the animator of 'puppy' has no state 'Fly'; nothing changes"));
  EXPECT_TRUE(log.Contains("has layer 0 only, not 1"));
  EXPECT_TRUE(log.Contains("refused a normalised time of -1"));
  EXPECT_TRUE(log.Contains("no transition on the animator of 'puppy' takes the trigger 'Sit'"));
  EXPECT_TRUE(log.Contains("SetSpeed refused -1"));
  EXPECT_TRUE(log.Contains("AddState refused the state 'Walk'"));
  EXPECT_TRUE(log.Contains("a length of 0.000000 seconds is not positive"));
  EXPECT_TRUE(log.Contains("a looping state never ends"));
}

}  // namespace
}  // namespace platform
