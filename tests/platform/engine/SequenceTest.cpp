/*
 * Exercises coroutines run by components: what each kind of wait resumes on, and what ends a
 * sequence early. StartSequence runs the body up to its first wait, and StepFrames then resumes it
 * when the wait is met. Tests tell the outcome from tick counts, from notes stamped with the frame
 * number, and from guards inside the coroutine frame that report its destruction. Many sequences
 * write to locals of the test by reference, so they have to be finished or stopped before the test
 * returns.
 */
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Time.h"
#include "support/LogCapture.h"

#include "EngineTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <type_traits>
#include <string>
#include <vector>

namespace platform {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Raises its flag when the coroutine frame holding it is destroyed.
struct FrameGuard {
  // Binds to the caller's flag and does not copy it, so the flag has to outlive the coroutine
  // frame.
  explicit FrameGuard(bool& destroyed) : destroyed(destroyed) {}
  ~FrameGuard() { destroyed = true; }
  bool& destroyed;
};

// Holds the sequences that several tests share. Their results leave through reference parameters
// or through the notes, because a coroutine's own locals go away with its frame.
class Runner : public Component {
 public:
  std::vector<std::string> notes;

  // Stamps the note with the current frame; what runs inside StartSequence before any step is
  // marked @0.
  void Note(const std::string& what) { notes.push_back(what + "@" + std::to_string(Time::frameCount())); }

  // Counts before it waits, so ticks is 1 right after the start and 1 + n after n frames. It has
  // no end of its own: the guard fires when somebody stops it.
  Sequence Ticker(int& ticks, bool& destroyed) {
    FrameGuard guard(destroyed);
    for (;;) {
      ++ticks;
      co_await NextFrame{};
    }
  }

  // Callers preset resumedIn to -1, which no frame number equals, to tell a wait that is still
  // open from one that ended.
  Sequence WaitSeconds(double seconds, std::int64_t& resumedIn) {
    co_await Seconds{seconds};
    resumedIn = Time::frameCount();
  }

  Sequence Child(bool& destroyed) {
    FrameGuard guard(destroyed);
    Note("child begins");
    co_await Seconds{0.3};
    Note("child ends");
  }

  Sequence Parent(bool& childDestroyed) {
    Note("parent begins");
    co_await Child(childDestroyed);
    Note("parent goes on");
    co_await NextFrame{};
    Note("parent ends");
  }

  // Waits a frame first, so the exception comes out while the engine resumes the sequence and not
  // inside StartSequence.
  Sequence Thrower() {
    co_await NextFrame{};
    throw std::runtime_error("boom");
  }

