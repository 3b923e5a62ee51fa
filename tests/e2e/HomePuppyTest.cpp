/*
 * Plays the real home headless and checks how the puppy answers activity buttons, taps and double
 * taps: where it goes, which pose it takes, when its bar fills, and which alerts and reaction
 * marks show. A test edits the saved record first, then calls EnterHome, which writes it, starts
 * the game and waits for the puppy; the helpers that read the live singletons work only after
 * that. Input goes in as button clicks or screen presses, and time passes only by stepping frames
 * of a sixtieth of a second. The waits in the helpers are fitted to the tap handler's
 * quarter-second and two-second windows.
 */
#include "GameHarness.h"

#include "app/PlayerInput.h"
#include "data/PrefStrings.h"
#include "home/ActivityProgressController.h"
#include "home/GameController.h"
#include "home/HappinessBarController.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "progression/LevelData.h"
#include "puppy/PlayerController.h"
#include "scenes/art/puppies/PuppyModel.h"
#include "scenes/art/puppies/PuppyReaction.h"
#include "platform/core/DateText.h"
#include "platform/core/WallClock.h"
#include "shell/NotificationAlertController.h"
#include "startup/LoadingScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Compared with alert titles by exact text, so it has to change together with the title the game
// gives this alert.
constexpr const char* kLongProcess = "A Long Process";

// Dereferences the singleton without a check, so it may be called only once EnterHome has seen the
// instance appear.
PlayerController& Puppy() { return *PlayerController::instance; }
glm::vec3 PuppyAt() { return Puppy().transform().position(); }
// A missing object yields a point a million units out on each axis, so a closeness check against
// it fails as an ordinary expectation instead of crashing on a null pointer.
glm::vec3 PlaceOf(const std::string& name) {
  const platform::GameObject* place = platform::GameObject::Find(name);
  return place != nullptr ? place->transform().position() : glm::vec3(1e6f);
}
std::string Anim() { return Puppy().anim->GetCurrentAnimatorStateInfo().name; }
// Looks the controller up afresh on each call, so no reference outlives a scene. The id must be
// one the happiness bar knows, since the result is dereferenced at once.
ActivityProgressController& Bar(const std::string& id) {
  return *HappinessBarController::instance->GetActivityController(id);
}
// A prefix test: rfind from position 0 can match only at the start, so any state whose name begins
// with "Idle" counts, whichever idle variant is playing.
bool IsIdlePose(const std::string& state) { return state.rfind("Idle", 0) == 0; }

// A bar's saved level, cared for just now.
platform::JsonWriter Level(const std::string& id, float level) {
  // The care stamp is the current wall-clock time, and that clock is frozen, so the level has not
  // decayed when the home reads it back.
  return {{"id", id},
          {"lastProgressFillAmount", level},
          {"lastTimeActivityDone", platform::DateText::Format(platform::WallClock::Now())},
          {"lastTimeRewarded", ""}};
}

// The real home for a returning player, with the puppy the record selects.
class HomePuppy : public ::testing::Test {
 protected:
  // The UUID equals the default id of EnterHomeAsReturningPlayer, so the stored player id and the
  // record name the same player.
  HomePuppy() : record(GameHarness::PackedRecord()) { record["UUID"] = "returning"; }

  // Changes to the record count only if made before this call, because the player file is written
  // here and read during the start.
  void EnterHome() {
    game.WritePlayerFile(record);
    ASSERT_TRUE(game.EnterHomeAsReturningPlayer());
    ASSERT_TRUE(game.RunUntil([] { return GameController::instance && PlayerController::instance; }, 1200))
        << "the puppy is made once the record is in";
    ASSERT_TRUE(game.RunUntil(LoadingScreenGone, 1200)) << "the loading screen lets the player in";
    // The tap handler ignores taps for its first two seconds.
    Seconds(2.2);
  }

  static bool LoadingScreenGone() {
    const LoadingScreen* screen = LoadingScreen::instance.get();
    return screen == nullptr || !screen->loadingScreen || !screen->loadingScreen->activeSelf();
  }

  // Adding a half rounds to the nearest frame. Without it a quotient such as 131.9999 for 2.2
  // seconds would be cut to 131 frames instead of 132.
  void Seconds(double seconds) { game.Step(static_cast<int>(seconds / GameHarness::kDelta + 0.5)); }

