/*
 * Covers the puppy's input from raw presses to their effect in the home. The first group queues
 * mouse and touch events and records which taps and swipes the controllers report. The second
 * calls the tap handler directly and checks where the puppy goes, what becomes the target and when
 * a tap is refused. The last drags an object and checks its limits. Most cases depend on time, so
 * the order of steps and waits matters: a tap is judged by how long ago the last one was.
 */
#include "puppy/PuppyFixture.h"

#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "puppy/DragObject.h"
#include "puppy/Edible.h"
#include "puppy/InputController.h"
#include "puppy/PlayerShifter.h"
#include "puppy/SwipeController.h"

#include <vector>

namespace {

class PetGestures : public PuppyFixture {
 protected:
  void SetUp() override {
    platform::GameObject& object = MakeEmpty("Input", {});
    input = &object.AddComponent<InputController>();
    swipes = &object.AddComponent<SwipeController>();
    // Each event is stored in order with its position, so a case can check the number of reports
    // as well as their content.
    input->OnSingleTap.Subscribe([this](glm::vec3 at) { singles.push_back(at); });
    input->OnDoubleTap.Subscribe([this](glm::vec3 at) { doubles.push_back(at); });
    swipes->Swipe.Subscribe([this](SwipeDirection way) { directions.push_back(way); });
    // Lets the new components run one frame before a case queues its first press.
    Step();
  }

  void Press(glm::vec2 at) {
    // Press and release are queued in separate frames, so each is seen as an event of its own.
    platform::Input::QueueMouseButton(0, true, at);
    Step();
    platform::Input::QueueMouseButton(0, false, at);
    Step();
  }

