/*
 * Plays the AR scene in a running headless game through clicks and pointer input, and judges it by
 * the state of the scene and by the log. A test enters the scene, accepts the warning so that the
 * support check can start the session, waits for planes to be found, and then taps the floor to
 * call the puppy. The tests for walking, petting, turning, idling and photos build on that order.
 * They reach the scene through the SupportChecker and PlaceAndControl singletons, and time moves
 * on as the harness steps frames.
 */
#include "GameHarness.h"

#include "app/PlayerInput.h"
#include "ar/PlaceAndControl.h"
#include "ar/SupportChecker.h"
#include "data/PrefStrings.h"
#include "platform/anim/Animator.h"
#include "platform/ar/ArCameraPose.h"
#include "platform/ar/ArPlaneManager.h"
#include "platform/core/WallClock.h"
#include "data/UserInfo.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenCapture.h"
#include "sound/AudioController.h"
#include "startup/LoadingScreen.h"
#include "support/LogCapture.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kLogPrefix = "AR: ";

// Place and Checker dereference their singleton without a check, so they are for use after Visit
// has confirmed that the scene is up.
PlaceAndControl& Place() { return *PlaceAndControl::instance; }
SupportChecker& Checker() { return *SupportChecker::instance; }
// Null until a tap has called the puppy, so a wait can poll it. Yaw and PuppyOnScreen don't check
// for null and need a puppy that is already there.
platform::GameObject* Puppy() { return PlaceAndControl::instance ? Place().puppyObject() : nullptr; }

std::string Anim() {
  const platform::GameObject* dog = Puppy();
  const auto* animator = dog != nullptr ? dog->GetComponentInChildren<platform::Animator>() : nullptr;
  return animator != nullptr ? animator->GetCurrentAnimatorStateInfo().name : std::string();
}

float Yaw() { return Puppy()->transform().eulerAngles().y; }

// The signed turn from `from` to `to`, in degrees, within -180..180.
float Turned(float from, float to) { return std::remainder(to - from, 360.0f); }

// An empty list while there is no plane manager lets a wait begin before planes can exist. The
// floor comes first and the table second, and tests rely on that when they use front() and back().
std::vector<platform::ArPlane*> Planes() {
  const platform::ArPlaneManager* manager = Place().Planes();
  return manager != nullptr ? manager->trackables() : std::vector<platform::ArPlane*>{};
}

glm::vec2 ScreenOf(glm::vec3 world) { return glm::vec2(platform::Camera::main()->WorldToScreenPoint(world)); }

// What the log said in the AR scene's own words, in order.
std::vector<std::string> ArLines(const testsupport::LogCapture& log) {
  std::vector<std::string> lines;
  for (const std::string& line : log.Lines()) {
    const auto at = line.find(kLogPrefix);
    if (at != std::string::npos) lines.push_back(line.substr(at + std::string(kLogPrefix).size()));
  }
  return lines;
}

// The AR scene of the real game, headless, for a returning player with a puppy, photos going to a test folder.
class ArScene : public ::testing::Test {
 protected:
  // Runs before Enter creates the game, so the game has the test folder from its start.
  ArScene() { environment.Set("XDG_PICTURES_DIR", (pictures.Path() / "Pictures").string()); }
  // The provider is static and may hold a pointer to the fixture, as the one in ArPhoto does, so
  // it must not outlive it.
  ~ArScene() override { platform::ScreenCapture::SetProvider({}); }

  // Into the home, and from there into the AR scene as the AR button would, whatever the home shows.
  void Enter(const std::string& device = "ready") {
    // `device` becomes the game's answer to the question of AR support. A failed ASSERT below
    // leaves just this helper, not the test that called it.
    game = std::make_unique<GameHarness>([&device](Settings& settings) { settings.arAnswer = device; });
    ASSERT_TRUE(game->EnterHomeAsReturningPlayer());
    ASSERT_TRUE(game->RunUntil(LoadingScreenGone, 1200));
    Visit();
  }

  // Separate from Enter so that a test can go home and come back in the same game, with what the
  // first visit stored still in place.
  void Visit() {
    platform::Engine::Current()->scenes().LoadScene(PrefStrings::ARScene);
    ASSERT_TRUE(game->RunUntilScene(PrefStrings::ARScene, 60));
    game->Step();
    ASSERT_TRUE(SupportChecker::instance && PlaceAndControl::instance);
  }

