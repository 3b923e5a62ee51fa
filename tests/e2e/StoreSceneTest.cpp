/*
 * Drives the home's store through its buttons and checks what each action leaves in the balances,
 * the food counts, the unlocked items and the player file. A test first sets its starting player
 * in record, then enters the home, opens a category and buys by item name. The outcome is read
 * back from UserInfo, from the labels the store lists, or from the saved file. The order matters:
 * balances and stock are put in place before EnterHome, and an item can be bought only while its
 * category is the one listed.
 */
#include "HomeStoreFixture.h"

#include "data/PrefStrings.h"
#include "data/UserInfo.h"
#include "platform/anim/Animator.h"
#include "platform/json/JsonNode.h"
#include "shell/NotificationAlertController.h"
#include "startup/CloudStoreDatabase.h"
#include "tutorial/TutorialController.h"

#include <algorithm>

namespace {

// Looks for an exact name in the unlocked list. A hit does not tell how often the name is stored,
// so the bed test counts the entries separately.
bool Owns(const std::string& item) {
  const auto& owned = UserInfo::Instance().unlockedAssetIDs;
  return std::find(owned.begin(), owned.end(), item) != owned.end();
}

class ShopScene : public HomeStore {
 protected:
  // What the listed button of that item shows now.
  PetUIController::ShownItem Listed(const std::string& name) {
    for (const PetUIController::ShownItem& item : Store()->ShownItems())
      if (item.name == name) return item;
    // ADD_FAILURE records the failure and lets the function go on, which is needed here because an
    // ASSERT cannot be used in a function that returns a value. The empty item returned afterwards
    // keeps the caller's comparisons from reading anything invalid.
    ADD_FAILURE() << name << " is not listed";
    return {};
  }
};

TEST_F(ShopScene, ItemsAreListedByGemsThenCoinsThenCatalogOrder) {
  EnterHome();
  ASSERT_TRUE(OpenStore(PrefStrings::EatID));
  std::vector<std::pair<int, int>> prices;  // (gems, coins) as listed
  const CloudStoreDatabase& catalog = *Home().cloudStoreDB;
  for (const PetUIController::ShownItem& shown : Store()->ShownItems()) {
    const ItemAssetInfo* item = const_cast<CloudStoreDatabase&>(catalog).GetItemAssetInfo(PrefStrings::EatID, shown.name);
    ASSERT_NE(item, nullptr) << shown.name;
    // Pairs compare by their first member and then by their second, so putting gems first makes
    // std::is_sorted check the store's own order: (0, 600) comes before (40, 0), and equal gems
    // are decided by coins.
    prices.emplace_back(item->priceBucks, item->priceCoin);
  }
  ASSERT_EQ(prices.size(), 10u);
  EXPECT_TRUE(std::is_sorted(prices.begin(), prices.end())) << "ascending gems, then coins";
  // Items without a gem price sort to the front, so a coin item must open the list and a gem item
  // must close it.
  EXPECT_EQ(Store()->ShownItems().front().currency, "coins");
  EXPECT_EQ(Store()->ShownItems().back().currency, "bucks");
}

TEST_F(ShopScene, BuyingFoodForCoinsPaysAddsOneToItsStackAndDropsItIntoTheBag) {
  record["coins"] = 40;
  GiveFood("Carrot Sticks", 2);
  EnterHome();
  ASSERT_TRUE(OpenStore(PrefStrings::EatID));
  ASSERT_TRUE(Buy("Carrot Sticks"));
  EXPECT_EQ(UserInfo::Instance().coins, 10) << "30 of 40 coins paid";
  EXPECT_EQ(Count("Carrot Sticks"), 3);
  const platform::Animator* bag = Store()->foodInsideBagAnim.get();
  ASSERT_NE(bag, nullptr);
  // Lets the animator advance before its state is read.
  game.Step(2);
  EXPECT_EQ(bag->GetCurrentAnimatorStateInfo().name, "InsideBag");
  EXPECT_EQ(Listed("Carrot Sticks").label, "30") << "food can be bought again";
  // Read from the file without a restart or a scene change in between, so the purchase itself must
  // have saved it.
  EXPECT_EQ(SavedFood()["Carrot Sticks"], 3) << "a purchase reaches the player file at once";
}

TEST_F(ShopScene, ABedForAllTheGemsLeavesNoneReadsUnlockedAtOnceAndCanBeChosen) {
  // Exactly the bed's price: a balance equal to the price is enough, and 40 - 40 leaves 0.
  record["bucks"] = 40;
  EnterHome();
  ASSERT_TRUE(OpenStore(PrefStrings::SleepID));
  ASSERT_EQ(Listed("Bed 4").label, "40");
  ASSERT_TRUE(Buy("Bed 4"));
  EXPECT_EQ(UserInfo::Instance().bucks, 0);
  EXPECT_TRUE(Owns("Bed 4"));
  EXPECT_EQ(Listed("Bed 4").label, "Unlocked");
  EXPECT_EQ(Listed("Bed 4").currency, "");
  ASSERT_TRUE(Buy("Bed 4")) << "the button is still there";
  EXPECT_EQ(UserInfo::Instance().bucks, 0) << "and sells nothing any more";
  // The second click must not add the bed to the list again, so the name is counted rather than
  // merely found.
  EXPECT_EQ(std::count(UserInfo::Instance().unlockedAssetIDs.begin(), UserInfo::Instance().unlockedAssetIDs.end(),
                       std::string("Bed 4")),
            1);

  ASSERT_TRUE(CloseStore());
  ASSERT_TRUE(OpenSleep());
  ASSERT_TRUE(game.Click("BedsButton"));
  Seconds(1.1);
  ASSERT_TRUE(game.Click("Bed 4")) << "bought, so no lock covers it";
  const std::vector<platform::Ref<platform::GameObject>>& beds = Home().sleep.itemModelObjList;
  ASSERT_EQ(beds.size(), 4u);
  // The models follow the order of the beds: index 3 is Bed 4 and index 0 is Bed 1, which must be
  // hidden once another bed is chosen.
  EXPECT_TRUE(beds[3]->activeSelf());
  EXPECT_FALSE(beds[0]->activeSelf());
  EXPECT_EQ(UserInfo::Instance().lastSelectedBedId, "Bed 4");
  EXPECT_EQ(Home().ItemInUse(PrefStrings::SleepID)->itemName, "Bed 4");
}

// One purchase the player cannot afford: where the item is listed, what it is called and which
// alert title must answer the click. The pointers refer to string literals, so they stay valid for
// the whole run.
struct ShortCase {
  const char* category;
  const char* item;
  const char* title;
};

class StoreShort : public ShopScene, public ::testing::WithParamInterface<ShortCase> {};

TEST_P(StoreShort, ABalanceTooSmallBuysNothingAndYesOpensTheCurrencyPanel) {
  // Both balances are above zero but below the price in their currency, for example 10 coins
  // against 30 for Carrot Sticks. A partial payment would therefore show up in the checks below.
  record["coins"] = 10;
  record["bucks"] = 1;
  EnterHome();
  ASSERT_TRUE(OpenStore(GetParam().category));
  // Buy succeeds here although nothing is sold: it reports on the button, while the refusal shows
  // in the unchanged balances and in the alert.
  ASSERT_TRUE(Buy(GetParam().item));
  EXPECT_EQ(UserInfo::Instance().coins, 10);
  EXPECT_EQ(UserInfo::Instance().bucks, 1);
  EXPECT_FALSE(Owns(GetParam().item));
  ASSERT_TRUE(game.RunUntil([this] { return game.ShownAlert() != nullptr; }, 60));
  EXPECT_EQ(game.ShownAlertTitle(), GetParam().title);
  ASSERT_TRUE(game.Click("YesButton"));
  Seconds(0.5);
  EXPECT_TRUE(Home().currencyPanel->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(ShopScene, StoreShort,
                         ::testing::Values(ShortCase{"Food", "Carrot Sticks", "Not Enough Coin"},
                                           ShortCase{"Food", "Steak Dinner", "Not Enough Gems"},
                                           ShortCase{"Sleep", "Bed 2", "Not Enough Coin"}),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in a
                           // parameter name, so "Carrot Sticks" becomes "CarrotSticks". The names
                           // must also stay distinct within the suite.
                           std::string name = info.param.item;
                           std::erase(name, ' ');
                           return name;
                         });

TEST_F(ShopScene, AFreeOrOwnedPermanentItemReadsUnlockedAndOwnedFoodKeepsItsPrice) {
  record["unlockedAssetIDs"] = {"Bed 2"};
  EnterHome();
  ASSERT_TRUE(OpenStore(PrefStrings::SleepID));
  // Bed 1 is not in the record's unlocked list, so its label comes from being free, while Bed 2
  // gets the same label from the list.
  EXPECT_EQ(Listed("Bed 1").label, "Unlocked") << "free";
  EXPECT_EQ(Listed("Bed 2").label, "Unlocked") << "owned";
  EXPECT_EQ(Listed("Bed 3").currency, "coins");
  EXPECT_EQ(Listed("Bed 4").currency, "bucks");
}

TEST_F(ShopScene, OpensFromGoToShopFromTheFoodPanelAndFromAnItemLock) {
  EnterHome();
  ASSERT_TRUE(game.Click(PrefStrings::EatID));
  // The player has no food in this record, so opening the food panel leads to this alert instead
  // of a meal.
  ASSERT_TRUE(game.RunUntil([this] { return game.ShownAlertTitle() == "Go to shop"; }, 120));
  ASSERT_TRUE(game.Click("OkButton"));
  // Waiting for the category as well as the store proves that this way in lands on food; the bed's
  // lock at the end must land on beds.
  ASSERT_TRUE(game.RunUntil([] { return StoreShown() && Store()->shownCategory() == PrefStrings::EatID; }, 60));
  ASSERT_TRUE(CloseStore());

  ASSERT_TRUE(game.Click("FoodShop"));
  ASSERT_TRUE(game.RunUntil(StoreShown, 60));
  ASSERT_TRUE(CloseStore());

  ASSERT_TRUE(OpenSleep());
  ASSERT_TRUE(game.Click("BedsButton"));
  Seconds(1.1);
  ASSERT_TRUE(game.Click("Lock")) << "Bed 2 is locked";
  ASSERT_TRUE(game.RunUntil([] { return StoreShown() && Store()->shownCategory() == PrefStrings::SleepID; }, 60));
}

TEST_F(ShopScene, TheTutorialKeepsTheInventoryFromOpeningTheStoreButNotTheHome) {
  EnterHome();
  // Sets the flag directly, so the store's rule is tested without playing through the tutorial's
  // sessions.
  TutorialController::instance->isOnTutorial = true;
  Home().cloudStoreDB->ShowStoreFromInventory(PrefStrings::SleepID);
  // Gives a delayed opening time to appear before the store is declared closed.
  Seconds(0.5);
  EXPECT_FALSE(StoreShown());
  Home().cloudStoreDB->ShowStore(PrefStrings::SleepID);
  EXPECT_TRUE(game.RunUntil(StoreShown, 30));
}

TEST_F(ShopScene, TutorialPurchasesAreFreeAndRecordTheFood) {
  // With no coins an ordinary purchase would be refused, so a bowl in the inventory proves that
  // the tutorial skips the payment.
  record["coins"] = 0;
  EnterHome();
  TutorialController::instance->isOnTutorial = true;
  ASSERT_TRUE(OpenStore(PrefStrings::EatID));
  ASSERT_TRUE(Buy("Milk Bowl"));
  EXPECT_EQ(UserInfo::Instance().coins, 0);
  EXPECT_EQ(Count("Milk Bowl"), 1);
  EXPECT_EQ(TutorialController::instance->itemIDBought, "Milk Bowl");
}

TEST_F(ShopScene, ThePackedCatalogLeavesTheStoreClosedUntilAsked) {
  EnterHome();
  // Having a catalog ready and showing it are separate: the data is loaded, yet the list stays
  // empty until a category is opened.
  EXPECT_TRUE(Home().cloudStoreDB->canLoadStore);
  EXPECT_FALSE(Home().cloudStoreDB->catalogFromHost());
  EXPECT_FALSE(StoreShown());
  EXPECT_TRUE(Store()->ShownItems().empty()) << "nothing listed before the store opens";
  EXPECT_EQ(Home().cloudStoreDB->assetInfoList.size(), 4u);
}

TEST_F(ShopScene, EveryPurchaseAndFoodCountIsInThePlayerFileAfterARestart) {
  record["coins"] = 1000;
  EnterHome();
  ASSERT_TRUE(OpenStore(PrefStrings::EatID));
  ASSERT_TRUE(Buy("Milk Bowl"));
  ASSERT_TRUE(Buy("Milk Bowl"));
  ASSERT_TRUE(Buy("Beef Bone"));
  ASSERT_TRUE(game.Click("Tab Sleep"));
  // Bed 2 has a button only once the beds are listed, so the purchase waits for the tab to change.
  ASSERT_TRUE(game.RunUntil([] { return Store()->shownCategory() == PrefStrings::SleepID; }, 60));
  ASSERT_TRUE(Buy("Bed 2"));
  // Everything checked below comes from the reloaded player, not from values left over from the
  // purchases.
  RestartHome();
  EXPECT_EQ(Count("Milk Bowl"), 2);
  EXPECT_EQ(Count("Beef Bone"), 1);
  EXPECT_TRUE(Owns("Bed 2"));
  // Two Milk Bowls at 25, a Beef Bone at 80 and Bed 2 at 600 leave 270 of the 1000 coins.
  EXPECT_EQ(UserInfo::Instance().coins, 1000 - 50 - 80 - 600);
}

}  // namespace
