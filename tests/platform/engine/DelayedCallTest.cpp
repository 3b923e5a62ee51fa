/*
 * Checks when calls queued with Component::Invoke run and what cancels them. Each callback writes
 * its label and the frame number into the fixture's journal, and StepFrames moves the engine on by
 * 0.1 seconds a frame, so an entry such as "late@5" proves both order and timing. Frame numbers
 * start at 1 for the first step.
 */
#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Time.h"
#include "support/LogCapture.h"

#include "EngineTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Caller : public Component {};

class DelayedCallTest : public EngineTest {
 protected:
  void Note(const std::string& what) { journal.push_back(what + "@" + std::to_string(Time::frameCount())); }

  // Set up after the EngineTest base, so the engine and its scene already exist when the object is
  // made.
  Caller& caller = Make("caller").AddComponent<Caller>();
};

TEST_F(DelayedCallTest, ACallRunsInTheFirstFrameItsGameTimeIsDueEarliestFirst) {
  // Queued out of order on purpose. With 0.1 seconds a frame, 0.25 and 0.3 both come due in frame
  // 3 and run by due time, while 0.5 waits for frame 5.
  caller.Invoke("late", 0.5, [&] { Note("late"); });
  caller.Invoke("early", 0.3, [&] { Note("early"); });
  caller.Invoke("same frame, earlier", 0.25, [&] { Note("earliest"); });
  EXPECT_TRUE(caller.IsInvoking("late"));
  StepFrames(2);
  EXPECT_THAT(journal, IsEmpty());
  StepFrames(3);
  EXPECT_THAT(journal, ElementsAre("earliest@3", "early@3", "late@5"));
  EXPECT_FALSE(caller.IsInvoking("late"));
}

TEST_F(DelayedCallTest, CancelInvokeByNameOrAll) {
  caller.Invoke("bark", 0.1, [&] { Note("bark"); });
  caller.Invoke("bark", 0.2, [&] { Note("bark again"); });
  caller.Invoke("wag", 0.1, [&] { Note("wag"); });
  caller.CancelInvoke("bark");
  EXPECT_FALSE(caller.IsInvoking("bark"));
  EXPECT_TRUE(caller.IsInvoking("wag"));
  StepFrames(3);
  EXPECT_THAT(journal, ElementsAre("wag@1"));

  caller.Invoke("bark", 0.1, [&] { Note("bark"); });
  caller.Invoke("wag", 0.1, [&] { Note("wag"); });
  caller.CancelInvoke();
  StepFrames(3);
  EXPECT_THAT(journal, ElementsAre("wag@1"));
}

TEST_F(DelayedCallTest, ACallMayAskForAnotherWhichWaitsForTheNextFrame) {
  caller.Invoke("first", 0.0, [&] {
    Note("first");
    caller.Invoke("second", 0.0, [&] { Note("second"); });
    // Cancelling the name of the call that is now running must leave "second" queued.
    caller.CancelInvoke("first");
  });
  StepFrames(3);
  EXPECT_THAT(journal, ElementsAre("first@1", "second@2"));
}

TEST_F(DelayedCallTest, ACallAskedForWhileSequencesResumeWaitsForTheNextFrame) {
  // The lambda needs a name: its captures live in the lambda object, not in the coroutine, and are
  // read again after the wait.
  auto asker = [&]() -> Sequence {
    co_await NextFrame{};
    caller.Invoke("bark", 0.0, [&] { Note("bark"); });
  };
  caller.StartSequence(asker());
  StepFrames(3);
  EXPECT_THAT(journal, ElementsAre("bark@2"));
}

TEST_F(DelayedCallTest, DeactivatingOrDestroyingTheObjectCancelsItsCalls) {
  caller.Invoke("bark", 0.2, [&] { Note("bark"); });
  caller.gameObject().SetActive(false);
  caller.gameObject().SetActive(true);
  StepFrames(3);
  EXPECT_THAT(journal, IsEmpty());

  caller.Invoke("bark", 0.0, [&] { Note("bark"); });
  // The object itself lasts until the end of the next frame, yet the call that is due in that
  // frame must not run.
  Object::Destroy(caller.gameObject());
  StepFrames(2);
  EXPECT_THAT(journal, IsEmpty());
}

TEST_F(DelayedCallTest, CallsAreRefusedOnAnInactiveObjectAndWithoutAFunction) {
  testsupport::LogCapture log;
  caller.Invoke("nothing", 0.1, nullptr);
  EXPECT_TRUE(log.Contains("Invoke(\"nothing\") ignored: the call is empty"));
  caller.gameObject().SetActive(false);
  caller.Invoke("bark", 0.1, [&] { Note("bark"); });
  EXPECT_TRUE(log.Contains("Invoke(\"bark\") refused on 'caller': the object is inactive"));
  caller.gameObject().SetActive(true);
  StepFrames(2);
  EXPECT_THAT(journal, IsEmpty());
}

TEST_F(DelayedCallTest, ACallFollowsScaledGameTime) {
  // Each frame now adds only 0.05 seconds of game time, so a delay of 0.5 takes ten frames.
  engine.clock().SetTimeScale(0.5);
  caller.Invoke("bark", 0.5, [&] { Note("bark"); });
  StepFrames(10);
  EXPECT_THAT(journal, ElementsAre("bark@10"));
}

}  // namespace
}  // namespace platform