  // No screen object, no panel in it and an inactive panel all count as gone.
  static bool LoadingScreenGone() {
    const LoadingScreen* screen = LoadingScreen::instance.get();
    return screen == nullptr || !screen->loadingScreen || !screen->loadingScreen->activeSelf();
  }

  // The wording is checked before the click, so an OK on some other alert fails here and not
  // somewhere later.
  void AcceptWarning() {
    ASSERT_TRUE(game->RunUntil([this] { return game->ShownAlert() != nullptr; }, 60));
    ASSERT_EQ(game->ShownAlertTitle(), SupportChecker::kWarningTitle);
    ASSERT_EQ(game->ShownAlertText(), SupportChecker::kWarningText);
    ASSERT_TRUE(game->Click("OkButton"));
  }

  // Adding 0.5 before the cast rounds to the nearest frame; plain truncation could lose one when
  // the quotient falls just under a whole number. The count assumes frames of kDelta, so it no
  // longer holds after SetFrameDelta sets another length.
  void Seconds(double seconds) { game->Step(static_cast<int>(seconds / GameHarness::kDelta + 0.5)); }

  // Running, with both planes found.
  void Running() {
    Enter();
    AcceptWarning();
    ASSERT_TRUE(game->RunUntil([] { return Planes().size() == 2; }, 600));
  }

  void Press(glm::vec2 at) { PlayerInput::PointerDown(at); }
  void Release(glm::vec2 at) { PlayerInput::PointerUp(at); }
  // Press and release fall in the same frame, with no movement between them.
  void Tap(glm::vec2 at) {
    Press(at);
    Release(at);
    game->Step();
  }
  // The press has a frame of its own, then the finger moves in equal parts: 120 pixels over 12
  // frames is 10 a frame. Without the cast, whole-number division would give 0 until the last
  // frame. The last move ends on `to`, so the release adds no motion.
  void Drag(glm::vec2 from, glm::vec2 to, int frames) {
    Press(from);
    game->Step();
    for (int frame = 1; frame <= frames; ++frame) {
      PlayerInput::PointerMove(from + (to - from) * (static_cast<float>(frame) / frames));
      game->Step();
    }
    Release(to);
    game->Step(2);
  }

  // Calls the puppy onto the floor in front of the camera and waits for it to land.
  void CallPuppy() {
    // Needs the floor to be found already, which Running sees to. The wait asks for both
    // conditions because a puppy that is still jumping in is not yet where it will stand.
    Tap(ScreenOf(kFloorSpot));
    ASSERT_TRUE(game->RunUntil([] { return Puppy() != nullptr && !Place().moving(); }, 300));
  }

  // Aims 0.15 above the puppy's position, which is at ground level, so that the touch meets its
  // body and not the floor at its feet.
  glm::vec2 PuppyOnScreen() { return ScreenOf(Puppy()->transform().position() + glm::vec3(0, 0.15f, 0)); }

  // The two spots are 1.3 apart in x and 0.2 in z, about 1.32 in all, which is more than the 1.0
  // that the walking test demands.
  static constexpr glm::vec3 kFloorSpot{-0.4f, 0.0f, 0.3f};
  static constexpr glm::vec3 kOtherFloorSpot{0.9f, 0.0f, 0.5f};

  // Members are destroyed in reverse order, so the game goes first, while the environment and the
  // folder it uses are still there.
  testsupport::TempDir pictures;
  testsupport::ScopedEnvironment environment;
  std::unique_ptr<GameHarness> game;
};

struct SupportCase {
  const char* device;
  std::vector<std::string> lines;
  std::string text;  // the log text in the end
  SupportChecker::Stage stage;
};

class ArSupportOutcomes : public ArScene, public ::testing::WithParamInterface<SupportCase> {};

