/*
 * Drives tweens by stepping a real Engine and reads the values back from transforms. Each test
 * starts tweens on objects of the active scene, steps the engine by chosen amounts and compares
 * positions, scales or the order of completion callbacks, which append to a shared list. Steps
 * such as 0.5 or 0.25 are exact in binary, so expected values can be worked out by hand; the 1/60
 * steps show how rounding over many frames is handled. The curve tests call EaseValue directly and
 * need no engine.
 */
#include "platform/tween/Tween.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"

#include "support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace platform {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TweenTest : public ::testing::Test {
 protected:
  static constexpr double kDelta = 1.0 / 60.0;

  // Steps the engine count times by the same delta. One large step and many small ones are
  // different tests: the first shows the value at a chosen moment, the second what adds up over
  // frames.
  void StepFrames(int count, double delta = kDelta) {
    for (int i = 0; i < count; ++i) engine.Step(delta);
  }
  GameObject& Make(std::string name) { return engine.scenes().GetActiveScene().CreateGameObject(std::move(name)); }
  float X() const { return dog.transform().localPosition().x; }

  Engine engine;
  // Needs the engine to be built already, so it has to stay declared after it.
  GameObject& dog = Make("dog");
  std::vector<std::string> done;
};

TEST_F(TweenTest, TheDefaultEaseIsOutQuad) {
  Tween::DOLocalMoveX(dog.transform(), 10.0f, 1.0f).OnComplete([this] { done.push_back("moved"); });
  StepFrames(1, 0.5);
  // OutQuad(0.5) = 1 - 0.5^2.
  EXPECT_FLOAT_EQ(X(), 7.5f);
  EXPECT_THAT(done, IsEmpty());
  StepFrames(1, 0.5);
  // Compared exactly: the last step has to set the end value itself, not one that interpolation
  // brings close to it.
  EXPECT_EQ(X(), 10.0f);
  EXPECT_THAT(done, ElementsAre("moved"));
  EXPECT_FALSE(Tween::IsTweening(dog.transform()));
}

TEST_F(TweenTest, AFrameAtATimeTheTweenEndsOnItsLastFrameExactlyAtItsEnd) {
  Tween::DOLocalMoveX(dog.transform(), -4.0f, 1.0f).SetEase(Ease::Linear).OnComplete([this] {
    done.push_back("moved");
  });
  // Adding 1/60 sixty times in floating point need not give exactly 1. The tween must still be
  // running after 59 frames and be finished after 60, neither a frame early nor a frame late.
  StepFrames(59);
  EXPECT_THAT(done, IsEmpty());
  EXPECT_NEAR(X(), -4.0f * 59.0f / 60.0f, 1e-4f);
  StepFrames(1);
  EXPECT_EQ(X(), -4.0f);
  EXPECT_THAT(done, ElementsAre("moved"));
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Walks the enum by number, so the curves between Linear and InOutBounce must stay consecutive;
  // a curve added outside that range would not be tested.
  for (int ease = static_cast<int>(Ease::Linear); ease <= static_cast<int>(Ease::InOutBounce); ++ease) {
    EXPECT_EQ(EaseValue(static_cast<Ease>(ease), 0.0f), 0.0f) << ease;
    EXPECT_EQ(EaseValue(static_cast<Ease>(ease), 1.0f), 1.0f) << ease;
    EXPECT_EQ(EaseValue(static_cast<Ease>(ease), 1.5f), 1.0f) << ease << " clamps its time";
  }
}

TEST(EaseTest, CurvesHaveTheirKnownShapes) {
  // Values follow from the usual formulas. InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, and at 0.75 it
  // mirrors that to 0.875. InBounce at 0.5 is 1 - 0.765625, the mirror of OutBounce. OutExpo at
  // 0.5 is 1 - 2^-5. OutBack and OutElastic go above 1 on their way, so only the time may be
  // clamped, not the result.
  const struct {
    Ease ease;
    float t;
    float value;
  } cases[] = {
      {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InOutQuad, 0.75f, 0.875f},  {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::OutSine, 0.5f, 0.70710678f}, {Ease::InOutSine, 0.5f, 0.5f},     {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f}, {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::OutElastic, 0.1f, 1.25f},    {Ease::InOutBack, 0.5f, 0.5f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.value, 1e-5f) << static_cast<int>(c.ease) << " at " << c.t;
  }
}

TEST_F(TweenTest, KillingWithoutCompletingLeavesTheValueAndRunsNoCallback) {
  Tween::DOLocalMoveX(dog.transform(), 10.0f, 1.0f).OnComplete([this] { done.push_back("moved"); });
  StepFrames(1, 0.5);
  EXPECT_EQ(Tween::Kill(dog.transform()), 1);
  // 1.5 more seconds, well past the half second that was left, so a tween that had survived would
  // show up in the position or the list.
  StepFrames(3, 0.5);
  EXPECT_FLOAT_EQ(X(), 7.5f);
  EXPECT_THAT(done, IsEmpty());
  EXPECT_FALSE(Tween::IsTweening(dog.transform()));
}

