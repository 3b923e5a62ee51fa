/*
 * Plays the home scene through buying, serving, eating and taking back food, and checks what the
 * player sees and owns at each stage. The tests seed the record before EnterHome(), then open the
 * store or the food panel, and only then serve and tap. The counts follow single units: serving
 * moves one from its stack to the table, a finished meal uses it up, and leaving the activity
 * brings it back. A meal takes several seconds of game time, so many checks sit just before and
 * just after its end.
 */
#include "HomeStoreFixture.h"

#include "app/PlayerInput.h"
#include "data/PrefStrings.h"
#include "data/UserInfo.h"
#include "home/FoodEatController.h"
#include "home/HappinessBarController.h"
#include "platform/anim/Animator.h"
#include "puppy/Interaction.h"
#include "puppy/PlayerController.h"
#include "shell/NotificationAlertController.h"
#include "sound/AudioController.h"

#include <string>

namespace {

// Both helpers read the live game, so a test takes a value before and after a step and compares.
// Taps() goes through the home and is for use after EnterHome().
class FoodTable : public HomeStore {
 protected:
  int Experience() const { return UserInfo::Instance().experience; }
  Interaction& Taps() const { return *Home().interaction; }
};

TEST_F(FoodTable, NineFoodsThenATenthMakeASecondPageWithItsArrows) {
  record["coins"] = 5000;
  record["bucks"] = 100;
  EnterHome();
  ASSERT_TRUE(OpenStore(PrefStrings::EatID));
  // A copy by value, so the names stay usable while the purchases below change the home behind
  // them.
  const std::vector<PetUIController::ShownItem> foods = Store()->ShownItems();
  ASSERT_EQ(foods.size(), 10u);
  // Nine different foods fit one layout; the tenth makes a second layout holding a single child. A
  // refused purchase ends the test here, since the page counts below would mean nothing.
  for (std::size_t k = 0; k < 9; ++k) ASSERT_TRUE(Buy(foods[k].name)) << foods[k].name;
  const FoodInventory& panel = Home().foodInventory;
  EXPECT_EQ(panel.foodItemLayouts.size(), 1u);
  EXPECT_FALSE(panel.nextFoodItemLayoutButtonGo->activeSelf());
  ASSERT_TRUE(Buy(foods[9].name));
  ASSERT_EQ(panel.foodItemLayouts.size(), 2u);
  EXPECT_TRUE(panel.nextFoodItemLayoutButtonGo->activeSelf());
  EXPECT_TRUE(panel.previousFoodItemLayoutButtonGo->activeSelf());
  EXPECT_TRUE(panel.foodItemLayouts[0]->activeSelf());
  EXPECT_FALSE(panel.foodItemLayouts[1]->activeSelf()) << "the new page waits for the arrow";
  EXPECT_EQ(panel.foodItemLayouts[1]->transform().childCount(), 1);

  ASSERT_TRUE(CloseStore());
  ASSERT_TRUE(OpenFood());
  ASSERT_TRUE(game.Click("NextFood"));
  EXPECT_TRUE(panel.foodItemLayouts[1]->activeSelf());
  EXPECT_FALSE(panel.foodItemLayouts[0]->activeSelf());
  ASSERT_TRUE(game.Click("NextFood"));
  EXPECT_TRUE(panel.foodItemLayouts[0]->activeSelf()) << "after the last page comes the first";
}

TEST_F(FoodTable, TheTableIsFullRightAfterItsLastSpotFillsAndServesNoMore) {
  // Six units against four spots: three servings raise no alert, the fourth raises it and leaves 2
  // in the stack. Those two matter, because the fifth serving must then be turned down for want of
  // room and not for want of food.
  GiveFood("Beef Bone", 6);
  EnterHome();
  ASSERT_TRUE(OpenFood());
  for (int k = 0; k < 3; ++k) ASSERT_TRUE(Serve("Beef Bone"));
  EXPECT_FALSE(AlertQueuedOrShown("Table is Full"));
  ASSERT_TRUE(Serve("Beef Bone"));
  EXPECT_TRUE(AlertQueuedOrShown("Table is Full")) << "right after the fourth";
  EXPECT_EQ(Table().size(), 4u);
  EXPECT_EQ(Count("Beef Bone"), 2);
  // The first alert has to be out of the way, or the check below could not tell a new one from it.
  AnswerAlert("OkButton");
  // True here does not mean that food reached the table: the size stays 4 and the stack stays at
  // 2.
  ASSERT_TRUE(Serve("Beef Bone"));
  EXPECT_TRUE(AlertQueuedOrShown("Table is Full"));
  EXPECT_EQ(Table().size(), 4u) << "a fifth serves nothing";
  EXPECT_EQ(Count("Beef Bone"), 2);
}

TEST_F(FoodTable, AMealGivesItsExperienceAtTheEndNotAtTheTap) {
  GiveFood("Carrot Sticks", 1);
  EnterHome();
  ASSERT_TRUE(OpenFood());
  ASSERT_TRUE(Serve("Carrot Sticks"));
  // Read after the serving, so that a later difference can come only from the meal.
  const int before = Experience();
  TapServed("Carrot Sticks");
  EXPECT_TRUE(Taps().isRunning);
  const AudioController& sound = *AudioController::instance;
  EXPECT_EQ(sound.lastEffect(), "food_go_in") << "the food sets off to the puppy";
  // The waits add up from the tap: 3.2 seconds is in the chewing, 3.2 + 4.3 = 7.5 is still before
  // the end, and 7.5 + 1.0 = 8.5 is after it. Other tests wait 8.5 seconds for a whole meal for
  // this reason.
  Seconds(3.2);
  EXPECT_EQ(sound.playingActivityClip(), "pet_eat") << "the puppy chews from the third second";
  Seconds(4.3);
  EXPECT_EQ(Experience(), before) << "nothing before the last bite";
  EXPECT_EQ(Table().size(), 1u);
  Seconds(1.0);
  EXPECT_GT(Experience(), before);
  EXPECT_EQ(sound.playingActivityClip(), "") << "the chewing stops with the meal";
  EXPECT_FALSE(Taps().isRunning) << "the tap handler takes the next meal";
  EXPECT_TRUE(Table().empty());
  // Count() tells two cases apart: 0 is a stack that is still there with nothing left to serve, -1
  // is no stack at all.
  EXPECT_EQ(Count("Carrot Sticks"), -1) << "the last unit eaten, its stack is gone";
}

TEST_F(FoodTable, WithAFullFoodBarTheFilledAlertComesAtTheEndOfTheMeal) {
  GiveFood("Carrot Sticks", 1);
  record["activityProgress"][0]["lastProgressFillAmount"] = 0.99f;
  EnterHome();
  ASSERT_TRUE(OpenFood());
  // Opening the home with a nearly full bar may raise alerts of its own. The frames let them come
  // up, the queue is emptied before the shown one is answered so that none follows it, and the
  // flag is reset so that the meal can raise the alert again.
  game.Step(30);
  NotificationAlertController::ClearPendingAlerts();
  if (game.ShownAlert() != nullptr) AnswerAlert("OkButton");
  Home().currentActivityProgressController->shownFilledNotification = false;
  ASSERT_TRUE(Serve("Carrot Sticks"));
  const int before = Experience();
  TapServed("Carrot Sticks");
  Seconds(7.5);
  EXPECT_FALSE(AlertQueuedOrShown("Activity Progress is filled 100%"));
  Seconds(1.0);
  EXPECT_TRUE(AlertQueuedOrShown("Activity Progress is filled 100%"));
  // On a full bar the meal ends in the alert and adds no experience.
  EXPECT_EQ(Experience(), before);
}

TEST_F(FoodTable, EachOfTwoServingsOfTheLastUnitsGivesItsExperience) {
  // Both units are served, so the stack stands at 0 during the first meal. It must outlive that
  // meal, as the second food on the table still belongs to it, and go only with the second.
  GiveFood("Beef Bone", 2);
  EnterHome();
  ASSERT_TRUE(OpenFood());
  ASSERT_TRUE(Serve("Beef Bone"));
  ASSERT_TRUE(Serve("Beef Bone"));
  EXPECT_EQ(Count("Beef Bone"), 0) << "the emptied stack stays while its food is on the table";
  int experience = Experience();
  TapServed("Beef Bone");
  Seconds(8.5);
  EXPECT_GT(Experience(), experience);
  EXPECT_NE(Home().foodInventory.givenFoodItemParents.count("Beef Bone"), 0u) << "the button stays for the second";
  // Taken anew, so that the last comparison measures the second meal alone.
  experience = Experience();
  Seconds(2);
  TapServed("Beef Bone");
  Seconds(8.5);
  EXPECT_GT(Experience(), experience) << "the second, paid for too, gives as much";
  EXPECT_EQ(Count("Beef Bone"), -1);
  EXPECT_TRUE(Table().empty());
}

TEST_F(FoodTable, FoodServedAfterAMealTakesAFreeSpotAndAllOfItComesBack) {
  GiveFood("Beef Bone", 3);
  GiveFood("Milk Bowl", 2);
  EnterHome();
  ASSERT_TRUE(OpenFood());
  ASSERT_TRUE(Serve("Beef Bone"));
  ASSERT_TRUE(Serve("Milk Bowl"));
  ASSERT_TRUE(Serve("Beef Bone"));
  TapServed("Milk Bowl");
  Seconds(8.5);
  // Three foods served less the one eaten leaves 2, with a gap where the milk stood. Two more
  // servings make 4, and all three bones are then out while one of the two milks is gone for good.
  ASSERT_EQ(Table().size(), 2u);
  ASSERT_TRUE(Serve("Milk Bowl"));
  ASSERT_TRUE(Serve("Beef Bone"));
  // A table size of 4 would also fit two foods on one spot beside an empty one, so the spots are
  // checked one by one.
  for (const platform::Ref<platform::Transform>& spot : Home().foodInventory.objectPlacements)
    EXPECT_EQ(spot->childCount(), 1) << "one food a spot";
  AnswerAlert("OkButton");  // the table is full again
  ASSERT_TRUE(OpenSleep());
  EXPECT_TRUE(Table().empty());
  EXPECT_EQ(Count("Beef Bone"), 3);
  EXPECT_EQ(Count("Milk Bowl"), 1) << "one was eaten";
}

TEST_F(FoodTable, SwitchingToPlayTakesEveryServedFoodBack) {
  GiveFood("Beef Bone", 2);
  GiveFood("Milk Bowl", 1);
  EnterHome();
  ASSERT_TRUE(OpenFood());
  ASSERT_TRUE(Serve("Beef Bone"));
  ASSERT_TRUE(Serve("Beef Bone"));
  ASSERT_TRUE(Serve("Milk Bowl"));
  EXPECT_EQ(Count("Beef Bone"), 0);
  ASSERT_TRUE(game.Click(PrefStrings::PlayID));
  EXPECT_TRUE(Table().empty());
  EXPECT_EQ(Count("Beef Bone"), 2);
  EXPECT_EQ(Count("Milk Bowl"), 1);
  EXPECT_EQ(Home().foodInventory.activeFoodItemsOnTable, 0);
}

TEST_F(FoodTable, TakingFoodBackInTheMiddleOfAMealFreesTheTapHandler) {
  GiveFood("Beef Bone", 2);
  EnterHome();
  ASSERT_TRUE(OpenFood());
  ASSERT_TRUE(Serve("Beef Bone"));
  TapServed("Beef Bone");
  // Three seconds falls inside the meal, which is still unfinished at 7.5.
  Seconds(3);
  ASSERT_TRUE(Taps().isRunning);
  ASSERT_TRUE(OpenSleep());
  EXPECT_FALSE(Taps().isRunning);
  EXPECT_EQ(Count("Beef Bone"), 2) << "the half-eaten food came back whole";
  ASSERT_TRUE(OpenFood());
  ASSERT_TRUE(Serve("Beef Bone"));
  const int before = Experience();
  Seconds(2);
  TapServed("Beef Bone");
  EXPECT_TRUE(Taps().isRunning) << "the next meal starts";
  Seconds(8.5);
  EXPECT_GT(Experience(), before);
}

TEST_F(FoodTable, AskingToQuitTakesTheServedFoodBackBeforeTheQuestion) {
  GiveFood("Beef Bone", 2);
  EnterHome();
  ASSERT_TRUE(OpenFood());
  ASSERT_TRUE(Serve("Beef Bone"));
  // Each Back press gets a frame of its own, so the two are handled one after the other. The
  // question is then waited for and not expected at once.
  for (int press = 0; press < 2; ++press) {
    PlayerInput::Back();
    game.Step();
  }
  ASSERT_TRUE(game.RunUntil([this] { return game.ShownAlertTitle() == "Quit Application"; }, 120));
  // Checked while the question is still unanswered, so the food is back whichever button the
  // player would choose.
  EXPECT_TRUE(Table().empty());
  EXPECT_EQ(Count("Beef Bone"), 2);
}

// Gives an empty string when there is no puppy or no animator, so a comparison with a pose name
// fails with a message instead of following a null pointer.
std::string PuppyPose() {
  const PlayerController* puppy = PlayerController::instance.get();
  const platform::Animator* pose = puppy != nullptr ? puppy->anim.get() : nullptr;
  return pose != nullptr ? pose->GetCurrentAnimatorStateInfo().name : std::string();
}

// The puppy chews while a meal lasts and sits at the table again once it is
// over, whether eaten up or taken back from under its nose (the quit question).
TEST_F(FoodTable, ThePuppyStopsEatingWhenItsMealEndsOrIsTakenBack) {
  GiveFood("Beef Bone", 2);
  EnterHome();
  ASSERT_TRUE(OpenFood());
  // Both endings run in the same home, so the second pass also shows that the first left the puppy
  // able to eat again. Two units suffice: the first is eaten, the second comes back.
  for (const bool eatenUp : {true, false}) {
    SCOPED_TRACE(eatenUp ? "eaten up" : "taken back by the quit question");
    ASSERT_TRUE(Serve("Beef Bone"));
    TapServed("Beef Bone");
    Seconds(3);
    ASSERT_EQ(PuppyPose(), "Eat");
    if (eatenUp) {
      // 3 + 6 = 9 seconds after the tap, past the end of the meal.
      Seconds(6);
    } else {
      for (int press = 0; press < 2; ++press) {
        PlayerInput::Back();
        game.Step();
      }
      ASSERT_TRUE(game.RunUntil([this] { return game.ShownAlertTitle() == "Quit Application"; }, 120));
      ASSERT_TRUE(game.Click("NoButton"));
      Seconds(1);
    }
    EXPECT_TRUE(Table().empty());
    EXPECT_EQ(PuppyPose(), "Sit");
    // The next pass serves from the same panel, so the home must still be in this activity.
    ASSERT_EQ(Home().currentlyActiveActivity, PrefStrings::EatID);
  }
}

TEST_F(FoodTable, ClosingTheHomeWithFoodServedKeepsEveryUnitInTheSavedRecord) {
  GiveFood("Beef Bone", 3);
  GiveFood("Milk Bowl", 1);
  EnterHome();
  ASSERT_TRUE(OpenFood());
  ASSERT_TRUE(Serve("Beef Bone"));
  ASSERT_TRUE(Serve("Beef Bone"));
  ASSERT_TRUE(Serve("Milk Bowl"));
  TapServed("Milk Bowl");
  Seconds(3);
  RestartHome();
  // Of three bones two were on the table, so the saved 3 is 1 left in the stack plus 2 served. The
  // counts are checked in the saved record and again in the reopened home.
  EXPECT_EQ(SavedFood()["Beef Bone"], 3);
  EXPECT_EQ(SavedFood()["Milk Bowl"], 1) << "half eaten when the home closed: still the player's";
  EXPECT_EQ(Count("Beef Bone"), 3);
  EXPECT_EQ(Count("Milk Bowl"), 1);
}

TEST_F(FoodTable, ARecordWrittenWhileFoodIsOnTheTableStillHoldsIt) {
  GiveFood("Beef Bone", 2);
  EnterHome();
  ASSERT_TRUE(OpenFood());
  ASSERT_TRUE(Serve("Beef Bone"));
  ASSERT_TRUE(Serve("Beef Bone"));
  // Any save of the record meanwhile, as a crash right after it would leave the file.
  UserInfo::Instance().PrepareForWriting();
  ASSERT_TRUE(UserInfo::Instance().foodInventoryList.has_value());
  // Stays -1 if the record has no such stack, which then fails the check as a wrong count does.
  int written = -1;
  for (const UserInfo::FoodInventory& stack : *UserInfo::Instance().foodInventoryList)
    if (stack.id == "Beef Bone") written = stack.count;
  EXPECT_EQ(written, 2);
  EXPECT_EQ(Count("Beef Bone"), 0) << "while the stack itself shows what is left to serve";
}

}  // namespace