TEST_P(ArSupportOutcomes, GiveExactlyTheirLogLines) {
  const SupportCase& c = GetParam();
  Enter(c.device);
  // A stored "Supported" would skip the full check and the log lines expected here, so the key has
  // to go before the OK.
  platform::Prefs::DeleteKey(PrefStrings::ARSupport);
  EXPECT_EQ(Checker().stage(), SupportChecker::Stage::Warned);
  testsupport::LogCapture log;
  AcceptWarning();
  Seconds(2);
  EXPECT_EQ(ArLines(log), c.lines);
  EXPECT_EQ(Checker().logText()->text(), c.text);
  EXPECT_EQ(Checker().stage(), c.stage);
  const bool running = c.stage == SupportChecker::Stage::Running;
  // With this default a missing key and a stored "NotSupported" look alike, so the check holds
  // whichever of the two an unsupported device leaves.
  EXPECT_EQ(platform::Prefs::GetString(PrefStrings::ARSupport, "NotSupported"), running ? "Supported" : "NotSupported");
  EXPECT_EQ(Checker().session()->enabled(), running);
  EXPECT_EQ(Checker().camera->activeSelf(), running) << "the camera shows only with a session";
  EXPECT_TRUE(game->Click("HomeButton")) << "every outcome keeps the way home";
  EXPECT_TRUE(game->RunUntilScene(PrefStrings::MainScene, 300));
}

const std::string kChecking = "Checking for AR support...";
const std::string kNeedsUpdate = "Your device supports AR, but requires a software update.";
const std::string kInstalling = "Attempting install...";
const std::string kSupported = "Your device supports AR!";
const std::string kStarting = "Starting AR session...";
const std::string kNoAr = "Your device does not support AR.";
const std::string kDeclined = "The software update failed, or you declined the update.";
// Begins with a line break, which puts an empty line before it in the text on screen. ArLines
// hands the break on as part of the message.
const std::string kNonAr = "\n[Start non-AR experience instead]";

// needs-install and declined share their first three lines and part at the outcome of the install.
// Where a session starts, the text ends as a single space; otherwise it keeps the messages, with a
// line break after each.
INSTANTIATE_TEST_SUITE_P(
    ArScene, ArSupportOutcomes,
    ::testing::Values(
        SupportCase{"ready", {kChecking, kSupported, kStarting}, " ", SupportChecker::Stage::Running},
        SupportCase{"needs-install",
                    {kChecking, kNeedsUpdate, kInstalling, kSupported, kStarting},
                    " ",
                    SupportChecker::Stage::Running},
        SupportCase{"declined",
                    {kChecking, kNeedsUpdate, kInstalling, kDeclined, kNonAr},
                    kChecking + "\n" + kNeedsUpdate + "\n" + kInstalling + "\n" + kDeclined + "\n" + kNonAr + "\n",
                    SupportChecker::Stage::Unsupported},
        SupportCase{"unsupported",
                    {kChecking, kNoAr, kNonAr},
                    kChecking + "\n" + kNoAr + "\n" + kNonAr + "\n",
                    SupportChecker::Stage::Unsupported}),
    [](const auto& info) {
      std::string name = info.param.device;
      // GoogleTest allows no hyphens in test names, so needs-install becomes needs_install.
      std::replace(name.begin(), name.end(), '-', '_');
      return name;
    });

// The warning's close button says OK too: once no alert waits, the check starts by itself.
TEST_F(ArScene, ClosingTheWarningStartsTheCheckAsOkWould) {
  Enter();
  ASSERT_TRUE(game->RunUntil([this] { return game->ShownAlert() != nullptr; }, 60));
  ASSERT_TRUE(game->Click("CloseButton"));
  ASSERT_TRUE(game->RunUntil([] { return Checker().stage() == SupportChecker::Stage::Running; }, 60));
  EXPECT_EQ(platform::Prefs::GetString(PrefStrings::ARSupport, ""), "Supported");
}

// The first visit stored "Supported", so the second goes straight from the OK to the session.
// Nothing is logged, and the text is empty, not the single space that a full check leaves.
TEST_F(ArScene, TheSecondVisitStartsTheSessionRightAfterTheWarning) {
  Enter();
  AcceptWarning();
  Seconds(1);
  ASSERT_EQ(Checker().stage(), SupportChecker::Stage::Running);
  ASSERT_TRUE(game->Click("HomeButton"));
  ASSERT_TRUE(game->RunUntilScene(PrefStrings::MainScene, 300));
  Visit();
  EXPECT_FALSE(Checker().session()->enabled()) << "nothing starts before the warning is read";
  testsupport::LogCapture log;
  AcceptWarning();
  EXPECT_EQ(Checker().stage(), SupportChecker::Stage::Running) << "in the frame of the OK";
  Seconds(1);
  EXPECT_TRUE(ArLines(log).empty());
  EXPECT_EQ(Checker().logText()->text(), "");
}