TEST_F(TweenTest, KillingWithCompletingJumpsToTheEndAndRunsTheCallbacks) {
  // The delay is still running when the kill comes at 0.5 seconds. Completing has to work for a
  // tween that has not started yet and move the value straight to 10.
  const TweenHandle move = Tween::DOLocalMoveX(dog.transform(), 10.0f, 1.0f).SetDelay(5.0f);
  move.OnComplete([this] { done.push_back("moved"); });
  StepFrames(1, 0.5);
  move.Kill(true);
  EXPECT_EQ(X(), 10.0f);
  EXPECT_THAT(done, ElementsAre("moved"));
  EXPECT_FALSE(move.active());
  move.Kill(true);
  EXPECT_THAT(done, ElementsAre("moved")) << "a second kill finds nothing to complete";
}

TEST_F(TweenTest, KillByTargetTakesTheTweensOfThatPlaceOnly) {
  RectTransform& rect = dog.AddComponent<RectTransform>();
  GameObject& cat = Make("cat");
  Tween::DOAnchorPosY(rect, 1200.0f, 1.0f);
  Tween::DOPunchScale(dog.transform(), glm::vec3(-0.2f), 1.0f);
  Tween::DOLocalMoveX(cat.transform(), 3.0f, 1.0f);
  // Tween::To knows only a getter and a setter; SetTarget is what lets a kill by target find it.
  // With the anchor move and the punch that makes the three tweens counted below.
  const TweenHandle tied = Tween::To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f).SetTarget(rect);

  // The Transform and the RectTransform both say where the dog is, so killing one kills the other's tweens too.
  EXPECT_EQ(Tween::Kill(dog.transform()), 3);
  EXPECT_FALSE(tied.active());
  EXPECT_TRUE(Tween::IsTweening(cat.transform()));
  Tween::DOAnchorPosX(rect, 5.0f, 1.0f);
  // Given a whole GameObject, Kill takes the tweens on its components: the one on cat's transform,
  // and for dog the new one on its RectTransform.
  EXPECT_EQ(Tween::Kill(cat), 1);
  EXPECT_EQ(Tween::Kill(dog), 1);
}

// One setting of a punch: vibrato governs how often it swings, elasticity how far it may swing
// back past the base.
struct PunchCase {
  int vibrato;
  float elasticity;
};

