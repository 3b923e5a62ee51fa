/*
 * Checks that a key and an on-screen button do exactly what a pointer gesture does, by playing the
 * real game once for each way and comparing the printed states. GameRun brings a game to a scene
 * and sends input; Play runs one way and reads the state before the action and at a fixed number
 * of frames after it; kCases holds the gestures. The gesture's run has to come first, because the
 * frame its handler ran on is kept in a static field and sets the timing of the other two. A
 * second suite checks that the bar of buttons keeps clear of its neighbours on several screens.
 */
#include "GameHarness.h"
#include "ScreenShapes.h"

#include "app/PlayerInput.h"
#include "controls/EasyControls.h"
#include "data/PrefStrings.h"
#include "data/UserInfo.h"
#include "home/GameController.h"
#include "platform/core/DateText.h"
#include "platform/core/WallClock.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectLayout.h"
#include "puppy/FetchObject.h"
#include "puppy/Interaction.h"
#include "puppy/ObjectThrow.h"
#include "puppy/PlayerController.h"
#include "scenes/art/puppies/PuppyModel.h"
#include "selection/DogSelectionController.h"
#include "platform/prefs/Prefs.h"
#include "shell/DisplaySettings.h"
#include "startup/LoadingScreen.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using platform::KeyCode;

enum class Way { Gesture, Key, Button };

const char* Name(Way way) {
  switch (way) {
    case Way::Gesture: return "gesture";
    case Way::Key: return "key";
    case Way::Button: return "button";
  }
  // Reached only with a value outside the enum. As the switch has no default, a compiler can warn
  // when a new Way is left out of it.
  return "";
}

// A missing instance or a missing panel counts as gone, so a wait on this does not hang in a scene
// that has no loading screen.
bool LoadingScreenGone() {
  const LoadingScreen* screen = LoadingScreen::instance.get();
  return screen == nullptr || !screen->loadingScreen || !screen->loadingScreen->activeSelf();
}

// Home and Puppy dereference their instances without a check, so call them once EnterHome has
// waited for both to exist.
GameController& Home() { return *GameController::instance; }
PlayerController& Puppy() { return *PlayerController::instance; }
std::string Anim() { return Puppy().anim->GetCurrentAnimatorStateInfo().name; }

// One run of the real game, brought to where a gesture means something, then given the gesture one way.
class GameRun {
 public:
  explicit GameRun(platform::JsonWriter record) : record_(std::move(record)) {}

  GameHarness game;

  void Seconds(double seconds) { game.Step(static_cast<int>(seconds / GameHarness::kDelta + 0.5)); }

  void EnterHome() {
    record_["UUID"] = "returning";
    game.WritePlayerFile(record_);
    ASSERT_TRUE(game.EnterHomeAsReturningPlayer());
    // The scene being active is not enough: the setups and gestures go through Home() and Puppy(),
    // which need both controllers.
    ASSERT_TRUE(game.RunUntil([] { return GameController::instance && PlayerController::instance; }, 1200));
    ASSERT_TRUE(game.RunUntil(LoadingScreenGone, 1200));
    // The buttons are on screen in every run, so that each run's state says the same.
    EasyControls::SetOn(true);
    // A fixed settling time, the same in all runs, so that the states printed before the action
    // can be compared as text.
    Seconds(2.5);
  }

  void EnterSelection() {
    game.Start();
    ASSERT_TRUE(game.RunUntilScene(PrefStrings::PuppySelectionScene));
    ASSERT_TRUE(game.RunUntil([] {
      const DogSelectionController* carousel = DogSelectionController::instance.get();
      return carousel != nullptr && carousel->PanelCount() > 0 && LoadingScreenGone();
    }, 1200));
    EasyControls::SetOn(true);
    Seconds(1);
  }

  // Clicks an activity and waits until the puppy has the pose and has stopped walking. It returns
  // false at once if the button takes no click, and after 600 frames if the pose does not come.
  bool Open(const std::string& id, const std::string& pose) {
    if (!game.Click(id)) return false;
    if (!game.RunUntil([&pose] { return Anim() == pose && !Puppy().isWalking; }, 600)) return false;
    Seconds(2.5);
    return true;
  }