// A device that passed once but can no longer run AR says so, rather than showing a dead camera.
TEST_F(ArScene, ADeviceThatLostArAfterPassingIsToldSo) {
  Enter("unsupported");
  // Stands for an earlier pass and has to be in place before the OK. The shorter path shows in the
  // text, which lacks the "Checking" line of a full check.
  platform::Prefs::SetString(PrefStrings::ARSupport, "Supported");
  AcceptWarning();
  EXPECT_EQ(Checker().stage(), SupportChecker::Stage::Unsupported);
  EXPECT_EQ(Checker().logText()->text(), kNoAr + "\n" + kNonAr + "\n");
  EXPECT_FALSE(Checker().camera->activeSelf());
}

TEST_F(ArScene, TheHintAsksForASurfaceUntilAPlaneIsFoundThenForATap) {
  Enter();
  AcceptWarning();
  ASSERT_TRUE(game->RunUntil([] { return Checker().stage() == SupportChecker::Stage::Running; }, 60));
  // The detecting hint belongs to the gap between the start of the session and the first plane, so
  // waiting much longer here would miss it.
  game->Step();
  ASSERT_TRUE(Planes().empty());
  EXPECT_EQ(Place().hint(), PlaceAndControl::kDetectingHint);
  ASSERT_TRUE(game->RunUntil([] { return !Planes().empty(); }, 600));
  game->Step();
  EXPECT_EQ(Planes().front()->classification(), "floor") << "the floor is found first";
  EXPECT_EQ(Place().hint(), PlaceAndControl::kTapHint);
  ASSERT_TRUE(game->RunUntil([] { return Planes().size() == 2; }, 600));
  EXPECT_EQ(Planes().back()->classification(), "table");
}

TEST_F(ArScene, PlanesAreFoundOnlyWhileTheCameraLooksAtThem) {
  Enter();
  AcceptWarning();
  ASSERT_TRUE(game->RunUntil([] { return Checker().stage() == SupportChecker::Stage::Running; }, 60));
  // Straight up at the ceiling, nothing is found however long the player waits.
  auto* pose = Checker().camera->GetComponentInChildren<platform::ArCameraPose>();
  ASSERT_NE(pose, nullptr);
  // Keeps the eye and the yaw and changes the pitch alone, so the direction of view is what makes
  // the difference.
  pose->Teleport(pose->eye(), pose->yaw(), 70);
  Seconds(4);
  EXPECT_TRUE(Planes().empty());
}

TEST_F(ArScene, ATapOutsideEveryPlaneDoesNothing) {
  Running();
  // Near the top of the screen the ray meets the floor far beyond the room's walls.
  Tap({960, 1070});
  Seconds(1);
  EXPECT_EQ(Puppy(), nullptr);
  EXPECT_EQ(Place().finalPuppyMarker(), nullptr);
  EXPECT_EQ(Place().hint(), PlaceAndControl::kTapHint);
}

TEST_F(ArScene, ATapBeforeAnyPlaneIsFoundDoesNothing) {
  Enter();
  AcceptWarning();
  // The same tap calls the puppy in other tests once the floor is known, so here it is the missing
  // plane that stops it.
  Tap(ScreenOf(kFloorSpot));
  EXPECT_EQ(Puppy(), nullptr);
}

TEST_F(ArScene, TheFirstTapPlacesTheMarkerAndThePuppyJumpsInFromTheSideAndLandsThere) {
  Running();
  Tap(ScreenOf(kFloorSpot));
  ASSERT_NE(Puppy(), nullptr);
  ASSERT_NE(Place().finalPuppyMarker(), nullptr);
  EXPECT_TRUE(Place().markerShown());
  EXPECT_FALSE(Place().hint().has_value()) << "the hint panel goes";
  const glm::vec3 spot = Place().finalPuppyMarker()->transform().position();
  EXPECT_NEAR(spot.y, 0.0f, 1e-4f);
  // The height was checked above, so this compares x and z alone. The 0.02 leaves room for the
  // trip from world to pixel and back.
  EXPECT_NEAR(glm::distance(glm::vec2(spot.x, spot.z), glm::vec2(kFloorSpot.x, kFloorSpot.z)), 0.0f, 0.02f);
  // The start is about 5 to the side and 5 up, so the way in is the root of 50, about 7.07, and
  // takes about 1.4 seconds.
  const glm::vec3 start = Puppy()->transform().position();
  EXPECT_NEAR(start.x, spot.x + 5.0f, 0.2f) << "from the side";
  EXPECT_NEAR(start.y, 5.0f, 0.2f) << "and from above";
  EXPECT_NEAR(Puppy()->transform().localScale().x, 0.01f, 1e-6f);
  game->Step();
  EXPECT_EQ(Anim(), "Jump");
  // The way in is about seven metres at five a second.
  game->Step(30);
  // The 31 frames are the single step before the animation check and these 30. `start` was read
  // after the step inside Tap, so that one doesn't count.
  EXPECT_NEAR(glm::distance(Puppy()->transform().position(), start), 5.0f * 31 * GameHarness::kDelta, 0.1f);
  ASSERT_TRUE(game->RunUntil([] { return !Place().moving(); }, 120));
  // The jump ends on the marker itself, whereas a walk may stop within kArrival of it.
  EXPECT_LT(glm::distance(Puppy()->transform().position(), spot), 1e-4f) << "it lands on the spot";
  EXPECT_NEAR(Yaw(), 180.0f, 0.5f) << "facing the camera";
  EXPECT_FALSE(Place().markerShown()) << "the marker goes once it is there";
}

