/*
 * Drives the home scene through the game harness and checks its wiring, its rooms, what the camera
 * sees and how the interface is laid out. The fixture enters the home and waits for the loading
 * screen to go before each of its tests. Tests that need a fresh start for every row build their
 * own harness instead. Most checks go through GameController: a test asks it for a room or
 * activity, steps some frames, then measures objects, screen points or rectangles. Screen size is
 * shared state outside the harness, so the fixture puts it back after each test.
 */
#include "GameHarness.h"

#include "data/PrefStrings.h"
#include "home/ActivityController.h"
#include "home/GameController.h"
#include "home/HappinessBarController.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"
#include "progression/LevelData.h"
#include "startup/LoadingScreen.h"
#include "tutorial/TutorialController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace {

// Into the home, and on until the loading screen has gone, as the player sees it.
bool EnterHome(GameHarness& game) {
  // A home that cannot be entered ends here, so the wait below is not spent on a screen that will
  // not come.
  if (!game.EnterHomeAsReturningPlayer()) return false;
  // A loading screen that does not exist yet counts as not gone, so the wait goes on until one has
  // been seen to exist with its object switched off.
  return game.RunUntil([] {
    const LoadingScreen* screen = LoadingScreen::instance.get();
    return screen != nullptr && screen->loadingScreen && !screen->loadingScreen->activeSelf();
  });
}

// The home as a returning player reaches it, with its controller at hand.
class MainSceneTest : public ::testing::Test {
 protected:
  // A fatal failure in here makes the test framework skip the test body, so the tests can use
  // controller without checking it again.
  void SetUp() override {
    ASSERT_TRUE(EnterHome(game));
    controller = GameController::instance.get();
    ASSERT_NE(controller, nullptr);
  }

  // The size is set by a static call, not on the harness, so it would carry over into the next
  // test. This runs even after a failed assertion in the body.
  void TearDown() override { platform::Canvas::SetScreenSize(1920, 1080); }

  // Each test gets its own game, which outlives TearDown because members are destroyed after it.
  GameHarness game;
  // Not owned: it points at the instance that the running game set up, and is valid only as long
  // as that game runs.
  GameController* controller = nullptr;
};

// A missing object reads as not shown, so EXPECT_FALSE(Shown(...)) alone would also pass for an
// unwired reference. The wiring test covers that case. Only the object's own flag is read, not
// those of its parents.
bool Shown(const platform::Ref<platform::GameObject>& object) { return object && object->activeSelf(); }

// Looks at presence first, then at whether the references point at the right, distinct things.
TEST_F(MainSceneTest, EveryControllerReferenceIsWired) {
  const GameController& c = *controller;
  // Each presence is taken as a bool beside its name, so a single run lists every missing
  // reference by name instead of stopping at the first.
  const std::vector<std::pair<const char*, bool>> references = {
      {"playground", bool(c.playground)},
      {"bedroom", bool(c.bedroom)},
      {"bathroom", bool(c.bathroom)},
      {"foodCollectionParent", bool(c.foodCollectionParent)},
      {"bedModelCollectionParent", bool(c.bedModelCollectionParent)},
      {"bathModelCollectionParent", bool(c.bathModelCollectionParent)},
      {"table", bool(c.table)},
      {"bigBall", bool(c.bigBall)},
      {"toilet", bool(c.toilet)},
      {"newspaper", bool(c.newspaper)},
      {"sleepZzzObject", bool(c.sleepZzzObject)},
      {"panel_PlayItems", bool(c.panel_PlayItems)},
      {"panel_Bed", bool(c.panel_Bed)},
      {"panel_Bathtubs", bool(c.panel_Bathtubs)},
      {"panel_FoodNextPrevious", bool(c.panel_FoodNextPrevious)},
      {"currencyPanel", bool(c.currencyPanel)},
      {"panel_FoodInventory", bool(c.panel_FoodInventory)},
      {"coinsText", bool(c.coinsText)},
      {"bucksText", bool(c.bucksText)},
      {"levelData", bool(c.levelData)},
      {"tutorial", bool(c.tutorial)},
      {"livingRoomWalkPos", bool(c.livingRoomWalkPos)},
      {"livingRoomWalkPosTarget", bool(c.livingRoomWalkPosTarget)},
      {"bathroomWalkPos", bool(c.bathroomWalkPos)},
      {"bathroomToiletWalkPosTarget", bool(c.bathroomToiletWalkPosTarget)},
      {"bathroomBathtubWalkPosTarget", bool(c.bathroomBathtubWalkPosTarget)},
      {"happinessBarController", bool(c.happinessBarController)},
      {"errorText", bool(c.errorText)},
  };
  for (const auto& [name, present] : references) EXPECT_TRUE(present) << name;

  // The presence checks above would pass if two room fields held the same object, so the three
  // rooms are compared pair by pair.
  EXPECT_NE(c.playground, c.bedroom);
  EXPECT_NE(c.bathroom, c.bedroom);
  EXPECT_NE(c.playground, c.bathroom);
  // The bar wired in the scene must be the very object that other code reaches through the static
  // instance.
  EXPECT_EQ(c.happinessBarController.get(), HappinessBarController::instance.get());
  EXPECT_FALSE(c.tutorial->isOnTutorial);
  // The flag is compared with whether the address string is filled in, not with a fixed value, so
  // the check holds for either setting.
  EXPECT_EQ(c.getDataFromOnline, !PrefStrings::KestrelDBURL.empty());
  // Fatal, because the next two lines reach through levelData.
  ASSERT_TRUE(c.levelData);
  EXPECT_TRUE(c.levelData->progressBar);
  EXPECT_TRUE(c.levelData->levelText);
}

