/*
 * Checks which bed, tub or toy the home shows and uses, given what the player file says is owned
 * and was last chosen. Each test fills `record`, enters the home and opens an activity, then
 * compares the active model, the panel's buttons and UserInfo, which should agree. Where a test
 * saves a choice it also lists that item as unlocked. Models are counted from 0 and item names
 * from 1, so "Bed 3" is model 2.
 */
#include "HomeStoreFixture.h"

#include "data/PrefStrings.h"
#include "data/UserInfo.h"
#include "home/ActivityButtonController.h"
#include "home/ItemPanelController.h"
#include "puppy/ObjectThrow.h"
#include "startup/CloudStoreDatabase.h"
#include "platform/core/DateText.h"
#include "platform/core/WallClock.h"

namespace {

class ItemPanels : public HomeStore {
 protected:
  // Gives the index of the one active model, -1 when none is active and -2 when several are.
  // Comparing with an index therefore also proves that all the other models are hidden.
  static int ShownModel(const NonconsumableItem& item) {
    int shown = -1;
    for (std::size_t k = 0; k < item.itemModelObjList.size(); ++k)
      if (item.itemModelObjList[k]->activeSelf()) {
        if (shown >= 0) return -2;  // more than one
        shown = static_cast<int>(k);
      }
    return shown;
  }
  // Finds a button by its object's name, or gives null, so a test that may miss should assert
  // before using it.
  static ActivityButtonController* Button(const ItemPanelController& panel, const std::string& item) {
    for (ActivityButtonController* button : panel.Buttons())
      if (button->gameObject().name() == item) return button;
    return nullptr;
  }
};

TEST_F(ItemPanels, TheSavedBedShowsTheFirstTimeSleepOpensWhateverWasShownBefore) {
  record["lastSelectedBedId"] = "Bed 3";
  record["unlockedAssetIDs"] = {"Bed 3"};
  EnterHome();
  // Plants a wrong index before sleep first opens; the saved bed has to win over it.
  Home().sleep.lastActiveModel = 0;
  ASSERT_TRUE(OpenSleep());
  EXPECT_EQ(ShownModel(Home().sleep), 2);
  EXPECT_EQ(Home().sleep.lastActiveModel, 2);
  ASSERT_TRUE(Home().sleep.currentSelectedItemAssetInfo.has_value());
  EXPECT_EQ(Home().sleep.currentSelectedItemAssetInfo->itemName, "Bed 3");
}

TEST_F(ItemPanels, BathOpensWithTheTubInUse) {
  record["lastSelectedBathId"] = "Bathtub 4";
  record["unlockedAssetIDs"] = {"Bathtub 4"};
  EnterHome();
  ASSERT_TRUE(game.Click(PrefStrings::BathID));
  Seconds(1);
  // "Bathtub 4" is the fourth model, so index 3.
  EXPECT_EQ(ShownModel(Home().bath), 3);
}

// `owned` is what the test sets up and `locked` is what it then expects. "Bed 1" is neither owned
// nor locked, which makes it the free one.
struct LockCase {
  const char* item;
  bool owned;
  bool locked;
};

class ItemLocks : public ItemPanels, public ::testing::WithParamInterface<LockCase> {};

TEST_P(ItemLocks, OnlyFreeAndOwnedItemsCanBeChosen) {
  const LockCase& c = GetParam();
  // Without ownership the packed record's own list is left as it is.
  if (c.owned) record["unlockedAssetIDs"] = {c.item};
  EnterHome();
  ASSERT_TRUE(OpenSleep());
  ActivityButtonController* button = Button(*Home().sleep.itemPanelController, c.item);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->unlocked(), !c.locked);
  EXPECT_EQ(button->lockedButton->gameObject().activeSelf(), c.locked);
  // Calls the handler directly instead of clicking on the screen, so a locked item has to be
  // refused by the handler and not just by whatever lies over the button.
  button->OnClickSelectButton();
  // Both directions are checked at once: an open bed must become the saved choice and a locked one
  // must not.
  EXPECT_EQ(UserInfo::Instance().lastSelectedBedId == c.item, !c.locked);
}

INSTANTIATE_TEST_SUITE_P(ItemPanels, ItemLocks,
                         ::testing::Values(LockCase{"Bed 1", false, false}, LockCase{"Bed 2", false, true},
                                           LockCase{"Bed 2", true, false}, LockCase{"Bed 4", false, true}),
                         [](const auto& info) {
                           // Test names may not hold spaces, so "Bed 2" becomes "Bed2". The ending
                           // is needed as well, because "Bed 2" appears twice and names must be
                           // unique: "Bed2Owned" and "Bed2NotOwned".
                           std::string name = info.param.item;
                           std::erase(name, ' ');
                           return name + (info.param.owned ? "Owned" : "NotOwned");
                         });