  // The note after the await must not appear: the child's exception ends this sequence too.
  Sequence ParentOfThrower() {
    co_await Thrower();
    Note("parent after thrower");
  }
};

class SequenceTest : public EngineTest {
 protected:
  // Made anew for each test. The base fixture is constructed before this initializer runs, so Make
  // can already use the engine.
  Runner& runner = Make("runner").AddComponent<Runner>();
};

struct SecondsCase {
  double delta;
  double timeScale;
  double wait;
  std::int64_t frame;
};

class SecondsWait : public SequenceTest, public ::testing::WithParamInterface<SecondsCase> {};

TEST_P(SecondsWait, ResumesInTheFirstFrameAtOrAfterTheScaledDeadline) {
  const SecondsCase& given = GetParam();
  engine.clock().SetTimeScale(given.timeScale);
  std::int64_t resumedIn = -1;
  runner.StartSequence(runner.WaitSeconds(given.wait, resumedIn));
  // Stops one frame short to prove that the wait is still open, then steps the last frame. An
  // expected frame of 1 steps zero frames here, which checks that a zero or negative wait does not
  // end inside StartSequence.
  StepFrames(static_cast<int>(given.frame) - 1, given.delta);
  EXPECT_EQ(resumedIn, -1);
  StepFrames(1, given.delta);
  EXPECT_EQ(resumedIn, given.frame);
}

// The frame is the wait divided by delta times scale, rounded up. With delta 0.3 and a wait of
// 2.0, six frames reach 1.8 and the seventh 2.1, hence 7; with delta 0.1 at scale 0.5 a frame adds
// 0.05, hence 40.
INSTANTIATE_TEST_SUITE_P(Deltas, SecondsWait,
                         ::testing::Values(SecondsCase{0.1, 1.0, 2.0, 20}, SecondsCase{0.02, 1.0, 2.0, 100},
                                           SecondsCase{1.0 / 60.0, 1.0, 2.0, 120}, SecondsCase{0.3, 1.0, 2.0, 7},
                                           SecondsCase{0.1, 0.5, 2.0, 40}, SecondsCase{0.1, 2.0, 2.0, 10},
                                           SecondsCase{0.1, 1.0, 0.0, 1}, SecondsCase{0.1, 1.0, -3.0, 1}),
                         [](const ::testing::TestParamInfo<SecondsCase>& info) {
                           // Two cases expect frame 1, so the index is needed to keep the names
                           // unique.
                           return "case" + std::to_string(info.index) + "_frame" + std::to_string(info.param.frame);
                         });

TEST_F(SequenceTest, SecondsNeverEndWhileTimeIsPaused) {
  engine.clock().SetTimeScale(0.0);
  std::int64_t resumedIn = -1;
  runner.StartSequence(runner.WaitSeconds(0.5, resumedIn));
  StepFrames(50);
  EXPECT_EQ(resumedIn, -1);
  engine.clock().SetTimeScale(1.0);
  StepFrames(5);
  // Frames are still counted while time stands still: 50 paused ones, then five that add up to the
  // 0.5 wait.
  EXPECT_EQ(resumedIn, 55);
}

TEST_F(SequenceTest, StartRunsAtOnceUpToTheFirstWaitThenOncePerFrame) {
  int ticks = 0;
  bool destroyed = false;
  const SequenceHandle handle = runner.StartSequence(runner.Ticker(ticks, destroyed));
  EXPECT_TRUE(handle);
  EXPECT_EQ(ticks, 1);
  StepFrames(3);
  EXPECT_EQ(ticks, 4);
  runner.StopSequence(handle);
  EXPECT_TRUE(destroyed);
  StepFrames(2);
  EXPECT_EQ(ticks, 4);
}

TEST_F(SequenceTest, DeactivatingTheObjectStopsItsSequencesForGood) {
  int ticks = 0;
  bool destroyed = false;
  runner.StartSequence(runner.Ticker(ticks, destroyed));
  StepFrames(2);
  runner.gameObject().SetActive(false);
  EXPECT_TRUE(destroyed);
  StepFrames(2);
  runner.gameObject().SetActive(true);
  StepFrames(2);
  // One tick at the start and two from the first frames. Reactivating the object adds none, as the
  // sequence is gone and not merely paused.
  EXPECT_EQ(ticks, 3);
}

TEST_F(SequenceTest, DeactivatingAParentStopsTheSequencesBelowIt) {
  GameObject& parent = Make("parent");
  // The runner's own active flag is not touched; being below an inactive parent is enough.
  runner.transform().SetParent(&parent.transform());
  int ticks = 0;
  bool destroyed = false;
  runner.StartSequence(runner.Ticker(ticks, destroyed));
  parent.SetActive(false);
  EXPECT_TRUE(destroyed);
}

TEST_F(SequenceTest, DisablingOnlyTheComponentKeepsItsSequencesRunning) {
  int ticks = 0;
  bool destroyed = false;
  runner.StartSequence(runner.Ticker(ticks, destroyed));
  runner.SetEnabled(false);
  StepFrames(3);
  // One tick at the start plus three frames, so a disabled component still has its sequences
  // resumed. Deactivating its object would have ended them.
  EXPECT_EQ(ticks, 4);
  EXPECT_FALSE(destroyed);
  // The frame writes to this test's locals as it goes.
  runner.StopAllSequences();
}

TEST_F(SequenceTest, DestroyingTheObjectStopsItsSequencesFromThatFrameOn) {
  int ticks = 0;
  bool destroyed = false;
  runner.StartSequence(runner.Ticker(ticks, destroyed));
  StepFrames(1);
  Object::Destroy(runner.gameObject());
  StepFrames(1);
  // One tick at the start and one from the first step. The frame stepped after Destroy adds none,
  // although the object is removed at the end of it.
  EXPECT_EQ(ticks, 2);
  EXPECT_TRUE(destroyed);
}

TEST_F(SequenceTest, AStartOnAnInactiveObjectIsRefusedWithALogLine) {
  testsupport::LogCapture log;
  runner.gameObject().SetActive(false);
  int ticks = 0;
  bool destroyed = false;
  EXPECT_FALSE(runner.StartSequence(runner.Ticker(ticks, destroyed)));
  // Calling Ticker creates the coroutine without running its body, so a refused start leaves the
  // count at zero.
  EXPECT_EQ(ticks, 0);
  EXPECT_TRUE(log.Contains("StartSequence refused on 'runner': the object is inactive"));
}

TEST_F(SequenceTest, ANestedSequenceRunsToItsEndBeforeItsParentGoesOn) {
  bool childDestroyed = false;
  runner.StartSequence(runner.Parent(childDestroyed));
  StepFrames(5);
  // The child's 0.3 wait is over in frame 3, and the parent goes on in that same frame without
  // losing one. Its own NextFrame then takes it to frame 4.
  EXPECT_THAT(runner.notes,
              ElementsAre("parent begins@0", "child begins@0", "child ends@3", "parent goes on@3", "parent ends@4"));
  EXPECT_TRUE(childDestroyed);
}

TEST_F(SequenceTest, StoppingAParentDestroysTheChildItWaitsOn) {
  bool childDestroyed = false;
  const SequenceHandle handle = runner.StartSequence(runner.Parent(childDestroyed));
  StepFrames(1);
  runner.StopSequence(handle);
  EXPECT_TRUE(childDestroyed);
  StepFrames(5);
  EXPECT_THAT(runner.notes, ElementsAre("parent begins@0", "child begins@0"));
}

TEST_F(SequenceTest, AThrowingSequenceIsLoggedAndStoppedWithItsParents) {
  testsupport::LogCapture log;
  int ticks = 0;
  bool destroyed = false;
  // Runs beside the failing sequence to show that the exception does not reach others: one tick at
  // the start and three frames make 4.
  runner.StartSequence(runner.Ticker(ticks, destroyed));
  runner.StartSequence(runner.ParentOfThrower());
  StepFrames(3);
  EXPECT_TRUE(log.Contains("A sequence threw (boom) and was stopped"));
  EXPECT_THAT(runner.notes, IsEmpty());
  EXPECT_EQ(ticks, 4);
  runner.StopAllSequences();
}

// A condition that owns what it reads works when it is a named variable; in
// place, g++ 12 would free what it owns twice, so that form does not compile.
TEST_F(SequenceTest, AnOwningConditionIsKeptAliveWhileItWaits) {
  auto owned = std::make_shared<bool>(false);
  bool resumed = false;
  auto waiter = [&resumed](std::shared_ptr<bool> flag) -> Sequence {
    // A named closure inside the coroutine frame, so it and its shared pointer live as long as the
    // wait that reads them.
    auto met = [flag] { return *flag; };
    co_await Until{met};
    resumed = *flag;
  };
  runner.StartSequence(waiter(owned));
  StepFrames(2);
  EXPECT_FALSE(resumed);
  *owned = true;
  StepFrames(1);
  EXPECT_TRUE(resumed);
  // Has to be read before the next closure copies the pointer, which would raise the count again.
  EXPECT_EQ(owned.use_count(), 1) << "the finished sequence let go of its copies";

  // Owns a shared pointer, so Until takes it as a named variable but not as a temporary. A closure
  // that captures nothing is accepted in place.
  auto owning = [owned] { return *owned; };
  static_assert(!std::is_constructible_v<Until, decltype(owning)>, "an owning closure must not be a temporary");
  static_assert(std::is_constructible_v<Until, decltype(owning)&>);
  static_assert(std::is_constructible_v<Until, decltype([] { return true; })>);
}

TEST_F(SequenceTest, UntilIsCheckedFromTheNextFrameOn) {
  // True from the start, yet the sequence does not pass straight through: the first check comes in
  // frame 1.
  bool ready = true;
  std::int64_t resumedIn = -1;
  auto waiter = [&]() -> Sequence {
    co_await Until{[&] { return ready; }};
    resumedIn = Time::frameCount();
  };
  runner.StartSequence(waiter());
  EXPECT_EQ(resumedIn, -1);
  StepFrames(1);
  EXPECT_EQ(resumedIn, 1);

  ready = false;
  resumedIn = -1;
  runner.StartSequence(waiter());
  StepFrames(3);
  ready = true;
  StepFrames(1);
  // The second start happens after frame 1. Three frames with the flag down lead to frame 4, and
  // the next one finds it up.
  EXPECT_EQ(resumedIn, 5);
}

TEST_F(SequenceTest, AThrowingConditionStopsItsSequenceWithALogLine) {
  testsupport::LogCapture log;
  bool resumed = false;
  auto waiter = [&]() -> Sequence {
    // Throws when the engine checks the condition, outside the coroutine's body. The sequence must
    // end there and not go on as if the condition had been met.
    co_await Until{[]() -> bool { throw std::runtime_error("bad condition"); }};
    resumed = true;
  };
  runner.StartSequence(waiter());
  StepFrames(2);
  EXPECT_FALSE(resumed);
  EXPECT_TRUE(log.Contains("The condition of an Until threw (bad condition)"));
}

TEST_F(SequenceTest, EndOfFrameResumesAfterTheDrawOfTheFrameItWasAskedIn) {
  engine.AddFrameHook(FramePhase::Draw, [&](double) { journal.push_back("draw " + std::to_string(Time::frameCount())); });
  auto atEnd = [&]() -> Sequence {
    co_await EndOfFrame{};
    journal.push_back("end " + std::to_string(Time::frameCount()));
    // Asked again from the Draw step itself: that is the next frame's end.
    co_await EndOfFrame{};
    journal.push_back("end " + std::to_string(Time::frameCount()));
  };
  engine.AddFrameHook(FramePhase::Input, [&](double) {
    // Starts the sequence in an early step of frame 2, so its first wait can still be met in that
    // frame, after Draw. The frame check keeps later frames from starting it again.
    if (Time::frameCount() == 2) runner.StartSequence(atEnd());
  });
  StepFrames(4);
  EXPECT_THAT(journal, ElementsAre("draw 1", "draw 2", "end 2", "draw 3", "end 3", "draw 4"));
}

TEST_F(SequenceTest, AWaitNeverEndsInTheStepThatBeganIt) {
  std::vector<std::string> notes;
  auto sequence = [&]() -> Sequence {
    co_await NextFrame{};
    notes.push_back("late " + std::to_string(Time::frameCount()));
    // Begun in the Late step, where Seconds waits end: not before the next frame.
    co_await Seconds{0.0};
    notes.push_back("late " + std::to_string(Time::frameCount()));
  };
  runner.StartSequence(sequence());
  StepFrames(3);
  // The second wait asks for zero seconds and still costs a frame, so a loop around such a wait
  // could not spin within one step.
  EXPECT_THAT(notes, ElementsAre("late 1", "late 2"));
}

TEST_F(SequenceTest, ASequenceStartedWhileSequencesResumeWaitsForTheNextFrame) {
  std::vector<std::string> notes;
  auto inner = [&]() -> Sequence {
    co_await Seconds{0.0};
    notes.push_back("inner " + std::to_string(Time::frameCount()));
  };
  auto outer = [&]() -> Sequence {
    co_await NextFrame{};
    // The inner body runs up to its wait inside this call. That wait is already due, but it is
    // left for frame 2 and not picked up by the pass now resuming sequences.
    runner.StartSequence(inner());
    notes.push_back("outer " + std::to_string(Time::frameCount()));
  };
  runner.StartSequence(outer());
  StepFrames(3);
  EXPECT_THAT(notes, ElementsAre("outer 1", "inner 2"));
}

TEST_F(SequenceTest, StopSequenceIgnoresAnotherComponentsSequence) {
  testsupport::LogCapture log;
  Runner& other = Make("other").AddComponent<Runner>();
  int ticks = 0;
  bool destroyed = false;
  const SequenceHandle handle = other.StartSequence(other.Ticker(ticks, destroyed));
  runner.StopSequence(handle);
  EXPECT_FALSE(destroyed);
  EXPECT_TRUE(log.Contains("StopSequence ignored a sequence started by another component"));
  // Stopping all is limited to the caller's own sequences as well, so the other component's ticker
  // survives both attempts.
  runner.StopAllSequences();
  EXPECT_FALSE(destroyed);
  other.StopAllSequences();
  EXPECT_TRUE(destroyed);
}

TEST_F(SequenceTest, ASequenceThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
  bool destroyed = false;
  int after = 0;
  auto sequence = [&]() -> Sequence {
    FrameGuard guard(destroyed);
    co_await NextFrame{};
    // The sequence is marked for its end while its own body is running. The body carries on to its
    // next wait, so after reaches 1 and the second increment is not run.
    runner.gameObject().SetActive(false);
    ++after;
    co_await NextFrame{};
    ++after;
  };
  runner.StartSequence(sequence());
  StepFrames(3);
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(destroyed);
}

TEST(SequenceTeardown, TheEngineDestroysTheFramesOfWaitingSequences) {
  // Declared outside the block, because the guard writes to it while the engine is being
  // destroyed. The test makes its own engine so that it can outlive it and read the flag.
  bool destroyed = false;
  {
    Engine engine;
    Runner& runner = engine.scenes().GetActiveScene().CreateGameObject("runner").AddComponent<Runner>();
    int ticks = 0;
    runner.StartSequence(runner.Ticker(ticks, destroyed));
    engine.Step(0.1);
  }
  EXPECT_TRUE(destroyed);
}

}  // namespace
}  // namespace platform