  // The press and the release are sent on different frames, so the game sees the pointer held for
  // one whole frame.
  void Press(glm::vec2 at) {
    PlayerInput::PointerDown(at);
    game.Step();
    PlayerInput::PointerUp(at);
    game.Step();
  }

  // A press held `seconds`, then let go, at the same point or dragged along the way.
  void Hold(glm::vec2 from, glm::vec2 to, double seconds) {
    PlayerInput::PointerDown(from);
    game.Step();
    const int frames = static_cast<int>(seconds / GameHarness::kDelta + 0.5);
    // Half a second is 30 frames: one was stepped after the press and this loop steps 29. The
    // pointer moves evenly, halfway at frame 15, and reaches the end point with the release. When
    // the hold rounds to 0 frames the loop is skipped, so the division by frames never meets a
    // zero.
    for (int frame = 1; frame < frames; ++frame) {
      PlayerInput::PointerMove(from + (to - from) * (static_cast<float>(frame) / static_cast<float>(frames)));
      game.Step();
    }
    PlayerInput::PointerUp(to);
    game.Step();
  }

  // Holds the key for as many frames as Hold holds the pointer, 30 for half a second, so that the
  // strength of a throw can match. With 0 seconds the key is down for one frame, as in Press.
  void Key(KeyCode key, double seconds) {
    PlayerInput::Key(key, true);
    game.Step(std::max(1, static_cast<int>(seconds / GameHarness::kDelta + 0.5)));
    PlayerInput::Key(key, false);
    game.Step();
  }

  glm::vec2 ButtonCentre(const std::string& name) {
    for (platform::Button* button : platform::Object::FindObjectsOfType<platform::Button>())
      if (button->gameObject().name() == name)
        return platform::RectLayout::Locate(button->gameObject()).screenRect().center();
    // Records a failure without stopping, so the caller carries on with the screen's corner and
    // the test is still reported as failed.
    ADD_FAILURE() << "no button " << name;
    return glm::vec2(0.0f);
  }

 private:
  platform::JsonWriter record_;
};

glm::vec2 PuppyOnScreen() {
  // Aims at half the body's height above the puppy's origin, in its own space, so the point
  // follows its place, turn and scale. The height depends on which puppy is in the scene.
  const float halfHeight = art::PuppyBodySize(Puppy().gameObject().name()).y * 0.5f;
  const glm::vec3 middle = Puppy().transform().TransformPoint({0, halfHeight, 0});
  return glm::vec2(platform::Camera::main()->WorldToScreenPoint(middle));
}

glm::vec2 ServedOnScreen() {
  const platform::GameObject* served = Home().foodInventory.FirstFoodOnTable();
  EXPECT_NE(served, nullptr);
  // The failure above does not stop the test, so the null must be caught before the transform is
  // used.
  if (served == nullptr) return glm::vec2(0.0f);
  return glm::vec2(platform::Camera::main()->WorldToScreenPoint(served->transform().TransformPoint({0, 0.1f, 0})));
}

// What a flick straight up the lawn from the waiting toy looks like on screen.
glm::vec2 ToyOnScreen() {
  const ObjectThrow& thrower = *Home().objectThrow;
  return glm::vec2(platform::Camera::main()->WorldToScreenPoint(thrower.transform().position()));
}
// Keeps the x of the start, so the flick has no sideways part, and ends at 83 % of the screen's
// height: 896.4 on a screen 1080 high.
glm::vec2 UpTheLawn(glm::vec2 from) { return {from.x, platform::Canvas::screenSize().y * 0.83f}; }

