/*
 * Plays the fetch game through the whole home scene, from made-up pointer and touch input to the
 * puppy's catch, the payment and the toy's return. The fixture writes a player record, enters the
 * home and clicks the play button. A flick then makes the thrower push the toy, the puppy chases
 * it and carries it back, and the tests read both sides between frames. The game moves on as the
 * harness steps it, so waits are counted in frames. The helpers go through the scene's singletons
 * and hold only once the home is up.
 */
#include "GameHarness.h"

#include "app/PlayerInput.h"
#include "app/SceneStateKeys.h"
#include "data/PrefStrings.h"
#include "data/UserInfo.h"
#include "home/GameController.h"
#include "home/HappinessBarController.h"
#include "platform/cloud/Cloud.h"
#include "platform/core/DateText.h"
#include "platform/core/WallClock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "puppy/FetchObject.h"
#include "puppy/ObjectThrow.h"
#include "puppy/PlayerController.h"
#include "shell/NotificationAlertController.h"
#include "sound/AudioController.h"
#include "startup/LoadingScreen.h"
#include "tutorial/TutorialController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr const char* kBall = "Fetch Ball 1";
constexpr const char* kStick = "Fetch Stick 1";
constexpr const char* kFrisbee = "Frisbee 1";
constexpr const char* kGoldBall = "Fetch Ball 2";

ObjectThrow& Thrower() { return *GameController::instance->objectThrow; }
FetchObject& Fetch() { return *PlayerController::instance->fetchObject; }
PlayerController& Puppy() { return *PlayerController::instance; }
// Looked up anew on each call, since the toy in play changes with the player's choice. It needs a
// toy to be there: for a hungry puppy PlayObjectNow gives null, so that test asks the thrower
// directly.
platform::GameObject& Toy() { return *Thrower().PlayObjectNow(); }
glm::vec3 ToyAt() { return Toy().transform().position(); }
glm::vec3 PuppyAt() { return Puppy().transform().position(); }
platform::Rigidbody& ToyBody() { return *Toy().GetComponent<platform::Rigidbody>(); }
std::string Anim() { return Puppy().anim->GetCurrentAnimatorStateInfo().name; }
float PlayProgress() { return UserInfo::Instance().activityProgressDictionary.at(PrefStrings::PlayID).lastProgressFillAmount; }
bool Fetching() { return Fetch().catchingObject; }

// The real home for a returning player with a fed puppy, in the playground with the toy of `toy`.
class FetchGame : public ::testing::Test {
 protected:
  FetchGame() : record(GameHarness::PackedRecord()) { record["UUID"] = "returning"; }

  // Brings up the home with a saved toy and food bar, then presses play. The record must be in the
  // player file before the home is entered. beforePlay runs in the gap where the thrower exists
  // but play has not been pressed yet, which lets a test change the toy table before the first toy
  // is chosen.
  void EnterPlayground(const std::string& toy = kBall, float foodBar = 0.95f,
                       const std::function<void()>& beforePlay = {}) {
    record["lastSelectedPlayId"] = toy;
    record["activityProgress"] = {{{"id", PrefStrings::EatID},
                                   {"lastProgressFillAmount", foodBar},
                                   {"lastTimeActivityDone", platform::DateText::Format(platform::WallClock::Now())},
                                   {"lastTimeRewarded", ""}}};
    game.WritePlayerFile(record);
    ASSERT_TRUE(game.EnterHomeAsReturningPlayer());
    ASSERT_TRUE(game.RunUntil([] { return GameController::instance && PlayerController::instance; }, 1200));
    ASSERT_TRUE(game.RunUntil(LoadingScreenGone, 1200));
    if (beforePlay) beforePlay();
    ASSERT_TRUE(game.Click(PrefStrings::PlayID));
  }

  // In the playground, fed, with the puppy waiting at its start spot.
  void Ready(const std::string& toy = kBall) {
    EnterPlayground(toy);
    ASSERT_TRUE(Thrower().canPlay);
    ASSERT_TRUE(game.RunUntil([] { return Waiting(); }, 600)) << "the puppy goes to its start spot";
    game.Step(60);  // and the camera settles on the playground
  }

  // Both halves count: a puppy that is fetching nothing may still be on its way to the start spot,
  // as it is when Ready begins to wait.
  static bool Waiting() { return !Fetching() && Fetch().PlayingIdle(); }
  // No loading screen at all, or one without a panel, counts as gone; only a panel that exists and
  // is active keeps the wait going.
  static bool LoadingScreenGone() {
    const LoadingScreen* screen = LoadingScreen::instance.get();
    return screen == nullptr || !screen->loadingScreen || !screen->loadingScreen->activeSelf();
  }