  // Opens an activity and lets the puppy get there and the camera settle; whether it took the pose.
  bool Open(const std::string& id, const std::string& pose) {
    // An activity's id is also the name of its button. Failures come back as false, so the
    // caller's ASSERT_TRUE ends the test itself.
    if (!game.Click(id)) return false;
    // Both conditions are needed: the pose alone could be seen while the walk flag is still set.
    // The limit of 600 frames is ten seconds of game time.
    if (!game.RunUntil([&pose] { return Anim() == pose && !Puppy().isWalking; }, 600)) return false;
    Seconds(2);
    return true;
  }

  // Where the middle of the puppy's body shows on screen: what a player's finger aims at.
  static glm::vec2 PuppyOnScreen() {
    // The body size is looked up by the puppy object's name, which is its breed, so the aim suits
    // small and large dogs alike. TransformPoint then applies the puppy's own rotation and scale
    // to the half height.
    const float halfHeight = art::PuppyBodySize(Puppy().gameObject().name()).y * 0.5f;
    const glm::vec3 middle = Puppy().transform().TransformPoint({0, halfHeight, 0});
    return glm::vec2(platform::Camera::main()->WorldToScreenPoint(middle));
  }

  // Down and up fall on separate frames, so the game gets a frame with the pointer held before the
  // release. A press therefore takes two frames.
  void Press(glm::vec2 at) {
    PlayerInput::PointerDown(at);
    game.Step();
    PlayerInput::PointerUp(at);
    game.Step();
  }
  // One press, then long enough for the mouse path to call it a single tap.
  void Tap() {
    // Waits 24 frames, well beyond the quarter second in which a second press would turn this one
    // into a double tap.
    Press(PuppyOnScreen());
    Seconds(0.4);
  }
  // The second press goes down eight frames after the first, two for the press and six for the
  // pause, or about 0.13 seconds: inside the quarter second. The aim is taken once, so both
  // presses land on the same point even if the puppy moves.
  void DoubleTap() {
    const glm::vec2 at = PuppyOnScreen();
    Press(at);
    Seconds(0.1);
    Press(at);
    Seconds(0.1);
  }
  // Waits up to two seconds for an alert, because it may still be queued, and fails if none comes.
  // The 30 frames afterwards give the panel half a second to go away, which timed tests must add
  // to their sums.
  void DismissAlert() {
    ASSERT_TRUE(game.RunUntil([this] { return game.ShownAlert() != nullptr; }, 120));
    ASSERT_TRUE(game.Click("OkButton"));
    game.Step(30);
  }
  // The default tolerance of five centimetres absorbs rounding and small settling; tests that need
  // the exact spot pass a tighter one.
  bool Near(glm::vec3 a, glm::vec3 b, float within = 0.05f) { return glm::distance(a, b) < within; }

  // GoogleTest builds a new fixture for each test, so no test inherits another's data folder or
  // record.
  GameHarness game;
  platform::JsonWriter record;
};

// The name ends up in the test's name, where GoogleTest accepts no spaces; that is why the breed
// itself, "Golden Retriever" for one, cannot serve.
struct BreedCase {
  const char* name;
  std::vector<std::string> selected;
  std::string shown;
};

class HomePuppyBreed : public HomePuppy, public ::testing::WithParamInterface<BreedCase> {};

TEST_P(HomePuppyBreed, TheRecordsFirstSelectedPuppyIsTheOneInTheHome) {
  // The list replaces the one in the packed record. For {"husky", "Beagle"} the home must show
  // "Husky": letter case is ignored and the second entry makes no second dog.
  record["selectedPets"] = GetParam().selected;
  EnterHome();
  EXPECT_EQ(Puppy().gameObject().name(), GetParam().shown);
  EXPECT_EQ(platform::GameObject::FindGameObjectsWithTag("Dog").size(), 1u) << "only the player's puppy is made";
}