// Checks the objects under the props: serving spots on the table, models in the collections, and
// each prop under the room it belongs to.
TEST_F(MainSceneTest, PropsHoldWhatTheHomeServesOnAndSwitches) {
  const GameController& c = *controller;
  ASSERT_TRUE(c.table);
  for (const char* spot : {"Spot1", "Spot2", "Spot3", "Spot4"})
    EXPECT_NE(c.table->transform().Find(spot), nullptr) << spot;
  // An empty collection would pass the wiring test, so at least one model is required in each.
  EXPECT_GT(c.bedModelCollectionParent->transform().childCount(), 0);
  EXPECT_GT(c.bathModelCollectionParent->transform().childCount(), 0);
  // Rooms are shown by switching their objects on and off, so a prop has to hang under its room's
  // object to belong to it.
  EXPECT_TRUE(c.toilet->transform().IsChildOf(c.bathroom->transform()));
  EXPECT_TRUE(c.bedModelCollectionParent->transform().IsChildOf(c.bedroom->transform()));
  EXPECT_TRUE(c.bathModelCollectionParent->transform().IsChildOf(c.bathroom->transform()));

  // Two is the least that gives a random choice. Each position is then checked for presence before
  // its transform is read, and must lie under the playground.
  ASSERT_GE(c.randomPlayStartpositions.size(), 2u);
  for (const auto& spot : c.randomPlayStartpositions) {
    ASSERT_TRUE(spot);
    EXPECT_TRUE(spot->transform().IsChildOf(c.playground->transform())) << spot->name();
  }
}

// The living room is the object called bedroom, the same mapping RoomObject uses below.
TEST_F(MainSceneTest, OpensOnTheLivingRoomWithTheTableAndFoodPanelAway) {
  const GameController& c = *controller;
  EXPECT_TRUE(Shown(c.bedroom));
  EXPECT_FALSE(Shown(c.bathroom));
  EXPECT_FALSE(Shown(c.playground));
  EXPECT_FALSE(Shown(c.table));
  EXPECT_FALSE(Shown(c.bigBall));
  EXPECT_FALSE(Shown(c.sleepZzzObject));
  EXPECT_FALSE(Shown(c.currencyPanel));
  // The food panel is put away by position, not by its active flag, so both the controller's own
  // answer and the panel's actual height are checked.
  EXPECT_TRUE(c.FoodPanelHidden());
  EXPECT_FLOAT_EQ(c.panel_FoodInventory->anchoredPosition().y, GameController::kFoodPanelHiddenY);
}