  // The hand that holds the waiting toy, on screen: where a player's flick starts.
  static glm::vec2 HandOnScreen() {
    // Drops the depth and keeps the pixel position. It takes the thrower's own place rather than
    // the toy's, so it also works while the toy is in flight.
    return glm::vec2(platform::Camera::main()->WorldToScreenPoint(Thrower().transform().position()));
  }

  // A mouse flick: pressed, moved over `heldFrames` frames, let go in the frame after.
  void Flick(glm::vec2 from, glm::vec2 to, int heldFrames = 6) {
    ASSERT_EQ(platform::EventSystem::Raycast(from), nullptr) << "the flick starts on the lawn, not on the interface";
    PlayerInput::PointerDown(from);
    game.Step();
    // With 6 held frames the moves sit at 1/6 to 5/6 of the way and the release lands on `to` in
    // the frame after. With 1 held frame the loop is skipped: the pointer goes down, then comes up
    // at the far end with no move between.
    for (int frame = 1; frame < heldFrames; ++frame) {
      PlayerInput::PointerMove(glm::mix(from, to, static_cast<float>(frame) / heldFrames));
      game.Step();
    }
    PlayerInput::PointerUp(to);
    game.Step();
  }
  // Up the middle of the screen from the waiting toy, the way a player throws.
  void FlickUp(int heldFrames = 6) {
    const glm::vec2 from = HandOnScreen();
    Flick(from, from + glm::vec2(0, 400), heldFrames);
  }
  // Waits for the fetch to end and the puppy to wait again.
  bool FetchEnds(int maxFrames = 900) { return game.RunUntil([] { return Waiting(); }, maxFrames); }

  GameHarness game;
  // Only a draft until EnterPlayground writes it to the player file, so a test that needs more in
  // it, such as unlocked toys, must add that before Ready.
  platform::JsonWriter record;
};

struct FlickLength {
  const char* name;
  float beyondShortest;  // pixels past minSwipDist
  bool throws;
};

// FetchGame already brings in the Test base, so the parameter comes through WithParamInterface;
// TestWithParam would add a second Test base.
class FetchGameFlickLength : public FetchGame, public ::testing::WithParamInterface<FlickLength> {};

TEST_P(FetchGameFlickLength, OnlyAFlickLongerThanTheShortestThrows) {
  Ready();
  const glm::vec2 from = HandOnScreen();
  // The flick runs straight sideways, so its length is simply minSwipDist plus the parameter. The
  // limit itself is still too short; half a pixel more throws.
  Flick(from, from + glm::vec2(Thrower().minSwipDist + GetParam().beyondShortest, 0));
  EXPECT_EQ(Fetching(), GetParam().throws);
  EXPECT_EQ(Thrower().allowFollowingObject, GetParam().throws);
  EXPECT_EQ(Toy().transform().parent() == nullptr, GetParam().throws) << "a toy not thrown stays in the hand";
}