// An unknown breed and an empty selection expect the same fallback, the first entry of the breed
// list, read from the list so that reordering it does not break the test.
INSTANTIATE_TEST_SUITE_P(
    HomePuppy, HomePuppyBreed,
    ::testing::Values(BreedCase{"Lowercase", {"husky", "Beagle"}, "Husky"},
                      BreedCase{"TwoWords", {"Golden Retriever"}, "Golden Retriever"},
                      BreedCase{"Unknown", {"Unicorn"}, art::PuppyBreeds().front()},
                      BreedCase{"NoneSelected", {}, art::PuppyBreeds().front()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HomePuppy, SleepWalksToTheBedFillsByItselfAndLeavesTheBedWhenFull) {
  EnterHome();
  ASSERT_TRUE(game.Click(PrefStrings::SleepID));
  // The click has already stepped one frame, so the walk must have begun by now.
  EXPECT_TRUE(Puppy().isWalking) << "it walks to the bed";
  ASSERT_TRUE(game.RunUntil([] { return Anim() == "Sleep"; }, 300));
  EXPECT_FALSE(Puppy().isWalking);
  EXPECT_LT(glm::distance(PuppyAt(), PlaceOf("BedIn")), 0.35f) << "it lies on the bed, not beside it";
  EXPECT_TRUE(Bar(PrefStrings::SleepID).isIdleActivity);
  // The long-process alert comes up on this first lie-down and is cleared before the bar is
  // watched.
  DismissAlert();

  const float before = Bar(PrefStrings::SleepID).ShownFill();
  Seconds(20);
  EXPECT_GT(Bar(PrefStrings::SleepID).ShownFill(), before) << "the bar fills while the puppy sleeps";

  // Sets the bar just short of full instead of sleeping through the rest; the game's own filling
  // has to carry it over the edge within two seconds.
  Bar(PrefStrings::SleepID).progressBar->SetFillAmount(0.985f);
  ASSERT_TRUE(game.RunUntil([] { return !Bar(PrefStrings::SleepID).isIdleActivity; }, 120));
  game.Step(5);
  EXPECT_TRUE(Near(PuppyAt(), PlaceOf("BedOut"))) << "a full bar sends it off the bed by itself";
  EXPECT_TRUE(IsIdlePose(Anim())) << Anim();
}

TEST_F(HomePuppy, TheLongProcessAlertComesOnceEvenWhenThePuppyLiesDownAgain) {
  EnterHome();
  ASSERT_TRUE(Open(PrefStrings::SleepID, "Sleep"));
  EXPECT_EQ(game.ShownAlertTitle(), kLongProcess);
  DismissAlert();
  Tap();
  ASSERT_TRUE(Near(PuppyAt(), PlaceOf("BedOut")));
  // The tap handler ignores taps for two seconds after one it acted on, so the way back to bed has
  // to wait a little longer than that.
  Seconds(2.1);
  Tap();
  ASSERT_TRUE(game.RunUntil([] { return Anim() == "Sleep"; }, 60)) << "back on the bed";
  Seconds(1);
  EXPECT_EQ(game.ShownAlert(), nullptr);
  // An alert raised again could be waiting in the queue without being on screen, so both places
  // are checked.
  EXPECT_TRUE(NotificationAlertController::PendingAlerts().empty());
}

// Looks at the panel on screen first and then at the queue, since an alert may wait behind another
// one.
bool LongProcessQueuedOrShown(GameHarness& game) {
  if (game.ShownAlertTitle() == kLongProcess) return true;
  for (const auto& alert : NotificationAlertController::PendingAlerts())
    if (alert.title == kLongProcess) return true;
  return false;
}

// Over a full bar there is nothing to wait for: a player who left the puppy's bed open comes back to a puppy
// put on its bed without being told it will take a while.
TEST_F(HomePuppy, TheLongProcessAlertIsNotRaisedOverAFullSleepBar) {
  // Naming the sleep room as the last one makes the home open there by itself, so no button is
  // clicked in this test.
  record["lastSelectedRoom"] = PrefStrings::SleepID;
  record["activityProgress"] = {Level(PrefStrings::SleepID, 1.0f)};
  EnterHome();
  // Checks at each of 180 frames, three seconds, so that even an alert visible for a single frame
  // is caught.
  for (int frame = 0; frame < 180; ++frame) {
    game.Step();
    ASSERT_FALSE(LongProcessQueuedOrShown(game)) << "frame " << frame << ", the puppy " << Anim();
  }
}

TEST_F(HomePuppy, TheLongProcessAlertComesOnTheFirstLieDownOverABarThatIsNotFull) {
  record["lastSelectedRoom"] = PrefStrings::SleepID;
  // The counterpart of the full-bar test: the same start with 0.9 instead of 1.0 must raise the
  // alert, which shows that the silence there comes from the full bar.
  record["activityProgress"] = {Level(PrefStrings::SleepID, 0.9f)};
  EnterHome();
  EXPECT_TRUE(game.RunUntil([this] { return LongProcessQueuedOrShown(game); }, 600));
}

TEST_F(HomePuppy, TheSleepMarkerShowsTenSecondsAfterThePuppyLiesDownAndGoesWhenItGetsUp) {
  EnterHome();
  ASSERT_TRUE(Open(PrefStrings::SleepID, "Sleep"));
  DismissAlert();
  const platform::GameObject& zzz = *GameController::instance->sleepZzzObject;
  // Open() has waited two seconds after the puppy lay down and the alert half a second more.
  Seconds(7.0);
  // About 9.5 seconds after lying down: 2 in Open, 0.5 in DismissAlert and 7 here. One more second
  // makes 10.5, so the ten-second mark lies between the two checks.
  EXPECT_FALSE(zzz.activeInHierarchy()) << "not before ten seconds";
  Seconds(1.0);
  ASSERT_TRUE(zzz.activeInHierarchy()) << "ten seconds after lying down";
  const glm::vec3 marker = platform::Camera::main()->WorldToScreenPoint(zzz.transform().position());
  const glm::vec2 screen = platform::Canvas::screenSize();
  // A positive depth means the marker is in front of the camera; a point behind it could still
  // project to coordinates within the screen.
  EXPECT_GT(marker.z, 0.0f);
  EXPECT_TRUE(marker.x > 0 && marker.x < screen.x && marker.y > 0 && marker.y < screen.y * 0.85f)
      << "on screen and below the top bar: " << marker.x << ", " << marker.y;
  Tap();
  EXPECT_FALSE(zzz.activeInHierarchy()) << "a tap takes the puppy off the bed and the marker away";
}

TEST_F(HomePuppy, BathSwimsThePuppyBackAndForthBetweenTheLaneEnds) {
  EnterHome();
  ASSERT_TRUE(Open(PrefStrings::BathID, "Swim"));
  ASSERT_TRUE(Puppy().isSwimming);
  const glm::vec3 left = PlaceOf("SwimLeft");
  const glm::vec3 right = PlaceOf("SwimRight");
  bool reachedLeft = false;
  bool reachedRight = false;
  // Four seconds must be enough for the puppy to touch both ends. The flags keep a touch once
  // seen, so the order of the ends does not matter.
  for (int frame = 0; frame < 240; ++frame) {
    game.Step();
    reachedLeft = reachedLeft || Near(PuppyAt(), left, 0.01f);
    reachedRight = reachedRight || Near(PuppyAt(), right, 0.01f);
    // Always on the lane, so never out of the tub's zone.
    ASSERT_NEAR(PuppyAt().z, left.z, 0.01f);
    ASSERT_NEAR(PuppyAt().y, left.y, 0.01f);
    ASSERT_TRUE(Puppy().isSwimming) << "frame " << frame;
  }
  EXPECT_TRUE(reachedLeft);
  EXPECT_TRUE(reachedRight);
  EXPECT_TRUE(Bar(PrefStrings::BathID).isIdleActivity);
}

TEST_F(HomePuppy, ATapInTheBathTakesThePuppyOutAndItStaysOut) {
  EnterHome();
  ASSERT_TRUE(Open(PrefStrings::BathID, "Swim"));
  Tap();
  EXPECT_FALSE(Puppy().isSwimming);
  EXPECT_TRUE(Near(PuppyAt(), PlaceOf("BathOut")));
  // Two further seconds, so that a swim still running in the background would have carried the
  // puppy away from the exit by the next check.
  game.Step(120);
  EXPECT_TRUE(Near(PuppyAt(), PlaceOf("BathOut"))) << "not swimming back along the lane";
  EXPECT_TRUE(IsIdlePose(Anim())) << Anim();
  EXPECT_FALSE(Bar(PrefStrings::BathID).isIdleActivity) << "out of the tub, the bar stops filling";
}

// The bathtub goes out of view as the toilet opens; its contact ends after the walk to the toilet has begun.
TEST_F(HomePuppy, FromTheBathStraightToTheToiletThePuppyGetsOnTheToilet) {
  EnterHome();
  ASSERT_TRUE(Open(PrefStrings::BathID, "Swim"));
  // No tap comes between the two activities, so the switch itself has to end the swim; otherwise
  // the toilet pose is not reached within Open's limit.
  ASSERT_TRUE(Open(PrefStrings::ToiletID, "Toilet")) << "anim " << Anim();
  EXPECT_TRUE(Bar(PrefStrings::ToiletID).isIdleActivity);
  EXPECT_FALSE(Puppy().isSwimming);
}

TEST_F(HomePuppy, ATapOnThePuppyTakesItOutOfTheActivityAndTheNextBackIn) {
  EnterHome();
  ASSERT_TRUE(Open(PrefStrings::ToiletID, "Toilet"));
  ASSERT_TRUE(Bar(PrefStrings::ToiletID).isIdleActivity);
  Tap();
  EXPECT_TRUE(Near(PuppyAt(), PlaceOf("ToiletOut")));
  game.Step(3);
  EXPECT_FALSE(Bar(PrefStrings::ToiletID).isIdleActivity) << "off the toilet, the bar stops filling";

  // Comes roughly half a second after the first tap, so it must be ignored. If it counted, the
  // puppy would be back on the seat.
  Tap();
  EXPECT_TRUE(Near(PuppyAt(), PlaceOf("ToiletOut"))) << "within two seconds of the last tap nothing happens";
  Seconds(2);
  Tap();
  game.Step(3);
  EXPECT_EQ(Anim(), "Toilet");
  EXPECT_TRUE(Bar(PrefStrings::ToiletID).isIdleActivity);
}

TEST_F(HomePuppy, ADoubleTapPatsThePuppyButNotSoonAfterATapNorUnderAnAlert) {
  EnterHome();
  ASSERT_TRUE(Open(PrefStrings::ToiletID, "Toilet"));
  // Remembered because a pat must leave the puppy where it is, while a single tap would move it to
  // "ToiletOut".
  const glm::vec3 seat = PuppyAt();

  NotificationAlertController::instance->AddNotificationAlert("Hello", "An alert in the way.", {}, false);
  game.Step(2);
  DoubleTap();
  EXPECT_EQ(Anim(), "Toilet") << "ignored while an alert is up";
  DismissAlert();

  // One tap takes the puppy off and the next, after the two-second pause, puts it back, which
  // starts a new pause for the double tap that follows.
  Tap();
  Seconds(2.1);
  Tap();
  ASSERT_EQ(Anim(), "Toilet");
  DoubleTap();
  EXPECT_EQ(Anim(), "Toilet") << "ignored within two seconds of the tap that took it back in";

  Seconds(2.1);
  DoubleTap();
  EXPECT_TRUE(IsIdlePose(Anim())) << "patted: " << Anim();
  EXPECT_TRUE(Near(PuppyAt(), seat)) << "two presses within a quarter second are no single tap";
}

// The second press goes down 20 frames after the first, a third of a second, so the first is
// already settled as a single tap. Taken as a pair they would be a pat, and the puppy would stay
// on the seat.
TEST_F(HomePuppy, PressesFurtherApartThanAQuarterSecondAreTwoSingleTaps) {
  EnterHome();
  ASSERT_TRUE(Open(PrefStrings::ToiletID, "Toilet"));
  const glm::vec2 at = PuppyOnScreen();
  Press(at);
  Seconds(0.3);
  Press(at);
  Seconds(0.4);
  EXPECT_TRUE(Near(PuppyAt(), PlaceOf("ToiletOut"))) << "the first press was a single tap";
}

// The activity serves as button name and as test name, so it has to be both a valid id and a plain
// word.
struct WalkCase {
  const char* activity;
  const char* pose;
  // Whether the walk starts in the room the puppy stands in, so that its start must be where it stands.
  bool sameRoom;
};

class HomePuppyWalk : public HomePuppy, public ::testing::WithParamInterface<WalkCase> {};

// A puppy walks to its activity at a dog's pace, stepping all the way, from where it stood when the room is the same.
TEST_P(HomePuppyWalk, ThePuppyWalksToItsActivityAtADogsPace) {
  const WalkCase& c = GetParam();
  EnterHome();
  const glm::vec3 stood = PuppyAt();
  ASSERT_TRUE(game.Click(c.activity));
  ASSERT_TRUE(Puppy().isWalking);
  const glm::vec3 start = PuppyAt();
  if (c.sameRoom) {
    // Click steps a frame before the start is read, so the puppy may already be one small step on
    // its way; the tolerance leaves room for that.
    EXPECT_LT(glm::distance(start, stood), 0.05f) << "it set off from where it stood";
  }
  // The furthest the puppy may move in one frame. The one percent added in the check below is for
  // float rounding, so a teleport along the way still fails.
  const float step = Puppy().walkSpeed * static_cast<float>(GameHarness::kDelta);
  int frames = 0;
  float way = 0.0f;
  glm::vec3 last = start;
  while (Puppy().isWalking && frames < 1200) {
    game.Step();
    ++frames;
    // The frame that ends the walk takes the activity's pose, which may put the puppy on the seat or in the water.
    if (!Puppy().isWalking) break;
    const float moved = glm::distance(PuppyAt(), last);
    way += moved;
    last = PuppyAt();
    ASSERT_EQ(Anim(), "Walk") << "frame " << frames;
    ASSERT_LE(moved, step * 1.01f) << "a jump at frame " << frames;
  }
  // The speed is the path summed frame by frame over the game time spent: 1.5 metres in 90 frames
  // is 1.0 metre a second. The last frame adds time but no distance, which lowers the result
  // slightly.
  const double seconds = frames * GameHarness::kDelta;
  EXPECT_GE(seconds, 1.0) << "a walk of " << way << " m";
  EXPECT_GT(way / seconds, 0.6) << "metres a second";
  EXPECT_LT(way / seconds, 1.4) << "metres a second";
  EXPECT_TRUE(game.RunUntil([&c] { return Anim() == c.pose; }, 60)) << "arrived: " << Anim();
}

INSTANTIATE_TEST_SUITE_P(HomePuppy, HomePuppyWalk,
                         ::testing::Values(WalkCase{"Sleep", "Sleep", true}, WalkCase{"Bath", "Swim", false},
                                           WalkCase{"Toilet", "Toilet", false}),
                         [](const auto& info) { return std::string(info.param.activity); });

art::PuppyReaction& Reaction() { return *Puppy().GetComponent<art::PuppyReaction>(); }

// How far the tail swings to either side over `frames`, in degrees about the body's up.
float TailSwing(GameHarness& game, int frames) {
  // Uses the tail's local rotation, so a turn of the whole body does not count as a wag. An
  // unturned tail points along -z and gives 0 degrees; swings to -30 and +30 give 60. At least one
  // frame is needed for a meaningful result.
  const platform::Transform* tail = Puppy().transform().Find("Body")->Find("Tail");
  float least = 1e9f;
  float most = -1e9f;
  for (int frame = 0; frame < frames; ++frame) {
    game.Step();
    const glm::vec3 tip = tail->localRotation() * glm::vec3(0, 0, -1);
    const float yaw = glm::degrees(std::atan2(tip.x, -tip.z));
    least = std::min(least, yaw);
    most = std::max(most, yaw);
  }
  return most - least;
}

// Every mark of the reaction shows on screen over the puppy's head.
void ExpectMarksOverThePuppy(const art::PuppyReaction& reaction) {
  // Without marks the loop checks nothing, so callers test the number of marks themselves.
  const platform::Camera& camera = *platform::Camera::main();
  const glm::vec3 head = camera.WorldToScreenPoint(Puppy().transform().Find("Body")->Find("Head")->position());
  const glm::vec2 screen = platform::Canvas::screenSize();
  for (const platform::GameObject* mark : reaction.ShownMarks()) {
    const glm::vec3 at = camera.WorldToScreenPoint(mark->transform().position());
    EXPECT_GT(at.z, 0.0f);
    EXPECT_TRUE(at.x > 0 && at.x < screen.x && at.y > 0 && at.y < screen.y) << mark->name() << " off screen";
    EXPECT_GT(at.y, head.y) << mark->name() << " under the head";
  }
}

// A pat shows at once: hearts rise over the puppy and its tail wags, or, for the two sulky reactions among the
// six it draws, grey puffs; a moment later it is over.
TEST_F(HomePuppy, APatShowsHeartsAndAWagAtOnceOrPuffsWhenThePuppySulks) {
  EnterHome();
  // Measured before the first pat, as the tail's ordinary motion to compare a wag with.
  const float idleSwing = TailSwing(game, 60);
  bool sawHappy = false;
  bool sawSulky = false;
  // Stops as soon as both moods were seen. With two sulky reactions in six even draws, 20 pats
  // would miss them with a chance of about 0.0003, and the harness's fixed seed keeps the outcome
  // the same from run to run.
  for (int pat = 0; pat < 20 && !(sawHappy && sawSulky); ++pat) {
    SCOPED_TRACE("pat " + std::to_string(pat));
    DoubleTap();
    const art::PuppyReaction::Mood mood = Reaction().mood();
    ASSERT_NE(mood, art::PuppyReaction::Mood::None) << "the pat shows at once";
    // Gives the marks a fifth of a second to rise above the head before their places are checked.
    game.Step(12);
    const auto marks = Reaction().ShownMarks();
    ASSERT_FALSE(marks.empty());
    ExpectMarksOverThePuppy(Reaction());
    const bool sulky = mood == art::PuppyReaction::Mood::Sulky;
    for (const platform::GameObject* mark : marks) EXPECT_EQ(mark->name(), sulky ? "Puff" : "Heart");
    if (mood == art::PuppyReaction::Mood::Happy) {
      EXPECT_GE(marks.size(), 4u) << "a burst of hearts";
      // The wag must beat the idle swing by 30 degrees although it is watched for half as long:
      // with 10 degrees at rest, more than 40 are needed.
      EXPECT_GT(TailSwing(game, 30), idleSwing + 30.0f) << "a wag";
      sawHappy = true;
    }
    sawSulky = sawSulky || sulky;
    Seconds(2);
    EXPECT_EQ(Reaction().mood(), art::PuppyReaction::Mood::None) << "over after a moment";
    EXPECT_TRUE(Reaction().ShownMarks().empty());
  }
  EXPECT_TRUE(sawHappy);
  EXPECT_TRUE(sawSulky);
}

// A tap gets noticed with one small heart, also where it takes the puppy nowhere, and never over a pat.
TEST_F(HomePuppy, ATapOnThePuppyGetsASmallerReactionThanAPat) {
  EnterHome();
  Tap();
  EXPECT_EQ(Reaction().mood(), art::PuppyReaction::Mood::Noticed) << "idle in the room, a tap moves it nowhere";
  EXPECT_EQ(Reaction().ShownMarks().size(), 1u);
  ExpectMarksOverThePuppy(Reaction());
  Seconds(1);
  EXPECT_EQ(Reaction().mood(), art::PuppyReaction::Mood::None);

  DoubleTap();
  // The pat may have drawn a happy or a sulky mood, so whichever came is kept and compared after
  // the extra press.
  const art::PuppyReaction::Mood pat = Reaction().mood();
  Press(PuppyOnScreen());
  Seconds(0.3);
  EXPECT_EQ(Reaction().mood(), pat) << "the tap does not cut the pat short";
}

TEST_F(HomePuppy, ThePuppyAsleepOnItsBedDoesNotReactToAPat) {
  EnterHome();
  ASSERT_TRUE(Open(PrefStrings::SleepID, "Sleep"));
  // A double tap is ignored under an alert as well, so the alert has to go first; otherwise the
  // test would pass without the sleep being the reason.
  DismissAlert();
  DoubleTap();
  EXPECT_EQ(Reaction().mood(), art::PuppyReaction::Mood::None);
  EXPECT_EQ(Anim(), "Sleep");
}

}  // namespace