TEST_F(ArScene, ALaterTapOnAPlaneWalksThePuppyThereAtWalkingPace) {
  Running();
  CallPuppy();
  Seconds(0.5);
  const glm::vec3 before = Puppy()->transform().position();
  Tap(ScreenOf(kOtherFloorSpot));
  EXPECT_TRUE(Place().moving());
  EXPECT_TRUE(Place().markerShown()) << "a later placement shows the marker";
  // Measuring begins a frame after the tap's own, so that the start of the walk stays out of the
  // speed over the full second.
  game->Step();
  const glm::vec3 walking = Puppy()->transform().position();
  Seconds(1);
  EXPECT_EQ(Anim(), "Walk");
  EXPECT_NEAR(glm::distance(Puppy()->transform().position(), walking), 0.4f, 0.01f) << "0.4 units a second";
  ASSERT_TRUE(game->RunUntil([] { return !Place().moving(); }, 600));
  const glm::vec3 after = Puppy()->transform().position();
  EXPECT_LE(glm::distance(after, Place().finalPuppyMarker()->transform().position()), PlaceAndControl::kArrival);
  EXPECT_GT(glm::distance(after, before), 1.0f);
  EXPECT_EQ(Anim(), "Idle");
  // It turns to look at the camera, level.
  const glm::vec3 eye = platform::Camera::main()->transform().position();
  const glm::vec3 facing = Puppy()->transform().forward();
  const glm::vec3 toEye = glm::normalize(glm::vec3(eye.x - after.x, 0, eye.z - after.z));
  // 0.99 allows about 8 degrees. The height is left out of toEye because the puppy stays level
  // even when the camera is above it.
  EXPECT_GT(glm::dot(facing, toEye), 0.99f);
}

TEST_F(ArScene, ThePuppyWalksUpOntoTheTableAndStandsOnIt) {
  Running();
  CallPuppy();
  const platform::ArPlane* table = Planes().back();
  Tap(ScreenOf(table->center()));
  ASSERT_TRUE(game->RunUntil([] { return !Place().moving(); }, 900));
  EXPECT_NEAR(Puppy()->transform().position().y, table->height(), 1e-4f);
  // Contains takes the ground position as x and z. Together with the height check it shows that
  // the puppy is on the table top and not under it.
  EXPECT_TRUE(table->Contains({Puppy()->transform().position().x, Puppy()->transform().position().z}));
}

TEST_F(ArScene, AVerticalDragOnThePuppyPetsItAndASidewaysOneTurnsIt) {
  Running();
  CallPuppy();
  const glm::vec2 at = PuppyOnScreen();
  {
    // Both blocks have a capture of their own, so what the petting logs can't be mistaken for part
    // of the turn.
    testsupport::LogCapture log;
    const float yaw = Yaw();
    Drag(at, at + glm::vec2(0, 120), 12);
    EXPECT_TRUE(log.Contains("Petting"));
    EXPECT_FALSE(log.Contains("Rotating"));
    EXPECT_NEAR(Turned(yaw, Yaw()), 0.0f, 0.01f);
    EXPECT_FALSE(Place().moving()) << "a touch on the puppy is no new destination";
  }
  {
    testsupport::LogCapture log;
    const float yaw = Yaw();
    // Once it is a turn, it stays one even when the finger then goes up.
    Press(at);
    game->Step();
    // The first move is purely sideways and settles that this is a turn. The last one is also 90
    // pixels up, yet the yaw follows the sideways 100 alone.
    for (const glm::vec2 step : {glm::vec2(40, 0), glm::vec2(80, 5), glm::vec2(100, 90)}) {
      PlayerInput::PointerMove(at + step);
      game->Step();
    }
    Release(at + glm::vec2(100, 90));
    game->Step(2);
    EXPECT_TRUE(log.Contains("Rotating"));
    EXPECT_FALSE(log.Contains("Petting"));
    EXPECT_NEAR(Turned(yaw, Yaw()), -100.0f * PlaceAndControl::kTurnDegreesPerPixel, 0.05f)
        << "a drag to the right by 100 pixels";
  }
}