INSTANTIATE_TEST_SUITE_P(FetchGame, FetchGameFlickLength,
                         ::testing::Values(FlickLength{"Shorter", -5, false}, FlickLength{"Exactly", 0, false},
                                           FlickLength{"Longer", 0.5f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Follows one fetch from flick to drop. Experience is noted before the throw, compared at the
// catch and compared again after the drop, so a second payment on the way back would show.
TEST_F(FetchGame, AThrownBallIsChasedCaughtCarriedBackAndDroppedAndPaysOnce) {
  Ready();
  std::vector<std::string> events;
  platform::Cloud::Analytics().SetSink([&](const platform::AnalyticsEvent& event) { events.push_back(event.name); });
  const int experience = UserInfo::Instance().experience;
  const float progress = PlayProgress();

  const AudioController& sounds = *AudioController::instance;
  FlickUp();
  ASSERT_TRUE(Fetching());
  EXPECT_EQ(sounds.lastEffect(), sounds.ClipFor(SoundType::AcitivityBallThrow)->name());
  const glm::vec3 start = Fetch().StartPosition();
  ASSERT_TRUE(game.RunUntil([] { return Fetch().Catches() == 1; }, 600)) << "the puppy catches the ball";
  EXPECT_TRUE(Fetch().Carrying()) << "in its mouth";
  EXPECT_EQ(sounds.lastEffect(), sounds.ClipFor(SoundType::AcitivityBallPickup)->name());
  EXPECT_FALSE(Thrower().allowFollowingObject);
  EXPECT_EQ(UserInfo::Instance().experience, experience + 15) << "the ball's experience";
  EXPECT_NEAR(PlayProgress(), progress + 0.1f, 0.01f) << "the ball's play progress";

  ASSERT_TRUE(game.RunUntil([&] { return glm::distance(PuppyAt(), start) < 1e-4f; }, 600)) << "carried back";
  // Arrival and the idle animation are checked one frame apart: the puppy reaches the spot first,
  // and the animation is looked at after the next step.
  game.Step();
  EXPECT_EQ(Anim(), "Idle");
  ASSERT_TRUE(FetchEnds(90)) << "dropped within a second";
  EXPECT_FALSE(Fetch().Carrying());
  // A second for the dropped ball to fall and settle. Only x and z are held against the drop
  // offset; the height just has to be near the ground.
  game.Step(60);
  const glm::vec3 dropped = start + Fetch().dropOffset;
  EXPECT_NEAR(ToyAt().x, dropped.x, 0.05f);
  EXPECT_NEAR(ToyAt().z, dropped.z, 0.05f);
  EXPECT_LT(ToyAt().y, 0.3f) << "on the lawn, in front of the puppy";

  // Flush hands over events still waiting before the sink is taken away. The sink must go before
  // the test ends, because it holds a reference to the local `events`.
  platform::Cloud::Analytics().Flush();
  platform::Cloud::Analytics().SetSink(nullptr);
  EXPECT_EQ(events, std::vector<std::string>{"activity_play_action"});
  EXPECT_EQ(UserInfo::Instance().experience, experience + 15) << "one catch, one payment";
  EXPECT_EQ(Fetch().Catches(), 1);
}

TEST_F(FetchGame, PrintStateTellsWhereTheFetchIs) {
  Ready(kStick);
  // Builds the state afresh at each call, so the expectations after the flick and after the catch
  // see the game as it stands then, not a copy from the start.
  const auto play = [] {
    platform::JsonWriter state = platform::JsonWriter::object();
    SceneStateKeys().at(PrefStrings::MainScene)(state);
    return state["play"];
  };
  EXPECT_EQ(play()["toy"], kStick);
  EXPECT_EQ(play()["type"], "Stick");
  EXPECT_EQ(play()["canPlay"], true);
  EXPECT_EQ(play()["catching"], false);
  FlickUp();
  EXPECT_EQ(play()["catching"], true);
  EXPECT_EQ(play()["following"], true);
  ASSERT_TRUE(game.RunUntil([] { return Fetch().Catches() == 1; }, 600));
  EXPECT_EQ(play()["following"], false);
  EXPECT_EQ(play()["carried"], true);
  const glm::vec3 at = ToyAt();
  EXPECT_FLOAT_EQ(play()["toyPosition"][1].get<float>(), at.y);
}

TEST_F(FetchGame, FlicksAreIgnoredWhileThePuppyFetches) {
  Ready();
  FlickUp();
  ASSERT_TRUE(Fetching());
  game.Step(10);
  const glm::vec3 flying = ToyAt();
  FlickUp();
  EXPECT_GT(glm::distance(ToyAt(), flying), 0.0f);
  EXPECT_NE(Toy().transform().parent(), &Thrower().transform()) << "the toy in flight was not taken back to the hand";

  // Pressed during the fetch and let go after it: not a flick either.
  const glm::vec2 from = platform::Camera::main()->WorldToScreenPoint(Thrower().transform().position());
  // By the time of the release the puppy is waiting again, so only the press falls in the
  // forbidden time. A thrower that looked at the release alone would throw here.
  PlayerInput::PointerDown(from);
  game.Step();
  ASSERT_TRUE(FetchEnds());
  PlayerInput::PointerUp(from + glm::vec2(0, 400));
  game.Step(3);
  EXPECT_FALSE(Fetching());
  EXPECT_EQ(Fetch().Catches(), 1);
}

TEST_F(FetchGame, AFingerOnATouchScreenThrowsOnceThoughItComesAsMouseToo) {
  Ready();
  const glm::vec2 from = HandOnScreen();
  const glm::vec2 to = from + glm::vec2(0, 400);
  Flick(from, to);
  // The mouse-only throw is the measure for the touch throw below. Both use the same path and the
  // same hold, so one push must give the same speed and a doubled push would stand out.
  const glm::vec3 byMouse = ToyBody().velocity();
  ASSERT_GT(glm::length(byMouse), 1.0f);
  ASSERT_TRUE(FetchEnds());
  // The thrower shows the next toy in the hand again only when chosen; take it there as a new visit does.
  ASSERT_TRUE(game.Click(PrefStrings::PlayID));
  ASSERT_TRUE(game.RunUntil([] { return Waiting(); }, 600));

  auto finger = [](int id, glm::vec2 at, platform::TouchPhase phase) {
    PlayerInput::Touch({.fingerId = id, .position = at, .phase = phase, .tapCount = 1});
  };
  finger(3, from, platform::TouchPhase::Began);
  PlayerInput::PointerDown(from);
  // A second finger 300 pixels to the side comes down and goes up during the flick. It must not
  // throw or disturb the path of finger 3.
  finger(4, from + glm::vec2(300, 0), platform::TouchPhase::Began);
  game.Step();
  // Repeats the timing of Flick's default six held frames. Another hold would change the throw's
  // speed, and the comparison with byMouse would then prove nothing.
  for (int frame = 1; frame < 6; ++frame) {
    const glm::vec2 at = glm::mix(from, to, frame / 6.0f);
    finger(3, at, platform::TouchPhase::Moved);
    PlayerInput::PointerMove(at);
    game.Step();
  }
  finger(4, from + glm::vec2(300, 50), platform::TouchPhase::Ended);
  finger(3, to, platform::TouchPhase::Ended);
  PlayerInput::PointerUp(to);
  game.Step();
  EXPECT_TRUE(Fetching());
  EXPECT_NEAR(glm::length(ToyBody().velocity()), glm::length(byMouse), 0.05f) << "one push, not one per path";
}

struct Hold {
  const char* name;
  int frames;  // from the press to the release
  // The limit is given as a size, while the speed below it is signed: ObjectSpeed is negative for
  // a throw, and yet the toy's velocity has a positive z, away from the player.
  float speedLimit;
  float speed;
};

class FetchGameHold : public FetchGame, public ::testing::WithParamInterface<Hold> {};

// flickTimer starts at 1 and grows 20 a second from the press up to the frame before the release.
TEST_P(FetchGameHold, ALongerHoldThrowsFasterUpToTheToysLimit) {
  Ready();
  Thrower().maxObjectSpeed = GetParam().speedLimit;
  FlickUp(GetParam().frames);
  ASSERT_TRUE(Fetching());
  EXPECT_NEAR(Thrower().ObjectSpeed(), GetParam().speed, 0.01f);
  EXPECT_FLOAT_EQ(Thrower().FlickTimer(), 1.0f) << "back to 1 after the throw";
  const glm::vec3 velocity = ToyBody().velocity();
  EXPECT_TRUE(std::isfinite(glm::length(velocity)));
  EXPECT_GT(velocity.z, 0.0f) << "away from the player, never back at them";
}

// Before the limit the speed is -17.5 * 90 / (90 - timer). Twelve frames make the timer 5 and the
// speed -1575 / 85 = -18.53; 45 frames make it 16 and -21.28, held at -20. At 267 frames the timer
// is 90 and the divisor zero. At 600 it is 201, where the bare formula turns positive, about
// 14.19, and would send the toy back at the player. The last two must still give -20.
INSTANTIATE_TEST_SUITE_P(FetchGame, FetchGameHold,
                         ::testing::Values(Hold{"OneFrame", 1, 20, -17.5f * 90 / (90 - (1 + 20.0f / 60))},
                                           Hold{"AFifthOfASecond", 12, 20, -18.53f},
                                           Hold{"AFifthOfASecondSlowToy", 12, 10, -10},
                                           Hold{"ThreeQuartersOfASecond", 45, 20, -20},
                                           Hold{"WhereTheFormulaTurns", 267, 20, -20},
                                           Hold{"TenSeconds", 600, 20, -20}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FetchGame, ATooShortFlickKeepsItsHoldForTheNextThrow) {
  Ready();
  const glm::vec2 from = HandOnScreen();
  // Start and end are the same point, so the flick has no length at all and only its hold is left
  // to observe.
  Flick(from, from, 12);
  EXPECT_FALSE(Fetching());
  // Twelve frames held and the frame it was let go in, since that one threw nothing.
  const float held = 1 + 13 * 20.0f / 60;
  EXPECT_NEAR(Thrower().FlickTimer(), held, 0.01f);
  game.Step(30);
  EXPECT_NEAR(Thrower().FlickTimer(), held, 0.01f) << "no finger down, no growth";
  // One more held frame is added to what was kept: 5.33 becomes 5.67, so the speed is -1575 /
  // 84.33, about -18.68. Had the timer been reset, it would be about -17.76.
  FlickUp(1);
  EXPECT_NEAR(Thrower().ObjectSpeed(), -17.5f * 90 / (90 - (held + 20.0f / 60)), 0.01f);
}

TEST_F(FetchGame, IdleIsNeverRequestedWhileThePuppyRuns) {
  Ready();
  FlickUp();
  int idleStarts = 0;
  std::string last = Anim();
  glm::vec3 before = PuppyAt();
  // The loop runs on past the end of the fetch until an idle has been seen, so an idle that starts
  // a little after the drop is still counted; 600 frames is the bound if none comes.
  for (int frame = 0; frame < 600 && (Fetching() || idleStarts == 0); ++frame) {
    game.Step();
    const bool ran = glm::distance(PuppyAt(), before) > 1e-5f;
    before = PuppyAt();
    const std::string now = Anim();
    if (ran) {
      ASSERT_NE(now, "Idle") << "frame " << frame;
    }
    // Counts changes into Idle, not frames spent in it. A puppy that flickered between running and
    // idling would push the count above one.
    if (now == "Idle" && last != "Idle") ++idleStarts;
    last = now;
  }
  EXPECT_EQ(Fetch().Catches(), 1);
  EXPECT_EQ(idleStarts, 1) << "once, on arrival at the start spot";
  game.Step(120);
  EXPECT_EQ(Anim(), "Idle");
}

struct FrisbeeStart {
  const char* name;
  // Compared with the jump window: 12 starts over it and falls in, which gives one jump; 2.5
  // starts under it and can only fall further, so the puppy catches without jumping.
  float above;  // how high above the puppy the frisbee starts falling
  int jumps;
};

class FetchGameFrisbee : public FetchGame, public ::testing::WithParamInterface<FrisbeeStart> {};

TEST_P(FetchGameFrisbee, TheJumpComesOnceTheFallingFrisbeeIsWithinReachAbove) {
  Ready(kFrisbee);
  ASSERT_TRUE(Fetch().IsFrisbeePlay());
  FlickUp();
  ASSERT_TRUE(Fetching());
  // Straight above the puppy, still: it falls through every height on its way down.
  const glm::vec3 puppy = PuppyAt();
  Toy().transform().SetPosition(puppy + glm::vec3(0, GetParam().above, 0));
  // The throw's own speed is taken away, so the frisbee falls straight down and the height above
  // the puppy is what decides about the jump.
  ToyBody().SetVelocity(glm::vec3(0.0f));
  game.Step();
  ASSERT_EQ(Fetch().Jumps(), 0);
  int jumpedAt = -1;
  for (int frame = 0; frame < 600 && Fetch().Catches() == 0; ++frame) {
    const int before = Fetch().Jumps();
    game.Step();
    // Only the frame in which the jump count rises is judged, since the height difference is
    // meaningful at that moment alone; a frame later the puppy itself is on its way up.
    if (Fetch().Jumps() == before) continue;
    // The puppy has its push but has not moved yet; the frisbee is where the jump was judged.
    const float dy = ToyAt().y - PuppyAt().y;
    ASSERT_EQ(before, 0) << "one jump per entry into the window";
    jumpedAt = frame;
    EXPECT_GT(dy, FetchObject::kJumpLowest);
    EXPECT_LT(dy, FetchObject::kJumpHighest) << "no jump for a frisbee more than 8 above";
    EXPECT_EQ(Anim(), "Jump");
    EXPECT_GT(Puppy().GetComponent<platform::Rigidbody>()->velocity().y, 0.0f) << "up at the frisbee";
  }
  EXPECT_EQ(Fetch().Jumps(), GetParam().jumps);
  EXPECT_EQ(Fetch().Catches(), 1) << "caught all the same";
  if (GetParam().jumps > 0) {
    EXPECT_GT(jumpedAt, 0) << "not at once: first the frisbee falls into the window";
  }
  ASSERT_TRUE(FetchEnds());
  EXPECT_NEAR(PuppyAt().y, 0.0f, 1e-4f) << "back on the lawn";
}

INSTANTIATE_TEST_SUITE_P(FetchGame, FetchGameFrisbee,
                         ::testing::Values(FrisbeeStart{"HighAboveTheWindow", 12, 1},
                                           FrisbeeStart{"WithinThreeOfItsHeight", 2.5f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FetchGame, TheFrisbeeFliesWithItsForwardPushWeakened) {
  Ready(kFrisbee);
  const glm::vec2 from = HandOnScreen();
  // Aimed up and to the side on purpose: both ratios below divide by a component of the angle, and
  // a flick straight up would leave hardly any x to divide by.
  Flick(from, from + glm::vec2(300, 400));
  const glm::vec3 angle = Thrower().Angle();
  // The speed acts as a force over one physics step, so the change of velocity is speed times step
  // length over mass. Multiplied by the angle, this is what a toy with no weakening would get on
  // each axis.
  const float push = Thrower().ObjectSpeed() * static_cast<float>(platform::Time::fixedDeltaTime()) / ToyBody().mass();
  const glm::vec3 velocity = ToyBody().velocity();
  EXPECT_NEAR(velocity.z / (angle.z * push), 1 / ObjectThrow::kFrisbeeForwardDivisor, 0.01f);
  EXPECT_NEAR(velocity.x / (angle.x * push), 1.0f, 0.01f) << "across at full push";
}

TEST_F(FetchGame, AHungryPuppyDoesNotPlay) {
  // The food bar is the only thing that differs from Ready's entry, 0.3 instead of 0.95, so the
  // refusal comes from hunger and not from the toy or the record.
  EnterPlayground(kBall, 0.3f);
  ASSERT_TRUE(game.RunUntil([this] { return game.ShownAlert() != nullptr; }, 120));
  EXPECT_EQ(game.ShownAlertTitle(), "Your Puppy is Hungry");
  ASSERT_TRUE(game.Click("OkButton"));
  game.Step(30);
  EXPECT_FALSE(Thrower().canPlay);
  EXPECT_EQ(Thrower().PlayObjectNow(), nullptr) << "no toy is handed over";
  // The same 400 pixels upward as FlickUp, long enough to throw if the thrower were listening.
  PlayerInput::PointerDown({960, 320});
  game.Step();
  PlayerInput::PointerUp({960, 720});
  game.Step(30);
  EXPECT_FALSE(Fetching());
  EXPECT_FALSE(Thrower().allowFollowingObject);
}

struct ChosenToy {
  const char* saved;
  // The toy that really comes to hand. It differs from `saved` only for a name no toy has, which
  // falls back to the first ball; the player's record then holds the ball's name instead of the
  // unknown one.
  const char* shown;
  ObjectType type;
  int xp;
};

class FetchGameToy : public FetchGame, public ::testing::WithParamInterface<ChosenToy> {};

TEST_P(FetchGameToy, TheSavedToyIsThrownFetchedAndPaysItsExperience) {
  Ready(GetParam().saved);
  EXPECT_EQ(Toy().name(), GetParam().shown);
  EXPECT_EQ(Thrower().CurrentType(), GetParam().type);
  EXPECT_TRUE(Toy().CompareTag("PlayObject"));
  EXPECT_EQ(Toy().transform().parent(), &Thrower().transform()) << "it waits in the player's hand";
  const int experience = UserInfo::Instance().experience;
  FlickUp();
  ASSERT_TRUE(game.RunUntil([] { return Fetch().Catches() == 1; }, 600));
  EXPECT_EQ(UserInfo::Instance().experience, experience + GetParam().xp);
  ASSERT_TRUE(FetchEnds());
  EXPECT_EQ(UserInfo::Instance().lastSelectedPlayId, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(FetchGame, FetchGameToy,
                         ::testing::Values(ChosenToy{kBall, kBall, ObjectType::BallFetch, 15},
                                           ChosenToy{kStick, kStick, ObjectType::Stick, 20},
                                           ChosenToy{kFrisbee, kFrisbee, ObjectType::Frisbee, 25},
                                           ChosenToy{kGoldBall, kGoldBall, ObjectType::BallFetch, 35},
                                           ChosenToy{"No Such Toy", kBall, ObjectType::BallFetch, 15}),
                         [](const auto& info) {
                           std::string name = info.param.saved;
                           // A test name may not hold spaces, so "Fetch Ball 1" becomes
                           // "FetchBall1". The saved name is used because the shown one occurs
                           // twice, and names within a suite must differ.
                           std::erase(name, ' ');
                           return name;
                         });

TEST_F(FetchGame, AToyChosenByItsPlaceAlonePaysItsOwnItem) {
  Ready(kBall);
  // Place 2, counted from 0, is the frisbee. With no item handed over, the thrower and the home
  // must both find the item that belongs to the place, or the catch would be paid for the ball
  // chosen before.
  GameController::instance->SetObjectToPlay(2, nullptr, true);
  ASSERT_TRUE(Thrower().currentItem.has_value());
  EXPECT_EQ(Thrower().currentItem->itemName, kFrisbee);
  const std::optional<ItemAssetInfo>& inUse = GameController::instance->play.currentSelectedItemAssetInfo;
  ASSERT_TRUE(inUse.has_value());
  EXPECT_EQ(inUse->itemName, kFrisbee) << "the home's toy in use";
  EXPECT_EQ(Toy().name(), kFrisbee);
  EXPECT_EQ(UserInfo::Instance().lastSelectedPlayId, kFrisbee);
}

TEST_F(FetchGame, AToyPickedFromTheListIsThrownWithTheNextFlick) {
  record["unlockedAssetIDs"] = {kStick, kFrisbee};
  Ready(kBall);
  for (const char* toy : {kStick, kFrisbee}) {
    SCOPED_TRACE(toy);
    ASSERT_TRUE(game.Click("ToysButton"));
    game.Step(70);  // the list slides out
    ASSERT_TRUE(game.Click(toy));
    game.Step(70);  // and back
    EXPECT_EQ(Toy().name(), toy);
    FlickUp();
    EXPECT_TRUE(Fetching()) << "the flick after the pick throws";
    // The next toy is picked only after this fetch has ended, because flicks during a fetch are
    // ignored.
    ASSERT_TRUE(FetchEnds());
    game.Step(60);
  }
}

TEST_F(FetchGame, FetchGoesOnAgainAndAgainWithTheToyInThePlayground) {
  Ready();
  const ObjectThrow::PlayArea area = Thrower().playArea;
  const std::vector<glm::vec2> aims = {{0, 400}, {-700, 600}, {700, 600}, {-900, 100}, {900, 100}, {0, 700}};
  for (std::size_t k = 0; k < aims.size(); ++k) {
    const glm::vec2 from = HandOnScreen();
    // The clamp keeps the release on the 1920 by 1080 screen however far the aim reaches. Even
    // throws are held 6 frames and odd ones 60, so the timer reaches 3 or 21 and the raw speed is
    // about -18.1 or -22.8 before the toy's limit.
    Flick(from, glm::clamp(from + aims[k], glm::vec2(1), glm::vec2(1919, 1079)), k % 2 == 0 ? 6 : 60);
    ASSERT_TRUE(Fetching()) << "throw " << k;
    for (int frame = 0; frame < 1200 && Fetching(); ++frame) {
      game.Step();
      const glm::vec3 at = ToyAt();
      ASSERT_TRUE(glm::all(glm::greaterThanEqual(at, area.min)) && glm::all(glm::lessThanEqual(at, area.max)))
          << "throw " << k << " frame " << frame;
    }
    // The catch count runs on from throw to throw, so after throw k it must be k + 1; a missed or
    // doubled catch shows at the very throw where it happened.
    ASSERT_EQ(Fetch().Catches(), static_cast<int>(k + 1)) << "throw " << k;
    ASSERT_TRUE(FetchEnds()) << "throw " << k;
    // The level-up comes as an alert over the playground.
    if (game.ShownAlert() != nullptr) {
      // The alert has to be closed before the next round, because Flick insists that its press
      // does not land on the interface.
      ASSERT_TRUE(game.Click("OkButton"));
    }
    game.Step(30);
  }
}

TEST_F(FetchGame, AToyThatLandsOutOfThePuppysReachComesBackToIt) {
  Ready();
  FlickUp();
  const platform::GameObject* house = platform::GameObject::Find("DogHouse");
  ASSERT_NE(house, nullptr);
  // On the dog house's flat top, higher than the puppy can reach from the lawn.
  Toy().transform().SetPosition(house->transform().position() + glm::vec3(0, 1.4f, 0));
  // Without its speed from the throw the toy stays about where it was put and can come to rest on
  // the roof, which the return waits for.
  ToyBody().SetVelocity(glm::vec3(0.0f));
  // The wait is the thrower's own rest time plus three seconds for the toy to settle, turned into
  // frames.
  ASSERT_TRUE(game.RunUntil([] { return Thrower().ReturnsToReach() > 0; },
                            static_cast<int>((Thrower().restBeforeReturn + 3) / GameHarness::kDelta)));
  ASSERT_TRUE(game.RunUntil([] { return Fetch().Catches() == 1; }, 300)) << "within reach now";
  EXPECT_TRUE(FetchEnds());
}

TEST_F(FetchGame, AToyOutsideThePlaygroundIsPutBackAtOnce) {
  Ready();
  FlickUp();
  Toy().transform().SetPosition(Thrower().playArea.max + glm::vec3(5, -10, 5));
  // The toy was set 5 past the far corner in x and z. A single frame must bring it back, unlike a
  // toy that rests out of reach inside the playground, though the same counter records both.
  game.Step();
  EXPECT_TRUE(glm::all(glm::lessThanEqual(ToyAt(), Thrower().playArea.max)));
  EXPECT_EQ(Thrower().ReturnsToReach(), 1);
  EXPECT_TRUE(game.RunUntil([] { return Fetch().Catches() == 1; }, 600));
}

struct TutorialStep {
  const char* name;
  bool waiting;
};

class FetchGameTutorial : public FetchGame, public ::testing::WithParamInterface<TutorialStep> {};

TEST_P(FetchGameTutorial, AThrowCompletesAWaitingTutorialStepAndNothingElse) {
  Ready();
  // False means that a step still waits to be followed. The throw sets it to true; where it was
  // true already, it must stay so.
  TutorialController::instance->followedStoreInstruction = !GetParam().waiting;
  FlickUp();
  ASSERT_TRUE(Fetching());
  EXPECT_TRUE(TutorialController::instance->followedStoreInstruction);
}

INSTANTIATE_TEST_SUITE_P(FetchGame, FetchGameTutorial,
                         ::testing::Values(TutorialStep{"Waiting", true}, TutorialStep{"NotWaiting", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SpawnCase {
  const char* name;
  // A place in the toy table, chosen after the home's own first ball and before the plain one, so
  // that its spawn point is the one the plain ball finds.
  int firstChoice;  // -1: none before the plain ball
  const char* expectedSpawn;
};

class FetchGameSpawn : public FetchGame, public ::testing::WithParamInterface<SpawnCase> {};

// A toy the puppy does not fetch keeps the spawn point it finds, or the fetch one when there is none yet.
TEST_P(FetchGameSpawn, APlainBallGetsASpawnPointInFrontOfTheCamera) {
  // The plain ball is the fourth toy; as the first choice it is the first.
  const int plain = GetParam().firstChoice < 0 ? 0 : 3;
  // The type is changed before play is pressed. Otherwise the first ball would be chosen as a
  // fetchable toy and leave a spawn point behind, and the case with none yet could not arise.
  EnterPlayground(kBall, 0.95f, [plain] { Thrower().Objects[static_cast<std::size_t>(plain)].objectType = ObjectType::Ball; });
  ObjectThrow& thrower = Thrower();
  if (GetParam().firstChoice >= 0) {
    // With 2, the frisbee's spawn point replaces the one from the home's first ball, and the plain
    // ball at place 3 then keeps it. With 1, the stick leaves the fetch point.
    GameController::instance->SetObjectToPlay(GetParam().firstChoice, nullptr, true);
    GameController::instance->SetObjectToPlay(plain, nullptr, true);
  }
  ASSERT_EQ(thrower.CurrentType(), ObjectType::Ball);
  ASSERT_NE(thrower.SpawnPoint(), nullptr);
  EXPECT_EQ(thrower.SpawnPoint()->gameObject().name(), GetParam().expectedSpawn);
  game.Step(30);
  FlickUp();
  EXPECT_EQ(Toy().transform().parent(), nullptr) << "thrown";
  EXPECT_FALSE(Fetching()) << "but not fetched";
}

INSTANTIATE_TEST_SUITE_P(FetchGame, FetchGameSpawn,
                         ::testing::Values(SpawnCase{"BeforeAnyFetchableToy", -1, "SpawnPointFetch"},
                                           SpawnCase{"AfterTheFrisbee", 2, "SpawnPointFrisbee"},
                                           SpawnCase{"AfterTheStick", 1, "SpawnPointFetch"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The item panel's list holds the thrower by playGame and the store by switching it off.
TEST_F(FetchGame, NoFlickThrowsWhileAPanelHoldsTheThrower) {
  Ready();
  // SetPlaying only stops the thrower from taking flicks. SetEnabled, further down, also hides the
  // toy and puts it back in the hand when switched on again.
  Thrower().SetPlaying(false);
  FlickUp();
  EXPECT_FALSE(Fetching()) << "the item list is open";
  Thrower().SetPlaying(true);

  Thrower().SetEnabled(false);
  EXPECT_FALSE(Toy().activeSelf()) << "the store covers the playground";
  FlickUp();
  EXPECT_FALSE(Fetching());
  Thrower().SetEnabled(true);
  EXPECT_TRUE(Toy().activeSelf());
  EXPECT_EQ(Toy().transform().parent(), &Thrower().transform()) << "the toy waits in the hand again";
  FlickUp();
  EXPECT_TRUE(Fetching());
}

TEST_F(FetchGame, LeavingThePlaygroundMidFetchPutsTheToyAwayAndComingBackStartsAfresh) {
  Ready();
  FlickUp();
  ASSERT_TRUE(Fetching());
  ASSERT_TRUE(game.Click(PrefStrings::ToiletID));
  // One frame after the click is enough: thrower and fetch are both off and the fetch is broken
  // off, although the puppy has only just set out for the toilet.
  game.Step();
  EXPECT_FALSE(Thrower().enabled());
  EXPECT_FALSE(Fetch().enabled()) << "the puppy walks to the toilet, not after the toy";
  EXPECT_FALSE(Toy().activeSelf());
  EXPECT_FALSE(Fetching());
  game.Step(120);
  ASSERT_TRUE(game.Click(PrefStrings::PlayID));
  ASSERT_TRUE(game.RunUntil([] { return Waiting(); }, 600));
  // The toy was in flight when the player left, so finding it under the thrower shows that the
  // return began a new round and did not resume the old throw.
  EXPECT_EQ(Toy().transform().parent(), &Thrower().transform()) << "the toy waits in the hand again";
  FlickUp();
  EXPECT_TRUE(game.RunUntil([] { return Fetch().Catches() == 1; }, 600));
}

}  // namespace