TEST_F(TweenTest, APunchReturnsExactlyToItsBase) {
  for (const PunchCase c : {PunchCase{0, 0.0f}, PunchCase{10, 1.0f}, PunchCase{40, 1.0f}, PunchCase{3, 0.5f}}) {
    SCOPED_TRACE("vibrato " + std::to_string(c.vibrato) + ", elasticity " + std::to_string(c.elasticity));
    // Every case starts from the same base. A punch is measured from the scale it finds, so a rest
    // left by the case before would shift the limits below.
    dog.transform().SetLocalScale(glm::vec3(1.0f));
    bool ended = false;
    Tween::DOPunchScale(dog.transform(), glm::vec3(-0.2f), 0.5f, c.vibrato, c.elasticity).OnComplete([&ended] {
      ended = true;
    });
    float lowest = 1.0f;
    float highest = 1.0f;
    // 30 frames of 1/60 make up the 0.5 seconds, so the tween must end inside this loop. That also
    // matters for the callback, which refers to a local of this round.
    for (int frame = 0; frame < 30; ++frame) {
      StepFrames(1);
      lowest = std::min(lowest, dog.transform().localScale().x);
      highest = std::max(highest, dog.transform().localScale().x);
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(dog.transform().localScale(), glm::vec3(1.0f));
    // Base plus punch is 1 - 0.2 = 0.8. The lowest frame must come near it without going clearly
    // below; a margin is needed because a frame rarely falls exactly on the turning point. Upward
    // the limit grows with elasticity: 1.0 for 0, 1.1 for 0.5 and 1.2 for 1.
    EXPECT_GT(lowest, 0.79f);
    EXPECT_LT(lowest, 0.85f) << "the first swing goes most of the way to base + punch";
    EXPECT_LE(highest, 1.0f + 0.2f * c.elasticity + 1e-5f) << "swings back past the base stay within the elasticity";
  }
}

TEST_F(TweenTest, AButtonPunchWithoutVibratoDipsOnceToBasePlusPunch) {
  dog.transform().SetLocalScale(glm::vec3(1.0f));
  Tween::DOPunchScale(dog.transform(), glm::vec3(-0.2f), 0.5f, 0, 0.0f).SetEase(Ease::Linear);
  // Half of the 0.5 seconds, which is the bottom of the single dip. The next step brings it to
  // three quarters, on the way back between 0.8 and 1.
  StepFrames(1, 0.25);
  EXPECT_NEAR(dog.transform().localScale().x, 0.8f, 1e-6f);
  StepFrames(1, 0.125);
  EXPECT_LT(dog.transform().localScale().x, 1.0f);
  EXPECT_GT(dog.transform().localScale().x, 0.8f);
}

TEST_F(TweenTest, ATweenOnADestroyedObjectEndsSilently) {
  Tween::DOLocalMoveX(dog.transform(), 10.0f, 1.0f).OnComplete([this] { done.push_back("moved"); });
  const TweenHandle punch = Tween::DOPunchPosition(dog.transform(), glm::vec3(1.0f), 1.0f);
  StepFrames(10);
  Object::Destroy(dog);
  // Two seconds, past the end of both tweens, so a callback that was merely late would have run by
  // now.
  StepFrames(120);
  EXPECT_THAT(done, IsEmpty());
  EXPECT_FALSE(punch.active());
  // A handle may outlive its tween. Calls on it still chain but change nothing, and completing
  // runs no callback.
  punch.SetEase(Ease::OutSine).Kill(true);
  EXPECT_THAT(done, IsEmpty());
}

TEST_F(TweenTest, CompletionCallbacksRunInOrder) {
  GameObject& cat = Make("cat");
  const TweenHandle first = Tween::DOLocalMoveX(dog.transform(), 1.0f, 0.5f);
  first.OnComplete([this] { done.push_back("dog 1"); });
  Tween::DOLocalMoveX(cat.transform(), 1.0f, 0.5f).OnComplete([this] { done.push_back("cat"); });
  // Added after cat's callback, yet it runs before it. Callbacks are kept per tween, and the
  // tweens ending in the same frame finish in the order they were made. The scale tween comes
  // first only because it lasts half as long.
  first.OnComplete([this] { done.push_back("dog 2"); });
  Tween::DOScale(dog.transform(), 2.0f, 0.25f).OnComplete([this] { done.push_back("scale"); });
  StepFrames(40);
  EXPECT_THAT(done, ElementsAre("scale", "dog 1", "dog 2", "cat"));
}

TEST_F(TweenTest, ATweenStartedByACallbackStartsInTheNextFrame) {
  Tween::DOLocalMoveX(dog.transform(), 1.0f, 0.5f).OnComplete([this] {
    Tween::DOLocalMoveX(dog.transform(), 0.0f, 0.5f).SetEase(Ease::Linear).OnComplete([this] {
      done.push_back("back");
    });
  });
  StepFrames(1, 0.5);
  // The new tween must not move yet in the frame whose callback made it, so X is still 1. The next
  // 0.25 seconds are half of its length and bring X to 0.5.
  EXPECT_EQ(X(), 1.0f);
  StepFrames(1, 0.25);
  EXPECT_FLOAT_EQ(X(), 0.5f);
  StepFrames(1, 0.25);
  EXPECT_THAT(done, ElementsAre("back"));
}

TEST_F(TweenTest, TweensRunInScaledGameTime) {
  Tween::DOLocalMoveX(dog.transform(), 10.0f, 1.0f);
  // A step of 0.5 at half speed moves the tween on by 0.25 seconds. With the scale at 0, even ten
  // more steps add nothing.
  Time::SetTimeScale(0.5);
  StepFrames(1, 0.5);
  // A quarter of the way in time: OutQuad(0.25) = 0.4375.
  EXPECT_FLOAT_EQ(X(), 4.375f);
  Time::SetTimeScale(0.0);
  StepFrames(10, 0.5);
  EXPECT_FLOAT_EQ(X(), 4.375f);
}

TEST_F(TweenTest, ADelayedTweenReadsItsStartWhenItStarts) {
  Tween::DOLocalMoveX(dog.transform(), 10.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
  StepFrames(1, 0.25);
  // Moved while the delay is running. The start is read when the delay ends, so half of the way is
  // from 6 to 10, which gives 8; a start read at creation would give 5.
  dog.transform().SetLocalPosition(glm::vec3(6.0f, 0.0f, 0.0f));
  StepFrames(1, 0.25);
  EXPECT_FLOAT_EQ(X(), 6.0f);
  StepFrames(1, 0.5);
  EXPECT_FLOAT_EQ(X(), 8.0f);
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
  Tween::DOLocalMoveX(dog.transform(), 2.0f, 1.0f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete([this] {
    done.push_back("yoyo");
  });
  // One and a half loops: the first went from 0 to 2, the second is halfway back, at 1. After two
  // loops the tween ends where it began, so the exact end value here is 0 and not 2.
  StepFrames(1, 1.5);
  EXPECT_FLOAT_EQ(X(), 1.0f);
  StepFrames(1, 0.5);
  EXPECT_EQ(X(), 0.0f);
  EXPECT_THAT(done, ElementsAre("yoyo"));

  Tween::DOLocalMoveX(dog.transform(), 2.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1);
  // -1 loops without end. A single step may cover many loops: of 10.25 seconds, ten whole ones
  // drop out and the last quarter gives 2 * 0.25 = 0.5. The tween stays active.
  StepFrames(1, 10.25);
  EXPECT_FLOAT_EQ(X(), 0.5f);
  EXPECT_TRUE(Tween::IsTweening(dog.transform()));
}

TEST_F(TweenTest, AnchoredAndWorldMovesTouchOnlyTheirAxis) {
  RectTransform& panel = dog.AddComponent<RectTransform>();
  panel.SetAnchoredPosition(glm::vec2(40.0f, 1200.0f));
  Tween::DOAnchorPosY(panel, 0.0f, 1.0f);
  GameObject& ball = Make("ball");
  ball.transform().SetPosition(glm::vec3(1.0f, 2.0f, 3.0f));
  // This tween and the next change the same position at the same time. Each must write only its
  // own axis over the current value; writing the whole vector would undo the other's progress. The
  // y of 2 belongs to neither and has to survive.
  Tween::DOMoveZ(ball.transform(), -3.0f, 1.0f);
  Tween::DOMoveX(ball.transform(), 5.0f, 1.0f);
  StepFrames(60);
  EXPECT_EQ(panel.anchoredPosition(), glm::vec2(40.0f, 0.0f));
  EXPECT_EQ(ball.transform().position(), glm::vec3(5.0f, 2.0f, -3.0f));
}

TEST_F(TweenTest, ARotationTurnsTheShortWayRoundToItsEnd) {
  Tween::DORotate(dog.transform(), glm::vec3(0.0f, 90.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
  StepFrames(1, 0.5);
  // Half of the direct quarter turn. Going the other way round, through 270 degrees, would put it
  // at 225 here.
  EXPECT_NEAR(dog.transform().eulerAngles().y, 45.0f, 1e-3f);
  StepFrames(1, 0.5);
  EXPECT_NEAR(dog.transform().eulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(TweenTest, BadSettingsAreRefusedWithALogLine) {
  testsupport::LogCapture log;
  const TweenHandle move = Tween::DOLocalMoveX(dog.transform(), 10.0f, -1.0f);
  // Refused settings leave the tween as it was. Had the delay or the loop count been taken in some
  // form, the single step below might not bring X to its end.
  move.SetLoops(0).SetDelay(-2.0f);
  Tween::DOPunchScale(dog.transform(), glm::vec3(1.0f), 1.0f, -4, 3.0f);
  StepFrames(1);
  // With no duration the tween is finished in its first step, so X stands at its end at once. The
  // punch with its bad settings works on the scale and does not touch X.
  EXPECT_EQ(X(), 10.0f) << "a negative duration counts as none";
  EXPECT_TRUE(log.Contains("DOLocalMoveX got a duration of -1"));
  EXPECT_TRUE(log.Contains("SetLoops refused 0 loops"));
  EXPECT_TRUE(log.Contains("SetDelay refused a delay of -2"));
  EXPECT_TRUE(log.Contains("got a vibrato of -4"));
  EXPECT_TRUE(log.Contains("got an elasticity of 3"));
}

// Uses no fixture because it has to destroy the engine halfway and run without one for a moment,
// while the fixture's engine would live for the whole test.
TEST(TweenLifetimeTest, TweensBelongToTheEngineTheyWereMadeIn) {
  testsupport::LogCapture log;
  int calls = 0;
  auto first = std::make_unique<Engine>();
  Tween::To([] { return 0.0f; }, [&calls](float) { ++calls; }, 1.0f, 1.0f);
  first->Step(0.1);
  // One step means one call of the setter. This is the count to hold against after the second
  // engine has run.
  EXPECT_EQ(calls, 1);
  first.reset();

  // Between the two engines a tween has nowhere to live: the call returns an inactive handle and
  // logs a line. The second engine must not pick this tween up, nor the one that went with the
  // first.
  EXPECT_FALSE(Tween::To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f).active());
  EXPECT_TRUE(log.Contains("Tween::To needs a live Engine"));
  Engine second;
  second.Step(0.1);
  EXPECT_EQ(calls, 1) << "a new engine starts with no tweens";
}

}  // namespace
}  // namespace platform