TEST_F(ArScene, ATouchOnThePuppyThatDoesNotMoveDoesNothing) {
  Running();
  CallPuppy();
  const glm::vec3 at = Puppy()->transform().position();
  const float yaw = Yaw();
  testsupport::LogCapture log;
  Press(PuppyOnScreen());
  game->Step(20);
  Release(PuppyOnScreen());
  game->Step(2);
  // Shows that the touch did meet the puppy; otherwise the missing messages below would prove
  // nothing.
  EXPECT_TRUE(log.Contains("Object Detected:"));
  EXPECT_FALSE(log.Contains("Petting"));
  EXPECT_FALSE(log.Contains("Rotating"));
  EXPECT_FALSE(Place().moving());
  EXPECT_EQ(Puppy()->transform().position(), at);
  EXPECT_NEAR(Turned(yaw, Yaw()), 0.0f, 1e-3f);
}

TEST_F(ArScene, PettingPlaysThePetSoundWithoutRestartingIt) {
  Running();
  CallPuppy();
  const platform::AudioSource* source = AudioController::instance->activityAudioSource.get();
  ASSERT_NE(source, nullptr);
  // Without a clip, the comparison below could succeed on two empty pointers.
  ASSERT_TRUE(Place().audioPet);
  const glm::vec2 at = PuppyOnScreen();
  Press(at);
  game->Step();
  PlayerInput::PointerMove(at + glm::vec2(0, 40));
  game->Step();
  ASSERT_TRUE(source->isPlaying());
  EXPECT_EQ(source->clip(), Place().audioPet);
  game->Step(3);
  PlayerInput::PointerMove(at + glm::vec2(0, 80));
  game->Step();
  // The step that started the sound counts too, so 1 + 3 + 1 makes 5 frames. A restart on the
  // second move would leave about one.
  EXPECT_NEAR(source->time(), 5 * GameHarness::kDelta, 1e-6) << "still the first play, not a new one";
  Release(at + glm::vec2(0, 80));
  game->Step();
}

TEST_F(ArScene, WithEffectsOffPettingAndBarkingStaySilent) {
  Running();
  // OnClickSound switches the effects over. It is called before the puppy comes, so that the whole
  // visit is silent, and again at the end to put the setting back.
  AudioController::instance->OnClickSound();
  CallPuppy();
  const glm::vec2 at = PuppyOnScreen();
  Drag(at, at + glm::vec2(0, 100), 6);
  EXPECT_FALSE(AudioController::instance->activityAudioSource->isPlaying());
  AudioController::instance->OnClickSound();
}

int Limit(const std::string& state) {
  static const std::map<std::string, int> limits{{"Barking", 200}, {"Idle", 300}, {"Sit", 400}};
  // at() throws for a state that is not in the map, so an unexpected animation while idling fails
  // the test.
  return limits.at(state);
}

// The idle behaviour counts drawn frames: a choice holds for its own number of
// frames whatever the frame rate, so at 144 a second it lasts under half as long as at 60.
class ArFrameRates : public ArScene, public ::testing::WithParamInterface<int> {};

