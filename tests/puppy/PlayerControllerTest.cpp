/*
 * Drives the puppy's controller through animation requests, walking, swimming, trigger contacts
 * and pats, and checks its state, its position and what the fake home was told. A contact test
 * usually opens an activity first and then puts the puppy in the matching trigger, because the
 * contact acts on the activity that is open at that moment. Contacts end in two ways with
 * different results: the trigger moves away, or it is switched off under the puppy. Timed tests
 * check just before and just after a limit, counting the frames already spent on the contact.
 */
#include "puppy/PuppyFixture.h"

#include "puppy/DogInteraction.h"
#include "puppy/PlayerShifter.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/LogCapture.h"

#include <glm/geometric.hpp>

#include <functional>
#include <set>
#include <vector>

namespace {

const std::string kLongProcess = "A Long Process";

class PetController : public PuppyFixture {
 protected:
  // Gives the components built by the fixture's constructor one frame before a test body calls
  // them.
  void SetUp() override { Step(); }

  // Puts the puppy in a trigger and lets the physics see it.
  void Enter(const std::string& tag) {
    // The centre of a box that reaches 2 units each way, so the capsule is well inside when the
    // next frames run.
    puppy->transform().SetPosition(Spot(tag).transform().position());
    Step(2);
  }
  // Takes the trigger away under the puppy, as the home does when another activity opens.
  void Leave(const std::string& tag) {
    Spot(tag).SetActive(false);
    Step(2);
  }
  // The puppy and the trigger part while the trigger stays in view, as when the
  // puppy is taken out. The trigger moves rather than the puppy, so that the
  // pose's way out (back to the fixture's spots) cannot bring it back in.
  void Part(const std::string& tag) {
    platform::Transform& spot = Spot(tag).transform();
    spot.SetPosition(spot.position() + glm::vec3(0.0f, 0.0f, 100.0f));
    Step(2);
  }
};

// Both times are seconds from the request: at stillAt the requested state must still play, and by
// changedBy it must have given way to another.
struct RequestCase {
  std::string name;
  std::function<void(PlayerController&)> request;
  double stillAt;
  double changedBy;
};

class AnimationDelay : public PetController, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(AnimationDelay, TheRandomIdleWaitsForTheStateLengthPlusThreeUnlessThePuppyWasPlaced) {
  const RequestCase c = GetParam();
  c.request(*puppy);
  const std::string requested = State();
  // Set after the request, so that the wait is measured with the puppy idle whatever the request
  // left in this flag.
  puppy->isIdle = true;
  StepSeconds(c.stillAt);
  EXPECT_EQ(State(), requested);
  StepSeconds(c.changedBy - c.stillAt);
  EXPECT_NE(State(), requested);
}

// States last one second here. A plain request therefore holds for 1 + 3 = 4 seconds, checked at
// 3.9 and 4.2, and a placed puppy for 1 second, checked at 0.9 and 1.2.
INSTANTIATE_TEST_SUITE_P(
    PetController, AnimationDelay,
    ::testing::Values(RequestCase{"Plain", [](PlayerController& p) { p.PlayAnim("Sit", true); }, 3.9, 4.2},
                      RequestCase{"Placed", [](PlayerController& p) { p.Sit(); }, 0.9, 1.2}),
    [](const auto& info) { return info.param.name; });

TEST_F(PetController, RequestingTheStateAlreadyRequestedDoesNotRestartItButEatAlwaysDoes) {
  puppy->PlayAnim("Sit", true);
  StepSeconds(0.5);
  puppy->PlayAnim("Sit", true);
  // Half of a one-second state has played, so the time is near 0.5; a restart by the second
  // request would have put it back to 0. Eat is held to exactly 0 below, with no frame between the
  // call and the check.
  EXPECT_GT(puppyAnim->GetCurrentAnimatorStateInfo().normalizedTime, 0.4f);
  puppy->Eat();
  StepSeconds(0.5);
  puppy->Eat();
  EXPECT_FLOAT_EQ(puppyAnim->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
  EXPECT_EQ(State(), "Eat");
}

TEST_F(PetController, TheRandomIdlePlaysOnlyIdleAndTheFiveNumberedIdles) {
  puppy->Idle();
  std::set<std::string> seen;
  // 7200 frames are 120 seconds, or about 30 waits of four seconds, enough with the fixture's
  // fixed seed to meet all the idles.
  for (int i = 0; i < 60 * 120; ++i) {
    Step();
    seen.insert(State());
  }
  EXPECT_EQ(seen, (std::set<std::string>{"Idle", "Idle1", "Idle2", "Idle3", "Idle4", "Idle5"}));
}

TEST_F(PetController, AWalkEndsExactlyAtTheTargetInIdleWithTheTapHandlerOn) {
  platform::GameObject& from = MakeEmpty("From", {0.0f, 0.0f, 0.0f});
  platform::GameObject& to = MakeEmpty("To", {3.0f, 0.0f, 4.0f});
  // Switched off first, so that finding it enabled at the end proves the walk turned it on.
  interaction->SetEnabled(false);
  puppy->SetTarget(&from.transform(), &to.transform());
  Step();
  EXPECT_TRUE(puppy->isWalking);
  EXPECT_EQ(State(), "Walk");
  // The way is 5 units long (3 and 4 along the axes) at 10 a second, about 0.167 in the first
  // frame. It takes half a second, so the one second stepped below is ample.
  EXPECT_NEAR(glm::distance(PuppyAt(), glm::vec3(0.0f)), 10.0f * kDelta, 1e-3);
  StepSeconds(1);
  EXPECT_FALSE(puppy->isWalking);
  EXPECT_LT(glm::distance(PuppyAt(), to.transform().position()), 1e-5f);
  EXPECT_EQ(State(), "Idle");
  EXPECT_TRUE(interaction->enabled());
}

TEST_F(PetController, SwimmingGoesBackAndForthBetweenTheLaneEnds) {
  const glm::vec3 left{-1.0f, 0.0f, 0.0f};
  const glm::vec3 right{1.0f, 0.0f, 0.0f};
  puppy->ChangeSwimmingPosition(left, right);
  puppy->Swim(true, true);
  float low = 0;
  float high = 0;
  int turns = 0;
  float lastTarget = puppy->TargetPosition().x;
  for (int i = 0; i < 60 * 6; ++i) {
    Step();
    // The extremes are taken in every frame, so a single frame beyond a lane end would break the
    // exact comparisons below.
    low = std::min(low, PuppyAt().x);
    high = std::max(high, PuppyAt().x);
    if (puppy->TargetPosition().x != lastTarget) ++turns;
    lastTarget = puppy->TargetPosition().x;
  }
  EXPECT_FLOAT_EQ(low, -1.0f);
  EXPECT_FLOAT_EQ(high, 1.0f);
  EXPECT_GE(turns, 4) << "2 units at 2 a second: a turn every second";
  EXPECT_EQ(State(), "Swim");
}

TEST_F(PetController, SwimmingWithBothEndsAtOnePointStaysThere) {
  const glm::vec3 end{0.5f, 0.0f, 0.0f};
  puppy->ChangeSwimmingPosition(end, end);
  puppy->Swim(true, true);
  StepSeconds(1);
  // Equal ends leave no direction to swim in. Normalising a zero vector gives NaN, which equals
  // nothing, so this exact comparison would catch it.
  EXPECT_EQ(PuppyAt(), end);
  StepSeconds(2);
  EXPECT_EQ(PuppyAt(), end);
  EXPECT_TRUE(puppy->isSwimming);
}

// The tag names the trigger and the activity, while the pose is the animator state expected there;
// for "Bath" the two differ.
struct ContactCase {
  std::string tag;
  std::string pose;
};

class TaggedContact : public PetController, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(TaggedContact, StartsAndEndsTheIdleActivity) {
  const ContactCase c = GetParam();
  Open(c.tag);
  Enter(c.tag);
  EXPECT_TRUE(Bar(c.tag).IsIdleActivity());
  EXPECT_TRUE(UserInfo::Instance().isAtIdleActivity);
  EXPECT_EQ(State(), c.pose);
  // Comparing the whole list also proves that one contact reports the action once, although two
  // frames ran inside the trigger.
  EXPECT_EQ(home->tutorialActions, std::vector<std::string>{c.tag}) << "the tutorial hears of the care action";
  EXPECT_EQ(home->loggedActions, std::vector<std::string>{c.tag}) << "and so do the analytics";
  Part(c.tag);
  EXPECT_FALSE(Bar(c.tag).IsIdleActivity());
  EXPECT_FALSE(UserInfo::Instance().isAtIdleActivity);
  EXPECT_EQ(State(), "Idle");
}

// Another activity has opened and placed the puppy for itself; the hidden object's end must not undo that.
TEST_P(TaggedContact, AHiddenActivityObjectEndsTheIdleActivityButLeavesThePose) {
  const ContactCase c = GetParam();
  Open(c.tag);
  Enter(c.tag);
  // Stands in for the other activity's own placing. In the bath case the puppy would otherwise go
  // on swimming and its position could not be compared with the one noted here.
  puppy->isSwimming = false;
  puppy->PlayAnim("Sit", true);
  const glm::vec3 placed = PuppyAt();
  Leave(c.tag);
  EXPECT_FALSE(Bar(c.tag).IsIdleActivity());
  EXPECT_FALSE(UserInfo::Instance().isAtIdleActivity);
  EXPECT_EQ(State(), "Sit");
  EXPECT_EQ(PuppyAt(), placed) << "not taken out a second time";
}

INSTANTIATE_TEST_SUITE_P(PetController, TaggedContact,
                         ::testing::Values(ContactCase{"Toilet", "Toilet"}, ContactCase{"Bath", "Swim"},
                                           ContactCase{"Sleep", "Sleep"}),
                         [](const auto& info) { return info.param.tag; });

TEST_F(PetController, AnyContactOutsidePlayAndFoodFlagsTheActivityButOnlyTaggedOnesMarkThePlayerAtIt) {
  // An untagged trigger, 20 units from the toilet's and so clear of its box: the contact made here
  // is with the crate alone.
  platform::GameObject& crate = MakeEmpty("Crate", {40.0f, 0.0f, 0.0f});
  crate.AddComponent<platform::BoxCollider>().SetIsTrigger(true);
  Open("Toilet");
  puppy->transform().SetPosition(crate.transform().position());
  Step(2);
  EXPECT_TRUE(Bar("Toilet").IsIdleActivity());
  EXPECT_FALSE(UserInfo::Instance().isAtIdleActivity);
  crate.SetActive(false);
  Step(2);
  EXPECT_FALSE(Bar("Toilet").IsIdleActivity());

  // Play is opened before the crate returns, so the new contact finds Play as the current
  // activity.
  Open("Play");
  crate.SetActive(true);
  Step(2);
  EXPECT_FALSE(Bar("Play").IsIdleActivity());
}

TEST_F(PetController, TheToiletShowsTheNewspaperOnlyWhileItsBarIsNotFull) {
  Open("Toilet");
  Enter("Toilet");
  EXPECT_TRUE(newspaper->activeSelf());
  Leave("Toilet");
  EXPECT_FALSE(newspaper->activeSelf());
  // Set before the trigger returns, so that the second contact already meets a full bar. The puppy
  // still stands on the spot, and switching the trigger on is enough to touch it again.
  SetFill("Toilet", 0.98f);
  Spot("Toilet").SetActive(true);
  Step(2);
  EXPECT_FALSE(newspaper->activeSelf());
}

class LongProcessAlert : public PetController, public ::testing::WithParamInterface<bool> {};

TEST_P(LongProcessAlert, ComesOnTheFirstBedContactOnceAndNeverInTheTutorial) {
  const bool inTutorial = GetParam();
  home->tutorialOn = inTutorial;
  Open("Sleep");
  // Two separate bed contacts follow, so a count of one shows that the second raised no alert.
  Enter("Sleep");
  Leave("Sleep");
  Spot("Sleep").SetActive(true);
  Step(2);
  EXPECT_EQ(State(), "Sleep") << "the second contact began";
  EXPECT_EQ(Alerts(kLongProcess), inTutorial ? 0 : 1);
  if (!inTutorial) {
    EXPECT_EQ(NotificationAlertController::PendingAlerts().front().content, "It will take a while to fill this activity.");
  }
}

INSTANTIATE_TEST_SUITE_P(PetController, LongProcessAlert, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "InTutorial" : "Playing"; });

TEST_F(PetController, TheSleepMarkerShowsTenSecondsAfterThePuppyLiesDownAndGoesWhenItLeaves) {
  Open("Sleep");
  Enter("Sleep");
  // Enter has already run two frames, so this check falls at about 9.83 seconds and the next at
  // about 10.13, on either side of the ten.
  StepSeconds(9.8);
  EXPECT_FALSE(zzz->activeSelf());
  StepSeconds(0.3);
  EXPECT_TRUE(zzz->activeSelf());
  Leave("Sleep");
  EXPECT_FALSE(zzz->activeSelf());
}

TEST_F(PetController, LeavingTheBedBeforeTheMarkerCancelsIt) {
  Open("Sleep");
  Enter("Sleep");
  StepSeconds(5);
  Leave("Sleep");
  // Eleven seconds after the contact in all, past the moment when an uncancelled marker would have
  // shown.
  StepSeconds(6);
  EXPECT_FALSE(zzz->activeSelf());
}

TEST_F(PetController, TheSeparateContactComponentShowsTheMarkerAfterTwoSeconds) {
  // The sensor has its own body and collider in the bed trigger while the puppy stays at the
  // origin, so the contact comes from the sensor and not from the puppy's capsule.
  platform::GameObject& sensor = MakeEmpty("Sensor", kBedAt);
  auto& body = sensor.AddComponent<platform::Rigidbody>();
  body.SetIsKinematic(true);
  sensor.AddComponent<platform::BoxCollider>().SetSize(glm::vec3(0.5f));
  sensor.AddComponent<DogInteraction>();
  Open("Sleep");
  Step(2);
  EXPECT_EQ(State(), "Sleep");
  EXPECT_TRUE(Bar("Sleep").IsIdleActivity());
  StepSeconds(1.8);
  EXPECT_FALSE(zzz->activeSelf());
  StepSeconds(0.3);
  EXPECT_TRUE(zzz->activeSelf());
  EXPECT_EQ(Alerts(kLongProcess), 1);
}

TEST_F(PetController, AFullIdleActivityLetsThePuppyGoToTheOutPlaceByItself) {
  platform::GameObject& bed = MakeEmpty("BedShifter", kBedAt);
  auto& shifter = bed.AddComponent<PlayerShifter>();
  shifter.getInPosition = MakeEmpty("In", kBedAt).transform();
  // The bed's trigger ends at z = 22, so a puppy put out at z = 30 is clear of it and does not
  // start a new contact.
  shifter.getOutPosition = MakeEmpty("Out", {0.0f, 0.0f, 30.0f}).transform();
  Open("Sleep");
  Enter("Sleep");
  SetFill("Sleep", 0.97f);
  Step(3);
  EXPECT_TRUE(Bar("Sleep").IsIdleActivity());
  EXPECT_EQ(State(), "Sleep");
  SetFill("Sleep", 0.98f);
  Step();
  EXPECT_FALSE(Bar("Sleep").IsIdleActivity());
  EXPECT_EQ(PuppyAt(), glm::vec3(0.0f, 0.0f, 30.0f));
  EXPECT_EQ(State(), "Idle");
}

TEST_F(PetController, PattingASleepingPuppyInBedDoesNothingElsewhereItReacts) {
  Open("Sleep");
  Enter("Sleep");
  zzz->SetActive(true);
  puppy->Pat();
  EXPECT_EQ(State(), "Sleep");
  EXPECT_TRUE(zzz->activeSelf());

  Open("Play");
  std::set<std::string> reactions;
  for (int i = 0; i < 40; ++i) {
    // Each pat starts from "Sit", which is not among the expected reactions: a pat that did
    // nothing would add it to the set and fail the test.
    puppy->PlayAnim("Sit", true);
    zzz->SetActive(true);
    puppy->Pat();
    EXPECT_FALSE(zzz->activeSelf());
    reactions.insert(State());
  }
  EXPECT_EQ(reactions, (std::set<std::string>{"Idle", "Idle1", "Idle2", "Idle3", "Idle4", "Idle5"}));
}

TEST_F(PetController, TakingThePuppyWithoutAnOpenActivityOnlyLogs) {
  testsupport::LogCapture log;
  const glm::vec3 before = PuppyAt();
  // Set by hand so that a refusal can be seen: the flag and the position must both come through
  // the call untouched.
  puppy->isWalking = true;
  puppy->GetPuppy();
  EXPECT_TRUE(log.Contains("currentActivityProgressController is null"));
  EXPECT_TRUE(puppy->isWalking);
  EXPECT_EQ(PuppyAt(), before);
}

struct EnvironmentCase {
  std::string name;
  bool tutorialOn;
  std::string opened;
};

class LoadEnvironment : public PetController, public ::testing::WithParamInterface<EnvironmentCase> {};

TEST_P(LoadEnvironment, OpensTheLastRoomOutsideTheTutorial) {
  const EnvironmentCase c = GetParam();
  UserInfo::Instance().lastSelectedRoom = "Bath";
  home->tutorialOn = c.tutorialOn;
  puppy->LoadEnvironment();
  // The home is asked to switch exactly once in both cases; the tutorial changes which room is
  // asked for, not whether the call is made.
  EXPECT_EQ(home->switchedTo, std::vector<std::string>{c.opened});
}

INSTANTIATE_TEST_SUITE_P(PetController, LoadEnvironment,
                         ::testing::Values(EnvironmentCase{"Playing", false, "Bath"},
                                           EnvironmentCase{"InTutorial", true, ""}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