  InputController* input = nullptr;
  SwipeController* swipes = nullptr;
  std::vector<glm::vec3> singles;
  std::vector<glm::vec3> doubles;
  std::vector<SwipeDirection> directions;
};

TEST_F(PetGestures, AMouseClickIsASingleTapOnlyAQuarterSecondAfterThePress) {
  Press({100, 200});
  StepSeconds(0.2);
  EXPECT_TRUE(singles.empty());
  StepSeconds(0.1);
  ASSERT_EQ(singles.size(), 1u);
  EXPECT_EQ(singles[0], glm::vec3(100, 200, 0));
  EXPECT_TRUE(doubles.empty());
}

// The second press uses up the waiting first one, and the double tap is reported at the second
// position, 12 and not 10.
TEST_F(PetGestures, TwoPressesWithinAQuarterSecondAreOneDoubleTapAndNoSingle) {
  Press({10, 10});
  Press({12, 10});
  StepSeconds(1);
  EXPECT_EQ(doubles.size(), 1u);
  EXPECT_EQ(doubles[0], glm::vec3(12, 10, 0));
  EXPECT_TRUE(singles.empty());
}

// Presses 1 and 2 make one pair, presses 2 and 3 another: a press that completed a double tap can
// also begin the next.
TEST_F(PetGestures, ThreePressesWithinAQuarterSecondAreTwoDoubleTaps) {
  Press({10, 10});
  Press({10, 10});
  Press({10, 10});
  StepSeconds(1);
  EXPECT_EQ(doubles.size(), 2u);
  EXPECT_TRUE(singles.empty());
}

// Finger 0 gives the single and finger 1 the double tap. A count of 3 gives neither, and finger 3
// is ignored because it moved instead of beginning. The mouse press in the same frame would
// otherwise add a second single at (1, 1).
TEST_F(PetGestures, TouchesReportTheirOwnTapCountsAndHideTheMouseEchoOfTheFrame) {
  platform::Input::QueueTouch({.fingerId = 0, .position = {1, 1}, .phase = platform::TouchPhase::Began, .tapCount = 1});
  platform::Input::QueueTouch({.fingerId = 1, .position = {2, 2}, .phase = platform::TouchPhase::Began, .tapCount = 2});
  platform::Input::QueueTouch({.fingerId = 2, .position = {3, 3}, .phase = platform::TouchPhase::Began, .tapCount = 3});
  platform::Input::QueueTouch({.fingerId = 3, .position = {4, 4}, .phase = platform::TouchPhase::Moved, .tapCount = 1});
  platform::Input::QueueMouseButton(0, true, {1, 1});
  Step();
  platform::Input::QueueMouseButton(0, false, {1, 1});
  // Long enough for a mouse press that had slipped through to be reported as a late single tap.
  StepSeconds(1);
  EXPECT_EQ(singles, (std::vector<glm::vec3>{{1, 1, 0}}));
  EXPECT_EQ(doubles, (std::vector<glm::vec3>{{2, 2, 0}}));
}

// The name becomes the last part of the test's name, so it must be unique and made of letters,
// digits or underscores.
struct SwipeCase {
  std::string name;
  glm::vec2 drag;
  std::vector<SwipeDirection> expected;
};

class Swipes : public PetGestures, public ::testing::WithParamInterface<SwipeCase> {};

// The limit applies to the length of the drag and 125 itself is too short. (100, 100) is about 141
// long and counts although neither axis reaches 125; with equal axes the vertical one wins. The
// button stays down, so a swipe is reported during the drag, without a release.
TEST_P(Swipes, ADragLongerThan125PixelsIsASwipe) {
  const SwipeCase c = GetParam();
  const glm::vec2 start{500, 500};
  platform::Input::QueueMouseButton(0, true, start);
  Step();
  platform::Input::QueueMouseMove(start + c.drag);
  Step(2);
  EXPECT_EQ(directions, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    PetGestures, Swipes,
    ::testing::Values(SwipeCase{"Exactly125IsNone", {125, 0}, {}},
                      SwipeCase{"JustOverIsRight", {125.01f, 0}, {SwipeDirection::Right}},
                      SwipeCase{"Left", {-130, 10}, {SwipeDirection::Left}},
                      SwipeCase{"DiagonalUpIsVertical", {100, 100}, {SwipeDirection::Up}},
                      SwipeCase{"DiagonalDownIsVertical", {-100, -100}, {SwipeDirection::Down}}),
    [](const auto& info) { return info.param.name; });

TEST_F(PetGestures, OneDragGivesOneSwipeHoweverFarItGoes) {
  platform::Input::QueueMouseButton(0, true, {500, 500});
  Step();
  // The pointer ends at 1480, which is 980 pixels from the start and more than seven times the
  // limit, yet one swipe is reported for the whole press.
  for (float x = 520; x < 1500; x += 20) {
    platform::Input::QueueMouseMove({x, 500});
    Step();
  }
  EXPECT_EQ(directions, (std::vector<SwipeDirection>{SwipeDirection::Right}));
}

class PetTaps : public PuppyFixture {
 protected:
  void SetUp() override {
    platform::GameObject& bath = MakeEmpty("BathShifter", {});
    // Switched off while it is put together, so the shifter does not become active before both of
    // its positions are set.
    bath.SetActive(false);
    shifter = &bath.AddComponent<PlayerShifter>();
    // In and out lie on opposite sides of the puppy's starting point, so its position alone tells
    // which move was made.
    shifter->getInPosition = MakeEmpty("In", {0.0f, 0.0f, 1.0f}).transform();
    shifter->getOutPosition = MakeEmpty("Out", {0.0f, 0.0f, -1.0f}).transform();
    bath.SetActive(true);
    Step();
    Open("Bath");
  }

  // Just over the two seconds during which further taps are ignored after a handled one.
  void AfterTheGuard() { StepSeconds(2.1); }

  PlayerShifter* shifter = nullptr;
};

TEST_F(PetTaps, ATapOnThePuppyTakesItInAndAnotherTakesItOut) {
  AfterTheGuard();
  interaction->SingleTap(PuppyOnScreen());
  EXPECT_EQ(PuppyAt(), glm::vec3(0.0f, 0.0f, 1.0f)) << "in";
  EXPECT_EQ(interaction->target.get(), &puppy->gameObject());
  Bar("Bath").SetIdleActivity(true);
  AfterTheGuard();
  interaction->SingleTap(PuppyOnScreen());
  EXPECT_EQ(PuppyAt(), glm::vec3(0.0f, 0.0f, -1.0f)) << "out";
}

// The tap at 1.9 seconds is refused and the one at 2.1 is handled. A refused tap therefore does
// not restart the wait, or the second would come just 0.2 seconds into a new one.
TEST_F(PetTaps, NoTapIsHandledWithinTwoSecondsOfTheLastHandledOne) {
  StepSeconds(1.9);
  interaction->SingleTap(PuppyOnScreen());
  EXPECT_EQ(PuppyAt(), glm::vec3(0.0f)) << "the home has only just opened";
  StepSeconds(0.2);
  interaction->SingleTap(PuppyOnScreen());
  EXPECT_EQ(PuppyAt(), glm::vec3(0.0f, 0.0f, 1.0f));
  Bar("Bath").SetIdleActivity(true);
  StepSeconds(1);
  interaction->DoubleTap(PuppyOnScreen());
  puppy->PlayAnim("Sit", true);
  interaction->SingleTap(PuppyOnScreen());
  EXPECT_EQ(PuppyAt(), glm::vec3(0.0f, 0.0f, 1.0f));
  EXPECT_EQ(State(), "Sit") << "the double tap did not pat either";
}

TEST_F(PetTaps, TapsWaitWhileAnAlertIsPending) {
  AfterTheGuard();
  alerts->AddNotificationAlert("Hello", "there", {}, false);
  interaction->SingleTap(PuppyOnScreen());
  EXPECT_EQ(PuppyAt(), glm::vec3(0.0f));
  alerts->NotificationClosed();
  // Handled at once, with no wait in between: a tap held off by an alert does not start the guard.
  interaction->SingleTap(PuppyOnScreen());
  EXPECT_EQ(PuppyAt(), glm::vec3(0.0f, 0.0f, 1.0f));
}

TEST_F(PetTaps, ATapOnThePuppyAtAFullActivityDoesNothingButStillCounts) {
  AfterTheGuard();
  SetFill("Bath", 1.0f);
  interaction->SingleTap(PuppyOnScreen());
  EXPECT_EQ(PuppyAt(), glm::vec3(0.0f));
  // The activity is no longer full, so the guard alone can be what holds back the tap one second
  // later.
  SetFill("Bath", 0.5f);
  StepSeconds(1);
  interaction->SingleTap(PuppyOnScreen());
  EXPECT_EQ(PuppyAt(), glm::vec3(0.0f)) << "the refused tap started the guard";
  home->tutorialOn = true;
  SetFill("Bath", 1.0f);
  AfterTheGuard();
  interaction->SingleTap(PuppyOnScreen());
  EXPECT_EQ(PuppyAt(), glm::vec3(0.0f, 0.0f, 1.0f)) << "the tutorial always lets it go in";
}

TEST_F(PetTaps, ADoubleTapPatsThePuppyInThePlaygroundWhereASingleTapDoesNothing) {
  Open("Play");
  AfterTheGuard();
  puppy->PlayAnim("Sit", true);
  interaction->SingleTap(PuppyOnScreen());
  EXPECT_EQ(State(), "Sit");
  EXPECT_EQ(interaction->target.get(), nullptr);
  zzz->SetActive(true);
  // No wait is needed after the single tap, which shows that it did not start the guard. The zzz
  // object is switched on beforehand because a pat can be recognised by its going off.
  interaction->DoubleTap(PuppyOnScreen());
  EXPECT_FALSE(zzz->activeSelf()) << "patted";
  EXPECT_NE(State(), "Sit");
}

TEST_F(PetTaps, ATapBesideThePuppyClearsTheTarget) {
  AfterTheGuard();
  // Set by hand first, so that an empty target afterwards proves it was cleared and not merely
  // never set.
  interaction->target = puppy->gameObject();
  interaction->SingleTap({1.0f, 1.0f, 0.0f});
  EXPECT_EQ(interaction->target.get(), nullptr);
}

// A food that counts the meals the tap handler starts.
class CountedMeal : public Edible {
 public:
  // Does not call the base class, so counting is the whole effect and no real meal starts.
  void Eat(Interaction&) override { ++meals; }
  int meals = 0;
};

TEST_F(PetTaps, FoodIsNotServedAgainWhileTheEatingRuns) {
  platform::GameObject& bone = MakeEmpty("Bone", {});
  bone.SetTag("Food");
  bone.AddComponent<platform::BoxCollider>();
  auto& meal = bone.AddComponent<CountedMeal>();
  // The bone is at the origin, where the puppy also starts. With the puppy switched off, the tap
  // reaches the food.
  puppy->gameObject().SetActive(false);
  AfterTheGuard();
  interaction->isRunning = true;
  interaction->SingleTap(camera->WorldToScreenPoint(bone.transform().position()));
  // While eating runs, the food still becomes the target, but Eat is not called.
  EXPECT_EQ(interaction->target.get(), &bone);
  EXPECT_EQ(meal.meals, 0);
  interaction->isRunning = false;
  AfterTheGuard();
  interaction->SingleTap(camera->WorldToScreenPoint(bone.transform().position()));
  EXPECT_EQ(meal.meals, 1);
}

struct DragCase {
  std::string name;
  std::string activity;
  glm::vec2 delta;
  glm::vec3 expected;
};

class PetDragging : public PuppyFixture {};

class Dragging : public PuppyFixture, public ::testing::WithParamInterface<DragCase> {};

// The delta counts for a tenth: (10, 10) moves the ball by 1 each way, from (0, 2) to (1, 3). A
// delta of 100 would move it by 10 and is cut to the limits. The sideways limit of 5 is
// DragObject's own, while the heights are set here and chosen by the open activity. The depth of 7
// must stay as it was.
TEST_P(Dragging, MovesWithinTheLimits) {
  const DragCase c = GetParam();
  platform::GameObject& ball = MakeEmpty("Ball", {0.0f, 2.0f, 7.0f});
  auto& drag = ball.AddComponent<DragObject>();
  drag.allowDragging = true;
  drag.limitYMovementLivingRoom = {1.0f, 2.5f};
  drag.limitYMovementNormal = {1.5f, 4.5f};
  Open(c.activity);
  drag.Drag(c.delta);
  EXPECT_EQ(ball.transform().position(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(PetDragging, Dragging,
                         ::testing::Values(DragCase{"Within", "Play", {10, 10}, {1.0f, 3.0f, 7.0f}},
                                           DragCase{"ClampedRight", "Play", {100, 0}, {5.0f, 2.0f, 7.0f}},
                                           DragCase{"ClampedLeftAndLow", "Play", {-100, -100}, {-5.0f, 1.5f, 7.0f}},
                                           DragCase{"LivingRoomHeights", "Sleep", {0, 100}, {0.0f, 2.5f, 7.0f}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(PetDragging, DraggingIsIgnoredUnlessAllowed) {
  platform::GameObject& ball = MakeEmpty("Ball", {0.0f, 2.0f, 0.0f});
  // Dragging is off by default: the delta that moves the ball in the "Within" case has no effect
  // here.
  ball.AddComponent<DragObject>().Drag({10, 10});
  EXPECT_EQ(ball.transform().position(), glm::vec3(0.0f, 2.0f, 0.0f));
}

}  // namespace