TEST_P(ArFrameRates, LeftAloneThePuppyBarksSitsAndStandsForTheirFrameCounts) {
  Running();
  CallPuppy();
  // Changed after the puppy has landed, so the jump runs at the usual rate and just the idling is
  // measured.
  game->SetFrameDelta(1.0 / GetParam());
  std::vector<std::pair<std::string, int>> runs;
  for (int frame = 0; frame < 4000; ++frame) {
    game->Step();
    const std::string now = Anim();
    // Equal neighbouring frames join into one run. The same choice drawn twice in a row looks like
    // one longer run, such as 400 frames of Barking, which is why the check below asks for a
    // multiple of the limit and not the limit itself.
    if (runs.empty() || runs.back().first != now) {
      runs.emplace_back(now, 1);
    } else {
      ++runs.back().second;
    }
  }
  // Four runs leave at least two whole ones once the first and the last are dropped.
  ASSERT_GE(runs.size(), 4u) << "in 4000 frames the puppy changes what it does";
  std::map<std::string, int> seen;
  // The first and last runs are cut by the test's window.
  for (std::size_t run = 1; run + 1 < runs.size(); ++run) {
    const auto& [state, frames] = runs[run];
    ++seen[state];
    EXPECT_EQ(frames % Limit(state), 0) << state << " lasted " << frames << " frames";
  }
  EXPECT_GE(seen.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(ArScene, ArFrameRates, ::testing::Values(30, 60, 144),
                         [](const auto& info) { return std::to_string(info.param) + "_a_second"; });

TEST_F(ArScene, AnIdleOrSitChoicePausesTheBark) {
  Running();
  CallPuppy();
  const platform::AudioSource* source = AudioController::instance->activityAudioSource.get();
  bool barked = false;
  for (int frame = 0; frame < 6000; ++frame) {
    game->Step();
    if (Anim() == "Barking") barked = true;
    // Looks at the sound in the first idle or sitting frame after a bark and then stops, so a
    // pause that came a frame later would fail.
    if (barked && (Anim() == "Idle" || Anim() == "Sit")) {
      EXPECT_FALSE(source->isPlaying());
      return;
    }
  }
  EXPECT_TRUE(barked) << "the seed never drew a bark";
}

// A stand-in for the screen that notes what was on it when the photo was taken.
struct Shot {
  // Tells a photo that showed none of these things from one that was never taken, as the other
  // flags are false in both cases.
  bool taken = false;
  bool camera = false;
  bool home = false;
  bool hint = false;
  bool help = false;
  bool marker = false;
  bool planes = false;
};

class ArPhoto : public ArScene {
 protected:
  void WatchTheScreen() {
    // Runs at the moment the game asks for its picture, so the flags hold what was visible then,
    // even if it is back a frame later.
    platform::ScreenCapture::SetProvider([this]() -> std::optional<platform::Picture> {
      shot.taken = true;
      shot.camera = Shown("CameraButton");
      shot.home = Shown("HomeButton");
      shot.hint = Shown("NoticeBoard");
      shot.help = Shown("Help");
      shot.marker = Place().markerShown();
      shot.planes = false;
      for (const platform::ArPlane* plane : Planes()) shot.planes = shot.planes || plane->gameObject().activeInHierarchy();
      // 2 by 2 pixels at 4 bytes each need these 16 bytes.
      return platform::Picture{.width = 2, .height = 2, .rgba = std::vector<std::uint8_t>(16, 200)};
    });
  }

  static bool Shown(const std::string& name) {
    // An object that can't be found counts as not shown.
    const platform::GameObject* object = platform::GameObject::Find(name);
    return object != nullptr && object->activeInHierarchy();
  }

  std::vector<fs::path> Album() {
    std::vector<fs::path> files;
    const fs::path album = pictures.Path() / "Pictures" / PlaceAndControl::kAlbum;
    // directory_iterator would throw on a missing folder, so an album that was not made reads as
    // empty. The order of entries is unspecified, so a test that expects several files would have
    // to sort them.
    if (!fs::exists(album)) return files;
    for (const auto& entry : fs::directory_iterator(album)) files.push_back(entry.path().filename());
    return files;
  }

  Shot shot;
};

TEST_F(ArPhoto, LeavesOutTheButtonsPlanesAndMarkerAndSavesIntoTheAlbum) {
  Running();
  CallPuppy();
  // Starts a walk, so that there is a marker for the photo to leave out and bring back.
  Tap(ScreenOf(kOtherFloorSpot));
  ASSERT_TRUE(Place().markerShown());
  WatchTheScreen();
  testsupport::LogCapture log;
  ASSERT_TRUE(game->Click("CameraButton"));
  game->Step();
  ASSERT_TRUE(shot.taken);
  EXPECT_FALSE(shot.camera || shot.home || shot.hint || shot.help || shot.marker || shot.planes);
  EXPECT_TRUE(Shown("CameraButton") && Shown("HomeButton") && Shown("Help")) << "all back after the shot";
  EXPECT_TRUE(Place().markerShown());
  for (const platform::ArPlane* plane : Planes()) EXPECT_TRUE(plane->gameObject().activeSelf());
  // The {0} that PhotoFileName leaves open has become 1 here.
  EXPECT_EQ(Album(), std::vector<fs::path>{"Woofden_Capture1_2026-12-22_10-00-00.png"});
  EXPECT_TRUE(log.Contains("Permission result: Granted"));
  EXPECT_EQ(Place().hint(), PlaceAndControl::kSavedText);
  Seconds(3.1);
  EXPECT_FALSE(Place().hint().has_value()) << "the message goes after three seconds";
}

TEST_F(ArPhoto, TakenDuringTheJumpInKeepsTheFirstMarker) {
  Running();
  WatchTheScreen();
  Tap(ScreenOf(kFloorSpot));
  ASSERT_TRUE(Place().moving());
  ASSERT_TRUE(game->Click("CameraButton"));
  game->Step();
  ASSERT_TRUE(shot.taken);
  EXPECT_TRUE(shot.marker) << "the first marker is not taken out of a photo";
}

TEST_F(ArPhoto, APictureThatCannotBeSavedIsNotCalledSaved) {
  Running();
  WatchTheScreen();
  // A file under the folder's name keeps the album folder from being created inside it.
  testsupport::WriteFile(pictures.Path() / "Pictures", "a file where the folder should be");
  testsupport::LogCapture log;
  ASSERT_TRUE(game->Click("CameraButton"));
  game->Step();
  EXPECT_EQ(Place().hint(), PlaceAndControl::kNotSavedText);
  EXPECT_TRUE(log.Contains("Permission result: Denied"));
  EXPECT_TRUE(Shown("CameraButton")) << "the player can try again";
  Seconds(3.1);
  EXPECT_EQ(Place().hint(), PlaceAndControl::kTapHint) << "before the puppy comes, the hint comes back";
}

TEST_F(ArPhoto, WithoutAScreenToTakeThereIsNoPhotoAndThePlayerIsTold) {
  Running();
  // No provider has been set, and a headless game has no screen of its own to photograph.
  ASSERT_TRUE(game->Click("CameraButton"));
  game->Step();
  EXPECT_EQ(Place().hint(), PlaceAndControl::kNotSavedText);
  EXPECT_TRUE(Album().empty());
}

TEST(ArPhotoName, FollowsThePatternWithTheNumberLeftForTheGallery) {
  // There is no fixture here, since the name needs no scene, so the clock is frozen and released
  // by hand. Single digits are padded: 4 March becomes 03-04.
  platform::WallClock::Freeze(*platform::DateTime::FromCivil(2027, 3, 4, 5, 6, 7));
  EXPECT_EQ(PlaceAndControl::PhotoFileName(), "Woofden_Capture{0}_2027-03-04_05-06-07.png");
  platform::WallClock::UseSystemTime();
}

TEST_F(ArScene, WithoutAnArModelForTheChoiceTheFirstPuppyComes) {
  Enter();
  // Has to be set before the tap, because the model is looked up when the puppy is called. That is
  // also why the log capture can start as late as it does.
  UserInfo::Instance().selectedPets = {"no-such-breed"};
  AcceptWarning();
  ASSERT_TRUE(game->RunUntil([] { return !Planes().empty(); }, 600));
  testsupport::LogCapture log;
  Tap(ScreenOf(kFloorSpot));
  ASSERT_NE(Puppy(), nullptr);
  EXPECT_TRUE(log.Contains("no AR model for the selected puppy"));
  EXPECT_NE(Puppy()->name().find(Place().puppies.front().id), std::string::npos);
}

TEST_F(ArScene, AClickOnAButtonIsNoTapOnTheRoom) {
  Running();
  CallPuppy();
  const glm::vec3 at = Puppy()->transform().position();
  // One opaque pixel is enough for the photo to have a picture to take.
  platform::ScreenCapture::SetProvider([] { return std::optional(platform::Picture{.width = 1, .height = 1, .rgba = {0, 0, 0, 255}}); });
  ASSERT_TRUE(game->Click("CameraButton"));
  // By now a click passed on to the floor would have set the puppy walking.
  game->Step(3);
  EXPECT_FALSE(Place().moving()) << "the camera button sits over the floor, but the puppy stays";
  EXPECT_EQ(Puppy()->transform().position(), at);
}

}  // namespace