// A button's object name and the kind of activity its controller must carry.
struct ActivityCase {
  const char* button;
  ObjectTypeID kind;
};

constexpr ActivityCase kActivities[] = {{"Food", ObjectTypeID::Eat},
                                        {"Sleep", ObjectTypeID::Sleep},
                                        {"Bath", ObjectTypeID::Bath},
                                        {"Toilet", ObjectTypeID::Toilet},
                                        {"Play", ObjectTypeID::Play}};

// For each button, follows the links from the button to its controller, its ring and the two
// lookups by id, then checks that the buttons share one parent.
TEST_F(MainSceneTest, EachActivityButtonCarriesItsOwnControllerAndRing) {
  const HappinessBarController& happiness = *controller->happinessBarController;
  platform::GameObject* parent = nullptr;
  for (const ActivityCase& row : kActivities) {
    SCOPED_TRACE(row.button);
    platform::GameObject* button = platform::GameObject::Find(row.button);
    ASSERT_NE(button, nullptr);
    EXPECT_NE(button->GetComponent<platform::Button>(), nullptr);
    auto* activity = button->GetComponent<ActivityProgressController>();
    ASSERT_NE(activity, nullptr);
    EXPECT_EQ(activity->activityID, row.kind);
    // The id is the key for both lookups further down, so it has to agree with the one derived
    // from the kind.
    EXPECT_EQ(activity->id, ActivityProgressController::IdFor(row.kind));
    ASSERT_TRUE(activity->progressBar);
    // Progress is drawn as a ring, which needs an image filled by a share of the full circle.
    EXPECT_EQ(activity->progressBar->type(), platform::Image::Type::Filled);
    EXPECT_EQ(activity->progressBar->fillMethod(), platform::Image::FillMethod::Radial360);
    EXPECT_TRUE(activity->progressBar->transform().IsChildOf(button->transform()));
    // The happiness bar must read the same controller the button drives.
    EXPECT_EQ(happiness.GetActivityController(activity->id), activity);
    // The static list is a second route from the same id. If the two routes gave different
    // controllers, progress made on one would not show on the other.
    EXPECT_EQ(ActivityController::progressControllers[activity->id].get(), activity);
    platform::GameObject& above = button->transform().parent()->gameObject();
    // The first row sets the parent and is then compared with itself; the later rows are compared
    // with the first one's.
    if (parent == nullptr) parent = &above;
    EXPECT_EQ(&above, parent);
  }
  ASSERT_NE(parent, nullptr);
  // The shared parent is where the ActivityController sits, above the separate controllers of the
  // buttons.
  EXPECT_NE(parent->GetComponent<ActivityController>(), nullptr);
}

// The button to click, the activity name the controller must then report, and the one room that
// must be showing.
struct RoomCase {
  const char* button;
  const char* activity;
  Room room;
};

constexpr RoomCase kButtonRooms[] = {{"Food", "Food", Room::Livingroom},
                                     {"Sleep", "Sleep", Room::Livingroom},
                                     {"Bath", "Bath", Room::Bathroom},
                                     {"Toilet", "Toilet", Room::Bathroom},
                                     {"Play", "Play", Room::Playground}};

// Returns a reference to the controller's own field, so it must not be kept longer than the
// controller. The living room falls under the default and gives bedroom.
const platform::Ref<platform::GameObject>& RoomObject(const GameController& c, Room room) {
  switch (room) {
    case Room::Bathroom:
      return c.bathroom;
    case Room::Playground:
      return c.playground;
    default:
      return c.bedroom;
  }
}

// Builds a new game for each row, so that every click starts from the freshly opened home and not
// from the room the previous click led to.
TEST(MainSceneButtons, ClickingAnActivityButtonOpensItsActivityAndRoom) {
  for (const RoomCase& row : kButtonRooms) {
    SCOPED_TRACE(row.button);
    GameHarness game;
    ASSERT_TRUE(EnterHome(game));
    ASSERT_TRUE(game.Click(row.button));
    // Fetched after entering the home, since each new game has its own controller.
    const GameController& c = *GameController::instance;
    EXPECT_EQ(c.currentlyActiveActivity, row.activity);
    // Checks all three rooms, so a room left on by mistake fails too. For "Bath", the bathroom
    // must be shown and the other two hidden.
    for (Room room : {Room::Livingroom, Room::Bathroom, Room::Playground})
      EXPECT_EQ(Shown(RoomObject(c, room)), room == row.room);
  }
}