TEST_F(ItemPanels, TheListSlidesInAndOutAndChoosingABedSwapsTheModelAtOnce) {
  record["unlockedAssetIDs"] = {"Bed 2"};
  EnterHome();
  ASSERT_TRUE(OpenSleep());
  const ItemPanelController& panel = *Home().sleep.itemPanelController;
  ASSERT_TRUE(game.Click("BedsButton"));
  // Longer than the slide, so the position compared below is the resting one and not one on the
  // way.
  Seconds(1.1);
  EXPECT_TRUE(panel.listOpen());
  EXPECT_FLOAT_EQ(panel.itemMainPanelRect->anchoredPosition().x, panel.itemMainPanelFocusPosX);
  ASSERT_TRUE(game.Click("Bed 2"));
  // No time is stepped by the test between the click and this check, so a swap that waited for an
  // animation would fail here.
  EXPECT_EQ(ShownModel(Home().sleep), 1) << "at once, not after a slide";
  EXPECT_TRUE(Button(panel, "Bed 2")->selectedLook->activeSelf());
  EXPECT_FALSE(Button(panel, "Bed 1")->selectedLook->activeSelf());
  EXPECT_EQ(panel.itemButtonIcon->sprite(), Button(panel, "Bed 2")->iconImageView->sprite());
  ASSERT_TRUE(game.Click("CloseBeds"));
  Seconds(1.1);
  EXPECT_FALSE(panel.listOpen());
  EXPECT_FLOAT_EQ(panel.itemMainPanelRect->anchoredPosition().x, panel.itemMainPanelUnfocusPosX);
  // The record this test wrote named no chosen bed, so "Bed 2" can only come back if the click was
  // saved.
  RestartHome();
  EXPECT_EQ(UserInfo::Instance().lastSelectedBedId, "Bed 2") << "the choice outlives the session";
}

TEST_F(ItemPanels, AToyTouchedWhileItsListScrollsIsNotChosen) {
  record["unlockedAssetIDs"] = {"Frisbee 1"};
  GiveFood("Beef Bone", 1);  // a fed puppy may play
  EnterHome();
  ASSERT_TRUE(game.Click(PrefStrings::PlayID));
  Seconds(1);
  ActivityButtonController* frisbee = Button(*Home().play.itemPanelController, "Frisbee 1");
  ASSERT_NE(frisbee, nullptr);
  // The same handler is called twice with only this flag changed, so the scrolling alone explains
  // why the first call does nothing.
  Home().SetScrolling(true);
  frisbee->OnClickSelectButton();
  // This test saves no toy, so this is the one in use before any choice.
  EXPECT_EQ(UserInfo::Instance().lastSelectedPlayId, "Fetch Ball 1");
  Home().SetScrolling(false);
  frisbee->OnClickSelectButton();
  EXPECT_EQ(UserInfo::Instance().lastSelectedPlayId, "Frisbee 1");
  EXPECT_EQ(Home().ItemInUse(PrefStrings::PlayID)->itemName, "Frisbee 1");
  EXPECT_EQ(Home().play.lastActiveModel, 2);
  ASSERT_TRUE(Home().objectThrow->currentItem.has_value());
  EXPECT_EQ(Home().objectThrow->currentItem->itemName, "Frisbee 1") << "the thrower throws the chosen toy";
}

TEST_F(ItemPanels, NoToyIsThrownWhileTheToyListOrTheStoreIsOutAndAPickClosesTheList) {
  record["lastSelectedPlayId"] = "Fetch Stick 1";
  record["unlockedAssetIDs"] = {"Fetch Stick 1"};
  GiveFood("Beef Bone", 1);
  EnterHome();
  ASSERT_TRUE(game.Click(PrefStrings::PlayID));
  Seconds(1);
  ObjectThrow& thrower = *Home().objectThrow;
  ASSERT_TRUE(thrower.currentItem.has_value());
  EXPECT_EQ(thrower.currentItem->itemName, "Fetch Stick 1") << "the saved toy, the first time play opens";
  EXPECT_TRUE(thrower.playGame);
  ASSERT_TRUE(game.Click("ToysButton"));
  // Read before the slide is waited for: throwing has to stop at the click, not once the list has
  // arrived. Closing is checked the same way below.
  EXPECT_FALSE(thrower.playGame);
  Seconds(1.1);
  ASSERT_TRUE(game.Click("CloseToys"));
  EXPECT_TRUE(thrower.playGame);
  ASSERT_TRUE(game.Click("ToysButton"));
  Seconds(1.1);
  ASSERT_TRUE(game.Click("Fetch Stick 1"));
  EXPECT_TRUE(thrower.playGame) << "picking a toy closes the list, so it can be thrown at once";
  EXPECT_FALSE(Home().play.itemPanelController->listOpen());
  Home().cloudStoreDB->ShowStore(PrefStrings::PlayID);
  ASSERT_TRUE(game.RunUntil(StoreShown, 30));
  // Two separate switches are at work: the toy list clears `playGame`, while the store disables
  // the whole thrower.
  EXPECT_FALSE(thrower.enabled());
  ASSERT_TRUE(CloseStore());
  EXPECT_TRUE(thrower.enabled());
}

TEST_F(ItemPanels, TheSleepRewardPaysWhatTheBedInUseGives) {
  record["lastSelectedBedId"] = "Bed 2";  // 30 experience in the catalog; no bed at all gives 1 to 3
  record["unlockedAssetIDs"] = {"Bed 2"};
  // The idle flag and the last room bring the player back with the puppy already asleep, so no
  // button is pressed in this test.
  record["isAtIdleActivity"] = true;
  record["lastSelectedRoom"] = PrefStrings::SleepID;
  // The bar starts at 0.99, so it can fill and pay out within the few seconds the test runs.
  record["activityProgress"] = {{{"id", PrefStrings::SleepID},
                                 {"lastProgressFillAmount", 0.99f},
                                 {"lastTimeActivityDone", platform::DateText::Format(platform::WallClock::Now())},
                                 {"lastTimeRewarded", ""}}};
  EnterHome();
  Seconds(3);
  // A lower bound is enough, as a payment without a bed is at most 3 and falls far short of 30.
  EXPECT_GE(UserInfo::Instance().experience, 30);
}

}  // namespace