// The record all the comparison runs of the home start from. It has a toy picked for the
// playground and three Beef Bones for the table, which the feeding cases click by name.
platform::JsonWriter FedRecord() {
  platform::JsonWriter record = GameHarness::PackedRecord();
  record["lastSelectedPlayId"] = "Fetch Ball 1";
  // The eating bar is part filled and dated at the present moment, so the record brings no long
  // gap since the last meal into the run.
  record["activityProgress"] = {{{"id", PrefStrings::EatID},
                                 {"lastProgressFillAmount", 0.6f},
                                 {"lastTimeActivityDone", platform::DateText::Format(platform::WallClock::Now())},
                                 {"lastTimeRewarded", ""}}};
  record["foodInventoryList"] = {{{"id", "Beef Bone"}, {"iconURL", ""}, {"icon", nullptr}, {"count", 3},
                                  {"layoutIndex", 0}, {"xp", 10}, {"progressFillAmount", 0.1f}}};
  return record;
}

struct GestureCase {
  // Becomes part of the test's name, so it may hold letters, digits and underscores but no spaces.
  const char* name;
  // Brings the run to where the gesture means something.
  std::function<void(GameRun&)> setup;
  // Run for the gesture way alone; the key and button ways use the fields below instead.
  std::function<void(GameRun&)> gesture;
  KeyCode key;
  // The button's object name, by which it is clicked or, for a held action, found on screen.
  const char* button;
  // How long a held gesture is held; 0 for a press.
  double hold = 0;
  // What must have changed, so that three runs doing nothing alike cannot pass.
  std::function<void(const platform::JsonWriter& before, const platform::JsonWriter& after)> changed{};
  // For a gesture whose recogniser waits before it calls the handler (a single tap waits to be sure it is
  // no double tap): what holds once the handler has run. The key and the button are then given on that
  // frame, so that what runs on from there (a meal, a bar's decay) runs alike.
  std::function<bool()> acted{};
};

// How long after the action each run is stepped to before its state is read: past the slowest of the three
// ways (a single tap waits a quarter second to know it is one) and past a whole meal.
constexpr double kSettleSeconds = 10.0;

platform::JsonWriter Parse(const std::string& line) { return platform::JsonWriter::parse(line); }

class EasyControlsSameAsGesture : public ::testing::TestWithParam<GestureCase> {
 protected:
  // Two printed states of one run: after the setup but before the action, and at the end of the
  // settling time.
  struct Outcome {
    platform::JsonWriter before;
    platform::JsonWriter after;
  };

  // Plays the case from a fresh game in one of the three ways. For a case with an acted condition,
  // the gesture must be played before the others, since it measures the frame they are lined up
  // with.
  static Outcome Play(Way way) {
    const GestureCase& c = GetParam();
    GameRun run(FedRecord());
    c.setup(run);
    Outcome outcome;
    outcome.before = Parse(run.game.PrintState());
    // All timing below is counted from here as a difference, so runs that reached this point on
    // different frame numbers can still be compared.
    const auto start = platform::Time::frameCount();
    // If the gesture's handler ran 20 frames after the start, the loop stops once 19 have gone by,
    // and the first step of the key or button is then the 20th.
    if (way != Way::Gesture && c.acted) {
      EXPECT_GE(gestureActedAfter, 0) << "the gesture's run came first";
      // The key's or the button's first frame is the one the gesture's handler ran on.
      while (platform::Time::frameCount() - start + 1 < gestureActedAfter) run.game.Step();
    }
    switch (way) {
      case Way::Gesture:
        c.gesture(run);
        if (c.acted) {
          // Checked before each step, so a handler that already ran during the gesture costs no
          // further frame. After 120 frames without it the case fails.
          for (int frame = 0; frame < 120 && !c.acted(); ++frame) run.game.Step();
          EXPECT_TRUE(c.acted()) << "the gesture did what it is for";
          gestureActedAfter = platform::Time::frameCount() - start;
        }
        break;
      case Way::Key:
        run.Key(c.key, c.hold);
        break;
      case Way::Button:
        // A held button is pressed and let go at the same point, so the pointer stays on it
        // throughout; a plain press goes through Click.
        if (c.hold > 0)
          run.Hold(run.ButtonCentre(c.button), run.ButtonCentre(c.button), c.hold);
        else
          EXPECT_TRUE(run.game.Click(c.button));
        break;
    }
    // Ten seconds are 600 frames from the start, however long the action itself took. Reading all
    // three runs at the same distance keeps changes that come with time, such as a bar running
    // down, equal between them.
    const auto until = start + static_cast<std::int64_t>(kSettleSeconds / GameHarness::kDelta);
    // An action that went past the end would skip the stepping below, and its state would be read
    // later than the others.
    EXPECT_LT(platform::Time::frameCount(), until) << Name(way) << " took longer than the settling time";
    while (platform::Time::frameCount() < until) run.game.Step();
    outcome.after = Parse(run.game.PrintState());
    return outcome;
  }