// The close button can be clicked only once the panel is open, so the two halves run in this order
// in one game.
TEST_F(MainSceneTest, CurrencyButtonOpensThePanelAndItsCloseButtonHidesIt) {
  ASSERT_TRUE(game.Click("CurrencyButton"));
  EXPECT_TRUE(Shown(controller->currencyPanel));
  ASSERT_TRUE(game.Click("CloseCurrencyPanel"));
  EXPECT_FALSE(Shown(controller->currencyPanel));
}

struct ArCase {
  const char* answer;
  bool shown;
};

// The answer belongs to start-up, so it is handed over when the harness is constructed, with a new
// harness for each answer.
TEST(MainSceneArButton, FollowsTheStartUpArCheck) {
  for (const ArCase& row : {ArCase{"ready", true}, ArCase{"unsupported", false}}) {
    SCOPED_TRACE(row.answer);
    GameHarness game([&row](Settings& settings) { settings.arAnswer = row.answer; });
    ASSERT_TRUE(EnterHome(game));
    platform::GameObject* hud = platform::GameObject::Find("Hud");
    ASSERT_NE(hud, nullptr);
    // With "unsupported" the button must still exist but be switched off, so it is looked up
    // through its parent and its presence is checked apart from its flag.
    platform::Transform* button = hud->transform().Find("ARButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->gameObject().activeSelf(), row.shown);
    // A hidden button is not clicked; only the "ready" row goes on to the AR scene.
    if (!row.shown) continue;
    ASSERT_TRUE(game.Click("ARButton"));
    EXPECT_TRUE(game.RunUntilScene(PrefStrings::ARScene, 10));
  }
}

// The room's middle, a little above its floor, in screen pixels.
glm::vec3 ScreenPointOf(const platform::GameObject& room) {
  // Needs a main camera, so callers assert that there is one first. The point is raised by 1 from
  // the room's origin.
  return platform::Camera::main()->WorldToScreenPoint(room.transform().position() + glm::vec3(0, 1, 0));
}

// Depth comes first because a point behind the camera can still project to a place within the
// screen. On a 1920 by 1080 screen (960, 540, 5) is on screen and (960, 540, -5) is not. The
// borders count as inside.
bool OnScreen(glm::vec3 point, glm::vec2 screen) {
  return point.z > 0 && point.x >= 0 && point.x <= screen.x && point.y >= 0 && point.y <= screen.y;
}

struct ScreenCase {
  int width;
  int height;
};

// From 4:3 (1440 / 1080 = 1.33) through 16:9 to 21:9 (2520 / 1080 = 2.33), all at the same height.
constexpr ScreenCase kScreens[] = {{1440, 1080}, {1920, 1080}, {2520, 1080}};

TEST_F(MainSceneTest, CameraFramesWhicheverRoomIsShownOnEveryScreenShape) {
  for (const ScreenCase& screenCase : kScreens) {
    platform::Canvas::SetScreenSize(screenCase.width, screenCase.height);
    const glm::vec2 screen(screenCase.width, screenCase.height);
    // The living room comes last because the home opens on it: this way every call is a real
    // change of room, the first one and those after a new screen size included.
    for (Room room : {Room::Bathroom, Room::Playground, Room::Livingroom}) {
      SCOPED_TRACE(std::to_string(screenCase.width) + "x" + std::to_string(screenCase.height) + " room " +
                   std::to_string(static_cast<int>(room)));
      controller->OpenEnvironment(room);
      // Gives the camera time to settle, since this test measures where it comes to rest.
      game.Step(180);
      ASSERT_NE(platform::Camera::main(), nullptr);
      const platform::GameObject& shown = *RoomObject(*controller, room);
      const glm::vec3 centre = ScreenPointOf(shown);
      // Behind the camera the x and y compared below would mean nothing, so the test stops here in
      // that case.
      ASSERT_GT(centre.z, 0);
      // The tolerance grows with the screen: at 1920 by 1080 the room's middle may lie up to 192
      // pixels from 960 across and 270 from 540 up.
      EXPECT_NEAR(centre.x, screen.x / 2, screen.x * 0.1f);
      EXPECT_NEAR(centre.y, screen.y / 2, screen.y * 0.25f);
      // Both back corners of the floor stay in view, so a narrow screen does not cut the room's sides off.
      for (float side : {-1.0f, 1.0f}) {
        // The back of a room is towards positive z, so both corners are at z + 2.9, with 3.9 to
        // either side.
        const glm::vec3 corner = shown.transform().position() + glm::vec3(side * 3.9f, 0, 2.9f);
        EXPECT_TRUE(OnScreen(platform::Camera::main()->WorldToScreenPoint(corner), screen)) << "side " << side;
      }
      // Only positions are used here, so the other rooms are tested whether or not they are
      // switched on.
      for (Room other : {Room::Livingroom, Room::Bathroom, Room::Playground}) {
        if (other == room) continue;
        EXPECT_FALSE(OnScreen(ScreenPointOf(*RoomObject(*controller, other)), screen));
      }
    }
  }
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: with x from 0
// to 100 and from 100 to 200, 100 < 100 is false.
bool Overlap(const platform::Rect& a, const platform::Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// The top bar and the buttons along the edges must neither leave the screen nor cover each other.
TEST_F(MainSceneTest, InterfaceStaysOnScreenWithoutOverlapsFromFourThreeToTwentyOneNine) {
  const std::vector<std::string> widgets = {"LevelBadge", "HappinessBar", "Coins", "Gems", "CurrencyButton",
                                            "ActivityButtons", "ARButton"};
  for (const ScreenCase& screenCase : kScreens) {
    SCOPED_TRACE(std::to_string(screenCase.width) + "x" + std::to_string(screenCase.height));
    // No frame is stepped after this, so the rectangles read below must already follow the new
    // size.
    platform::Canvas::SetScreenSize(screenCase.width, screenCase.height);
    std::vector<platform::Rect> rects;
    for (const std::string& name : widgets) {
      platform::GameObject* object = platform::GameObject::Find(name);
      ASSERT_NE(object, nullptr) << name;
      const platform::Rect rect = platform::RectLayout::Locate(*object).screenRect();
      EXPECT_GE(rect.min.x, 0) << name;
      EXPECT_GE(rect.min.y, 0) << name;
      EXPECT_LE(rect.max.x, static_cast<float>(screenCase.width)) << name;
      EXPECT_LE(rect.max.y, static_cast<float>(screenCase.height)) << name;
      // Reached only when the widget was found, so rects and widgets keep the same indices for the
      // messages below.
      rects.push_back(rect);
    }
    // Takes each pair once: seven widgets give 21 comparisons per screen.
    for (std::size_t a = 0; a < rects.size(); ++a)
      for (std::size_t b = a + 1; b < rects.size(); ++b)
        EXPECT_FALSE(Overlap(rects[a], rects[b])) << widgets[a] << " covers " << widgets[b];
  }
}

// The box a room's floor and walls close on every side but the top and the front.
struct Shell {
  // World coordinates. Both corners start at zero, so a shell that was never filled in has no
  // height, which callers can test for.
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
};

// Takes width and depth from the floor's scale and height from the back wall's, with the floor
// level at 0. A floor at x = 10, z = 0 scaled to 8 by 6 with a wall 3 high gives x from 6 to 14, y
// from 0 to 3 and z from -3 to 3.
Shell ShellOf(const platform::GameObject& room) {
  const platform::Transform* floor = room.transform().Find("Floor");
  const platform::Transform* back = room.transform().Find("BackWall");
  // Without either part the empty shell is returned, and its zero height fails the caller's
  // assertion.
  if (floor == nullptr || back == nullptr) return {};
  const glm::vec3 at = floor->position();
  const glm::vec3 half = floor->lossyScale() * 0.5f;
  return {{at.x - half.x, 0.0f, at.z - half.z}, {at.x + half.x, back->lossyScale().y, at.z + half.z}};
}

// Whether the ray ends on the floor or a wall, rather than leaving through the open top or front into nothing.
bool EndsInTheRoom(const platform::Ray& ray, const Shell& shell) {
  // Cuts the ray with the box one axis at a time, keeping the latest entry and the earliest exit.
  // Entry starts at 0, so nothing behind the camera counts. In a box with x from -4 to 4, y from 0
  // to 3 and z from -3 to 3, a ray from (0, 2, -8) along +z enters at 5 and leaves at 11 through
  // the back wall, which is true. From (0, 2, -4) along (0, 0.5, 1) it enters at 1 and leaves at 2
  // through the top, which is false.
  float enter = 0.0f;
  float leave = std::numeric_limits<float>::max();
  int leaveAxis = -1;
  bool leavesHigh = false;
  for (int axis = 0; axis < 3; ++axis) {
    const float d = ray.direction[axis];
    // A ray parallel to this pair of sides would divide by nearly zero. It is either between them
    // all the way, and the axis sets no limit, or never, and the ray misses.
    if (std::abs(d) < 1e-6f) {
      if (ray.origin[axis] < shell.min[axis] || ray.origin[axis] > shell.max[axis]) return false;
      continue;
    }
    float near = (shell.min[axis] - ray.origin[axis]) / d;
    float far = (shell.max[axis] - ray.origin[axis]) / d;
    // Going in the negative direction the ray meets the max side first, so the two distances come
    // out reversed.
    if (near > far) std::swap(near, far);
    enter = std::max(enter, near);
    // Remembers which side gives the earliest exit, as the verdict depends on where the ray
    // leaves. On a tie the earlier axis stands.
    if (far < leave) {
      leave = far;
      leaveAxis = axis;
      leavesHigh = d > 0.0f;
    }
  }
  // The ray passes beside the box, or the box lies wholly behind the origin and leave is negative.
  if (enter > leave) return false;
  // The open sides are the high end of y and the low end of z. Coming in through them is fine,
  // since only the exit is judged.
  const bool throughTop = leaveAxis == 1 && leavesHigh;
  const bool throughFront = leaveAxis == 2 && !leavesHigh;
  return !throughTop && !throughFront;
}

// Adds an upright screen, a square one and one three times as wide as high to the shapes above.
constexpr ScreenCase kEveryShape[] = {{720, 1280}, {1000, 1000}, {1440, 1080}, {1920, 1080}, {2520, 1080}, {3240, 1080}};

// Rooms stand far apart with nothing between them: seeing past a room's floor and walls, even for a frame
// on the way to another room, shows the player the empty world.
TEST_F(MainSceneTest, TheCameraSeesNothingButTheShownRoomOnEveryScreenShapeAndFromItsFirstFrame) {
  // An empty activity means the room is opened by itself. Otherwise room must be the one that the
  // activity leads to, because the shell is taken from it.
  const struct {
    Room room;
    std::string activity;
  } visits[] = {{Room::Livingroom, ""}, {Room::Bathroom, ""}, {Room::Livingroom, PrefStrings::SleepID},
                {Room::Bathroom, PrefStrings::BathID}, {Room::Bathroom, PrefStrings::ToiletID},
                {Room::Livingroom, PrefStrings::EatID}};
  for (const ScreenCase& screenCase : kEveryShape) {
    platform::Canvas::SetScreenSize(screenCase.width, screenCase.height);
    const glm::vec2 screen(screenCase.width, screenCase.height);
    for (const auto& visit : visits) {
      SCOPED_TRACE(std::to_string(screenCase.width) + "x" + std::to_string(screenCase.height) + " room " +
                   std::to_string(static_cast<int>(visit.room)) + " activity \"" + visit.activity + "\"");
      if (!visit.activity.empty()) {
        controller->SwitchToDifferentEnvironment(visit.activity);
      } else {
        // The room is asked for last, so it is the visit's room that is open, with no activity
        // named.
        controller->SwitchToDifferentEnvironment("");
        controller->OpenEnvironment(visit.room);
      }
      const Shell shell = ShellOf(*RoomObject(*controller, visit.room));
      ASSERT_GT(shell.max.y, 0.0f) << "the room has its floor and back wall";
      // The first frame in the new room and a later one, once the camera has come close to the puppy.
      for (int frames : {1, 120}) {
        // The steps add up: the second look comes 121 frames after the switch.
        game.Step(frames);
        const platform::Camera* camera = platform::Camera::main();
        ASSERT_NE(camera, nullptr);
        // Nine points along each of the four screen edges, 36 rays in all with the corners taken
        // twice. On a screen 1920 wide, k = 2 gives a share of 0.25 and so pixel 480.
        for (int k = 0; k <= 8; ++k) {
          const float share = static_cast<float>(k) / 8.0f;
          for (const glm::vec2 edge : {glm::vec2(share, 0), glm::vec2(share, 1), glm::vec2(0, share), glm::vec2(1, share)})
            EXPECT_TRUE(EndsInTheRoom(camera->ScreenPointToRay(edge * screen, screen), shell))
                << "screen point " << edge.x << ", " << edge.y << " after " << frames << " frames";
        }
      }
    }
  }
}

// The open activity's button grows, but about its own middle and into the gaps: no button covers another,
// and the buttons keep their places down the column.
TEST_F(MainSceneTest, TheOpenActivityButtonGrowsWithoutCoveringItsNeighbours) {
  // Listed from the top of the column to the bottom; the gap check at the end relies on this
  // order.
  const std::vector<std::string> activities = {PrefStrings::EatID, PrefStrings::SleepID, PrefStrings::BathID,
                                               PrefStrings::ToiletID, PrefStrings::PlayID};
  // By their place in the column: the toilet in the bathroom has the same name as its button.
  const platform::Transform& column = platform::GameObject::Find("ActivityButtons")->transform();
  const auto rectOf = [&column](const std::string& name) {
    return platform::RectLayout::Locate(column.Find(name)->gameObject()).screenRect();
  };
  const auto centreOf = [&rectOf](const std::string& name) {
    const platform::Rect rect = rectOf(name);
    return (rect.min + rect.max) * 0.5f;
  };
  std::vector<glm::vec2> resting;
  // Measured before any activity is opened, so these are the places the buttons must keep.
  for (const std::string& id : activities) resting.push_back(centreOf(id));
  for (const std::string& open : activities) {
    SCOPED_TRACE("open " + open);
    controller->SwitchToDifferentEnvironment(open);
    // Lets the growth of the new button and the shrinking of the previous one run before
    // measuring.
    game.Step(60);
    std::vector<platform::Rect> rects;
    for (std::size_t k = 0; k < activities.size(); ++k) {
      rects.push_back(rectOf(activities[k]));
      // Growing about the middle leaves the centre where it was: from 100 to 200 and from 90 to
      // 210 both have it at 150. Half a pixel is allowed for rounding.
      EXPECT_NEAR(glm::distance(centreOf(activities[k]), resting[k]), 0.0f, 0.5f) << activities[k] << " moved";
    }
    // Always finds an index, since open is taken from the same list.
    const std::size_t grown = static_cast<std::size_t>(
        std::find(activities.begin(), activities.end(), open) - activities.begin());
    // Compares heights with the next button down; the last one wraps round to the first, (4 + 1) %
    // 5 = 0.
    EXPECT_GT(rects[grown].max.y - rects[grown].min.y, rects[(grown + 1) % rects.size()].max.y -
                                                           rects[(grown + 1) % rects.size()].min.y)
        << "the open one is the bigger";
    // Screen y runs upwards, so a button's lower edge must be above the upper edge of the next.
    // Being strict, this also refuses buttons that just touch.
    for (std::size_t a = 0; a + 1 < rects.size(); ++a)
      EXPECT_GT(rects[a].min.y, rects[a + 1].max.y) << activities[a] << " touches " << activities[a + 1];
  }
}

}  // namespace
