// The home controller placing and posing the puppy as its rooms open, on the
// puppy's test world with the real home in place of the puppy's fake one.

#include "home/ActivityProgressController.h"
#include "home/GameController.h"
#include "home/HappinessBarController.h"
#include "home/HomeForPuppy.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Image.h"
#include "startup/CloudUserDatabase.h"
#include "tutorial/TutorialController.h"
#include "puppy/PuppyFixture.h"

#include <map>
#include <string>

namespace {

// BuildHome makes one button for each entry here and later looks the bars up by these same
// spellings; an id missing from the map would make those lookups throw.
const std::map<std::string, ObjectTypeID> kKinds{{"Food", ObjectTypeID::Eat},
                                                 {"Sleep", ObjectTypeID::Sleep},
                                                 {"Bath", ObjectTypeID::Bath},
                                                 {"Toilet", ObjectTypeID::Toilet},
                                                 {"Play", ObjectTypeID::Play}};

// BuildHome wires real controllers to objects the puppy fixture already owns and hands back
// functions for opening and filling activities. The tests switch rooms through the controller and
// read the puppy straight away, with no frame in between, so they see what the switch itself did.
class HomeDrivesPuppy : public PuppyFixture {
 protected:
  // BuildHome is static because it is handed to the base before this class's own members exist.
  // The controller is fetched in the body, after the base constructor has finished.
  HomeDrivesPuppy() : PuppyFixture(BuildHome) { game = GameController::instance.get(); }

  // One frame passes before each test, so that the enabled components have started before a room
  // is switched.
  void SetUp() override { Step(); }

  GameController* game = nullptr;