  // Frames from the gesture's start to the frame its handler ran on.
  inline static std::int64_t gestureActedAfter = -1;
};

// A button's own click sound is the last effect heard after it; the rest must be the same.
platform::JsonWriter WithoutLastEffect(platform::JsonWriter state) {
  // Works on its own copy of the state, so the outcomes stay whole for the other comparisons,
  // which do include the effect.
  if (state["sound"].is_object()) state["sound"].erase("effect");
  return state;
}

TEST_P(EasyControlsSameAsGesture, TheKeyAndTheButtonLeaveTheGameAsTheGestureDoes) {
  const Outcome gesture = Play(Way::Gesture);
  // A failed ASSERT inside a setup leaves just that helper, and the run goes on. This check ends
  // the test before more runs are played on a broken setup.
  ASSERT_FALSE(HasFatalFailure());
  const Outcome key = Play(Way::Key);
  ASSERT_FALSE(HasFatalFailure());
  const Outcome button = Play(Way::Button);
  ASSERT_FALSE(HasFatalFailure());
  // The key's run is compared in full, since a key makes no click of its own; the button's run is
  // compared without the last sound effect.
  ASSERT_EQ(gesture.before.dump(), key.before.dump()) << "the runs start alike";
  ASSERT_EQ(WithoutLastEffect(gesture.before).dump(), WithoutLastEffect(button.before).dump());
  // Checked for the gesture alone. The comparisons below then carry the result over to the key and
  // the button.
  if (GetParam().changed) GetParam().changed(gesture.before, gesture.after);
  EXPECT_EQ(gesture.after.dump(), key.after.dump());
  EXPECT_EQ(WithoutLastEffect(gesture.after).dump(), WithoutLastEffect(button.after).dump());
}

void AtTheToilet(GameRun& run) {
  run.EnterHome();
  // The second argument is the name of the animation state that shows the puppy has arrived.
  ASSERT_TRUE(run.Open(PrefStrings::ToiletID, "Toilet"));
}

void InThePlayground(GameRun& run) {
  run.EnterHome();
  ASSERT_TRUE(run.game.Click(PrefStrings::PlayID));
  // Waits until the puppy stands idle in the game of fetch and is not after a toy, so that a throw
  // will be taken up.
  ASSERT_TRUE(run.game.RunUntil([] {
    const FetchObject* fetch = Puppy().fetchObject.get();
    return fetch != nullptr && !fetch->catchingObject && fetch->PlayingIdle();
  }, 600));
  run.Seconds(1);
}

void AtTheTable(GameRun& run) {
  run.EnterHome();
  ASSERT_TRUE(run.game.Click(PrefStrings::EatID));
  run.Seconds(1.2);
}

void FoodServed(GameRun& run) {
  AtTheTable(run);
  // The food's button in the inventory carries the food's id as its name, the same id that
  // FedRecord puts in the record.
  ASSERT_TRUE(run.game.Click("Beef Bone"));
  run.Seconds(1);
}

// A case without hold is a single press, and one without acted sends its key or button straight
// from the start frame. Such a case passes only if a few frames' difference in when its handler
// runs has evened out by the end of the settling time.
const GestureCase kCases[] = {
    {.name = "PatIsADoubleTapOnThePuppy",
     .setup = AtTheToilet,
     .gesture = [](GameRun& run) {
       // The point is worked out once, so both presses land in the same place. The gap of 0.1 s is
       // well inside the quarter second for which a first tap waits for a second.
       const glm::vec2 at = PuppyOnScreen();
       run.Press(at);
       run.Seconds(0.1);
       run.Press(at);
     },
     .key = KeyCode::P,
     .button = "EasyPat",
     .changed = [](const platform::JsonWriter& before, const platform::JsonWriter& after) {
       EXPECT_NE(before["puppy"]["anim"], after["puppy"]["anim"]) << "patted";
     }},
    {.name = "TapTakesThePuppyOutOfTheActivity",
     .setup = AtTheToilet,
     .gesture = [](GameRun& run) { run.Press(PuppyOnScreen()); },
     .key = KeyCode::T,
     .button = "EasyTap",
     .changed = [](const platform::JsonWriter& before, const platform::JsonWriter& after) {
       EXPECT_TRUE(before["puppy"]["idleActivity"].get<bool>());
       EXPECT_FALSE(after["puppy"]["idleActivity"].get<bool>()) << "off the toilet";
     }},
    {.name = "AThrowHeldHalfASecondIsAFlickAsLong",
     .setup = InThePlayground,
     .gesture = [](GameRun& run) { run.Hold(ToyOnScreen(), UpTheLawn(ToyOnScreen()), 0.5); },
     .key = KeyCode::Space,
     .button = "EasyThrow",
     .hold = 0.5,
     .changed = [](const platform::JsonWriter& before, const platform::JsonWriter& after) {
       EXPECT_NE(before["play"]["toyPosition"], after["play"]["toyPosition"]) << "thrown";
     }},
    {.name = "FeedTapsTheServedFood",
     .setup = FoodServed,
     .gesture = [](GameRun& run) { run.Press(ServedOnScreen()); },
     .key = KeyCode::F,
     .button = "EasyFeed",
     .changed = [](const platform::JsonWriter& before, const platform::JsonWriter& after) {
       // One food before and none after: the setup has served it, so this case is about eating,
       // while the next one starts with an empty table and is about serving.
       EXPECT_EQ(before["table"].size(), 1u);
       EXPECT_EQ(after["table"].size(), 0u) << "eaten";
       EXPECT_GT(after["experience"].get<int>(), before["experience"].get<int>());
     },
     .acted = [] { return Home().interaction->isRunning; }},
    {.name = "FeedOnAnEmptyTableServesTheFirstFood",
     .setup = AtTheTable,
     .gesture = [](GameRun& run) { EXPECT_TRUE(run.game.Click("Beef Bone")); },
     .key = KeyCode::F,
     .button = "EasyFeed",
     .changed = [](const platform::JsonWriter&, const platform::JsonWriter& after) {
       EXPECT_EQ(after["table"].size(), 1u) << "served";
     }},
    {.name = "TheCarouselMovesAsASwipeMovesIt",
     .setup = [](GameRun& run) { run.EnterSelection(); },
     .gesture = [](GameRun& run) { run.Hold({1300, 1000}, {900, 1000}, 0.2); },
     .key = KeyCode::RightArrow,
     .button = "EasyRight",
     .changed = [](const platform::JsonWriter& before, const platform::JsonWriter& after) {
       // The swipe runs to the left, from x 1300 to 900, and its match is the right arrow: pulling
       // the row left brings up the puppy further to the right.
       EXPECT_NE(before["focused"], after["focused"]) << "the next puppy";
     }},
};

INSTANTIATE_TEST_SUITE_P(Gestures, EasyControlsSameAsGesture, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<GestureCase>& info) { return std::string(info.param.name); });

using e2e::Apart;
using e2e::Describe;
using e2e::ScreenShape;