 private:
  // The home controller with its happiness bar and five bars held still, so that a test sets their fill.
  static HomeHooks BuildHome(PuppyFixture& fixture, platform::GameObject& root) {
    platform::Scene& scene = root.scene();
    auto& happiness = scene.CreateGameObject("Happiness", &root.transform()).AddComponent<HappinessBarController>();
    // Pointers to components that the scene owns. The map is copied into the setFill function
    // below, which is still called after this function has returned.
    std::map<std::string, ActivityProgressController*> own;
    for (const auto& [id, kind] : kKinds) {
      platform::GameObject& button = scene.CreateGameObject(id + "Button", &root.transform());
      auto& image = button.AddComponent<platform::Image>();
      image.SetType(platform::Image::Type::Filled);
      // Half full leaves room in each activity, so a test that wants a full one has to say so.
      image.SetFillAmount(0.5f);
      auto& activity = button.AddComponent<ActivityProgressController>();
      activity.progressBar = image;
      activity.activityID = kind;
      activity.id = id;
      activity.SetEnabled(false);
      own[id] = &activity;
      fixture.bars[id] = &activity;
    }
    // The happiness bar holds controllers and images separately. Both are taken from the same
    // button, so a fill set on the image is also what the controller's progressBar shows.
    happiness.eatActivityController = own.at("Food");
    happiness.sleepActivityController = own.at("Sleep");
    happiness.bathActivityController = own.at("Bath");
    happiness.toiletActivityController = own.at("Toilet");
    happiness.playActivityController = own.at("Play");
    happiness.eatProgressBar = own.at("Food")->progressBar;
    happiness.sleepProgressBar = own.at("Sleep")->progressBar;
    happiness.bathProgressBar = own.at("Bath")->progressBar;
    happiness.toiletProgressBar = own.at("Toilet")->progressBar;
    happiness.playProgressBar = own.at("Play")->progressBar;
    happiness.SetEnabled(false);

    auto& home = root.AddComponent<GameController>();
    home.happinessBarController = happiness;
    auto& tutorial = root.AddComponent<TutorialController>();
    // Off and still, as for a returning player.
    tutorial.SetEnabled(false);
    tutorial.isOnTutorial = false;
    root.AddComponent<CloudUserDatabase>().SetEnabled(false);
    home.tutorial = tutorial;
    // These objects come from the puppy fixture, so the home acts on the same ones that the
    // puppy's tests look at.
    home.interaction = *fixture.interaction;
    home.sleepZzzObject = *fixture.zzz;
    home.newspaper = *fixture.newspaper;
    auto& link = root.AddComponent<HomeForPuppy>();
    link.game = home;
    link.happiness = happiness;
    GameController* opened = &home;
    HappinessBarController* bars = &happiness;
    // Opening through this hook only sets the two fields and does not go through
    // SwitchToDifferentEnvironment, so it does not place the puppy. They are set together to stay
    // in agreement; an id without a bar leaves the current controller null.
    return {.open = [opened, bars](const std::string& id) {
              opened->currentlyActiveActivity = id;
              opened->currentActivityProgressController = bars->GetActivityController(id);
            },
            .setFill = [own](const std::string& id, float fill) { own.at(id)->progressBar->SetFillAmount(fill); }};
  }
};

// Two distinct spots tell the outcomes apart. With Sleep full the puppy stands at BedSpot, the end
// of the walk, at once; with room left it is put at WalkFrom and starts walking. No frame is
// stepped, so in the second case it is still exactly at the start.
TEST_F(HomeDrivesPuppy, AFullActivityPlacesThePuppyWithoutWalkingAndShowsTheFilledAlert) {
  platform::GameObject& walkFrom = MakeEmpty("WalkFrom", {5.0f, 0.0f, 5.0f});
  platform::GameObject& bedSpot = MakeEmpty("BedSpot", {2.0f, 0.0f, 3.0f});
  game->livingRoomWalkPos = walkFrom;
  game->livingRoomWalkPosTarget = bedSpot;
  SetFill("Sleep", 1.0f);
  game->SwitchToDifferentEnvironment("Sleep");
  EXPECT_FALSE(puppy->isWalking);
  EXPECT_EQ(PuppyAt(), glm::vec3(2.0f, 0.0f, 3.0f));
  EXPECT_EQ(Alerts("Activity Progress is filled 100%"), 1);

  SetFill("Sleep", 0.2f);
  // Going through Bath makes the next switch to Sleep a real change of room and not a repeat of
  // the open one.
  game->SwitchToDifferentEnvironment("Bath");
  game->SwitchToDifferentEnvironment("Sleep");
  EXPECT_TRUE(puppy->isWalking) << "an activity with room left is walked to";
  EXPECT_EQ(PuppyAt(), glm::vec3(5.0f, 0.0f, 5.0f));
}

struct ScaleCase {
  std::string activity;
  float scale;
};

class PuppyScale : public HomeDrivesPuppy, public ::testing::WithParamInterface<ScaleCase> {};

// The comparison is exact and no frame runs after the switch, so the scale has to be set outright,
// not eased towards. An unknown room such as "Nowhere" gets 1.17, the same as Bath and Toilet.
TEST_P(PuppyScale, EveryRoomSwitchEndsWithTheActivitysScale) {
  const ScaleCase c = GetParam();
  game->SwitchToDifferentEnvironment(c.activity);
  EXPECT_EQ(puppy->transform().localScale(), glm::vec3(c.scale));
}

INSTANTIATE_TEST_SUITE_P(HomeDrivesPuppy, PuppyScale,
                         ::testing::Values(ScaleCase{"Play", 1.2f}, ScaleCase{"Sleep", 1.13f}, ScaleCase{"Food", 1.15f},
                                           ScaleCase{"Bath", 1.17f}, ScaleCase{"Toilet", 1.17f},
                                           ScaleCase{"Nowhere", 1.17f}),
                         [](const auto& info) { return info.param.activity; });

// "None" is a request to close the open activity, not an id that is kept: the controller stores an
// empty string afterwards. Code that checks for no activity after such a switch therefore has to
// expect the empty form.
TEST_F(HomeDrivesPuppy, LeavingAllActivitiesPutsThePuppyInItsIdleAtTheCentre) {
  game->SwitchToDifferentEnvironment("None");
  EXPECT_TRUE(puppy->isIdle);
  EXPECT_EQ(PuppyAt(), puppy->defaultCenterPos);
  EXPECT_EQ(game->currentlyActiveActivity, "");
}

}  // namespace