// The shown slots of the home's bar, by name.
std::vector<std::pair<std::string, platform::Rect>> ShownSlots() {
  std::vector<std::pair<std::string, platform::Rect>> slots;
  for (const char* name : {"EasyPatSlot", "EasyTapSlot", "EasyThrowSlot", "EasyFeedSlot"}) {
    // Which slots show depends on what the player can do at the moment, so a slot that is absent
    // or hidden is left out and not treated as a failure.
    platform::GameObject* slot = platform::GameObject::Find(name);
    if (slot != nullptr && slot->activeInHierarchy())
      slots.emplace_back(name, platform::RectLayout::Locate(*slot).screenRect());
  }
  return slots;
}

class EasyBarLayout : public ::testing::TestWithParam<ScreenShape> {};

// The bar of gesture buttons at the top keeps clear of the open settings fan's row and, in the playground,
// of the throw's power meter under it, at every shape of screen and text size.
TEST_P(EasyBarLayout, KeepsClearOfTheSettingsFanAndThePowerMeter) {
  // The least space asked for between a slot and anything it is compared with.
  constexpr float kGap = 6;
  GameRun run(FedRecord());
  // Set before the scene is entered, so the home is laid out for this screen from the beginning.
  run.game.SetScreenSize(GetParam().width, GetParam().height);
  InThePlayground(run);
  platform::Prefs::SetInt(DisplaySettings::kTextScaleKey, GetParam().textScale);
  ASSERT_TRUE(run.game.Click("SettingsButton"));
  // Gives the fan time to open out, so that its buttons are measured where they come to rest and
  // not on the way.
  run.Seconds(1.2);
  const auto slots = ShownSlots();
  // With an empty list the loops below would compare nothing and pass.
  ASSERT_GE(slots.size(), 2u) << "Pat and Throw";
  for (const char* fanned : {"SettingsButton", "ChangePuppy", "SoundSwitch", "MusicSwitch", "LogOut", "ShowTutorial",
                             "OptionsButton"}) {
    platform::GameObject* button = platform::GameObject::Find(fanned);
    ASSERT_NE(button, nullptr) << fanned;
    const platform::Rect rect = platform::RectLayout::Locate(*button).screenRect();
    for (const auto& [name, slot] : slots)
      EXPECT_TRUE(Apart(rect, slot, kGap)) << fanned << " " << Describe(rect) << " and " << name << " " << Describe(slot);
  }
  // The meter shows while the throw is held, so the key stays down through all the measuring and
  // is let go at the end.
  PlayerInput::Key(KeyCode::Space, true);
  run.Seconds(0.3);
  platform::GameObject* meter = platform::GameObject::Find("ThrowPower");
  ASSERT_NE(meter, nullptr);
  ASSERT_TRUE(meter->activeInHierarchy()) << "a held throw shows its meter";
  // The meter's direct children are measured as well as the meter, since a child's box can reach
  // beyond its parent's.
  std::vector<platform::GameObject*> parts{meter};
  for (int k = 0; k < meter->transform().childCount(); ++k) parts.push_back(&meter->transform().GetChild(k)->gameObject());
  for (platform::GameObject* part : parts) {
    const platform::Rect rect = platform::RectLayout::Locate(*part).screenRect();
    for (const auto& [name, slot] : slots)
      EXPECT_TRUE(Apart(rect, slot, kGap)) << part->name() << " " << Describe(rect) << " and " << name << " "
                                           << Describe(slot);
  }
  PlayerInput::Key(KeyCode::Space, false);
  run.game.Step();
}

// The last number is the text size in per cent. The narrowest screen is tried with both the
// smallest and the largest text in the list.
INSTANTIATE_TEST_SUITE_P(Screens, EasyBarLayout,
                         ::testing::Values(ScreenShape{"FourByThree", 1024, 768, 100},
                                           ScreenShape{"FourByThree150", 1024, 768, 150},
                                           ScreenShape{"SixteenByNine125", 1280, 720, 125},
                                           ScreenShape{"TwentyOneByNine150", 2560, 1080, 150}),
                         e2e::NameOf);

}  // namespace
