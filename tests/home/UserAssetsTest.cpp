/*
 * Checks how payments, purchases and rewards change the user's coins and bucks, the balance texts,
 * the unlocked items and the pending alerts. Every fixture calls Build() in SetUp, before a test
 * body touches the tutorial flag, User() or the texts. A test usually writes a balance straight
 * into User(), makes a static UserAssets call, and reads back both the record and the text,
 * because the two have to move together. Payments and BalanceRange run one body over a table of
 * cases, while Earnings holds the single scenarios.
 */
#include "home/HomeFixture.h"

#include "home/UserAssets.h"
#include "platform/engine/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

namespace {

enum class Pay { DeductCoins, DeductBucks, BuyFromCoins, BuyFromBucks };

struct PayCase {
  // Becomes part of the GoogleTest name through the lambda at the end of the suite, so it must be
  // unique in the table and hold only letters, digits and underscores.
  std::string name;
  Pay pay;
  bool tutorialOn;
  int balance;
  int cost;
  // Equal to balance means the payment is expected to be refused; the test derives that from the
  // two numbers, so a case with cost 0 could not be told from a refusal.
  int balanceAfter;
  // True only for bucks in the tutorial; the table expects coins to be refused there without an
  // alert.
  bool tutorialAlert;
};

class Payments : public HomeFixture, public ::testing::WithParamInterface<PayCase> {
 protected:
  void SetUp() override { Build(); }

  static bool PaysInCoins(Pay pay) { return pay == Pay::DeductCoins || pay == Pay::BuyFromCoins; }
  static bool Buys(Pay pay) { return pay == Pay::BuyFromCoins || pay == Pay::BuyFromBucks; }

  static void Run(Pay pay, int cost) {
    switch (pay) {
      case Pay::DeductCoins: UserAssets::DeductCoins(cost); return;
      case Pay::DeductBucks: UserAssets::DeductBucks(cost); return;
      case Pay::BuyFromCoins: UserAssets::BuyFromCoins("bed_royal", cost); return;
      case Pay::BuyFromBucks: UserAssets::BuyFromBucks("bed_royal", cost); return;
    }
  }
};

TEST_P(Payments, APaymentIsRefusedInTheTutorialOrWhenTheBalanceIsShort) {
  const PayCase c = GetParam();
  tutorial->isOnTutorial = c.tutorialOn;
  // Picks the record field and the text under test. The placeholder written to the text below
  // shows whether the call touched it at all, which a number equal to the old balance would not.
  const bool coins = PaysInCoins(c.pay);
  (coins ? User().coins : User().bucks) = c.balance;
  (coins ? coinsText : bucksText)->SetText("unchanged");

  Run(c.pay, c.cost);

  EXPECT_EQ(coins ? User().coins : User().bucks, c.balanceAfter);
  EXPECT_EQ(coins ? User().bucks : User().coins, 0) << "the other currency stays";
  // BuyCoins goes from 100 to 40, so it counts as paid and the text must read "40"; CoinsOneShort
  // stays at 49, so the text must still be the placeholder.
  const bool paid = c.balanceAfter != c.balance;
  EXPECT_EQ((coins ? coinsText : bucksText)->text(), paid ? std::to_string(c.balanceAfter) : "unchanged");
  // Counting instead of searching also fails the test if the id were added twice.
  const bool unlocked = std::ranges::count(User().unlockedAssetIDs, "bed_royal") == 1;
  EXPECT_EQ(unlocked, paid && Buys(c.pay));
  const auto titles = AlertTitles();
  // The exact count catches both a doubled alert and one raised in a case that expects none.
  EXPECT_EQ(std::ranges::count(titles, "Tutorial Mode is On"), c.tutorialAlert ? 1 : 0);
  if (c.tutorialAlert) {
    EXPECT_EQ(NotificationAlertController::PendingAlerts().back().content, "In tutorial mode you can't buy items.");
    EXPECT_TRUE(NotificationAlertController::PendingAlerts().back().showTransition);
  }
}

// Each currency is tried at exactly the price and one below it, such as 50 and 49 against 50.
// TutorialBucksShort has 1 of 50 and still expects the tutorial alert, so the tutorial check must
// come before the balance check.
INSTANTIATE_TEST_SUITE_P(
    UserAssets, Payments,
    ::testing::Values(PayCase{"CoinsExactlyEnough", Pay::DeductCoins, false, 50, 50, 0, false},
                      PayCase{"CoinsOneShort", Pay::DeductCoins, false, 49, 50, 49, false},
                      PayCase{"BucksExactlyEnough", Pay::DeductBucks, false, 5, 5, 0, false},
                      PayCase{"BucksOneShort", Pay::DeductBucks, false, 4, 5, 4, false},
                      PayCase{"BuyCoins", Pay::BuyFromCoins, false, 100, 60, 40, false},
                      PayCase{"BuyCoinsShort", Pay::BuyFromCoins, false, 59, 60, 59, false},
                      PayCase{"BuyBucks", Pay::BuyFromBucks, false, 10, 10, 0, false},
                      PayCase{"BuyBucksShort", Pay::BuyFromBucks, false, 9, 10, 9, false},
                      PayCase{"TutorialCoins", Pay::DeductCoins, true, 100, 50, 100, false},
                      PayCase{"TutorialBuyCoins", Pay::BuyFromCoins, true, 100, 50, 100, false},
                      PayCase{"TutorialBucks", Pay::DeductBucks, true, 100, 50, 100, true},
                      PayCase{"TutorialBuyBucks", Pay::BuyFromBucks, true, 100, 50, 100, true},
                      PayCase{"TutorialBucksShort", Pay::DeductBucks, true, 1, 50, 1, true}),
    [](const auto& info) { return info.param.name; });

class Earnings : public HomeFixture {
 protected:
  void SetUp() override { Build(); }
};

// Owning the item does not stop the sale: 100 - 30 leaves 70, and the id list still has its single
// entry.
TEST_F(Earnings, BuyingAnOwnedItemTakesTheCoinsAndKeepsOneId) {
  User().coins = 100;
  User().unlockedAssetIDs = {"bed_royal"};
  UserAssets::BuyFromCoins("bed_royal", 30);
  EXPECT_EQ(User().coins, 70);
  EXPECT_EQ(User().unlockedAssetIDs, std::vector<std::string>{"bed_royal"});
}

// Rewards skip the tutorial check that blocks payments, and zero is no floor for them: 25 coins
// and then -40 give -15, in the text as well.
TEST_F(Earnings, AddingWorksInTheTutorialAndMayGoBelowZero) {
  tutorial->isOnTutorial = true;
  UserAssets::AddCoins(25);
  UserAssets::AddBucks(3);
  EXPECT_EQ(User().coins, 25);
  EXPECT_EQ(coinsText->text(), "25");
  EXPECT_EQ(bucksText->text(), "3");
  UserAssets::AddCoins(-40);
  EXPECT_EQ(User().coins, -15);
  EXPECT_EQ(coinsText->text(), "-15");
}

struct RangeCase {
  std::string name;
  int balance;
  int added;
  // The sum of balance and added, held within the range of int.
  int after;
};

class BalanceRange : public HomeFixture, public ::testing::WithParamInterface<RangeCase> {
 protected:
  void SetUp() override { Build(); }
};

// A reward on a near-full purse stops at the largest balance instead of
// wrapping round to a debt, in coins and in gems alike.
TEST_P(BalanceRange, StopsAtTheEndsInsteadOfWrappingRound) {
  const RangeCase& c = GetParam();
  User().coins = c.balance;
  User().bucks = c.balance;
  UserAssets::AddCoins(c.added);
  UserAssets::AddBucks(c.added);
  EXPECT_EQ(User().coins, c.after);
  EXPECT_EQ(User().bucks, c.after);
  EXPECT_EQ(coinsText->text(), std::to_string(c.after));
}

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// 2147483640 + 10 would pass the largest int by 3, so it stops at kMax; kMin + 5 - 10 would fall 5
// below the smallest, so it stops at kMin. ExactlyToTheTop reaches the limit without crossing it,
// and Ordinary shows that a sum inside the range is left alone.
INSTANTIATE_TEST_SUITE_P(UserAssets, BalanceRange,
                         ::testing::Values(RangeCase{"DailyRewardAtTheTop", 2147483640, 10, kMax},
                                           RangeCase{"ExactlyToTheTop", kMax - 10, 10, kMax},
                                           RangeCase{"AtTheTop", kMax, 1, kMax},
                                           RangeCase{"DebtAtTheBottom", kMin + 5, -10, kMin},
                                           RangeCase{"Ordinary", 100, 10, 110}),
                         [](const auto& info) { return info.param.name; });

// Deducting -5 adds 5, and kMax - 1 + 5 would be 4 past the limit, so the deduction has to stop at
// kMax just as a reward does.
TEST_F(Earnings, APaymentOfANegativePriceNeverWrapsTheBalance) {
  User().coins = kMax - 1;
  UserAssets::DeductCoins(-5);
  EXPECT_EQ(User().coins, kMax);
}

// The balances are written directly into the record, with no payment or reward call to refresh the
// texts, so the numbers seen here can only come from UpdateUserAssetTexts.
TEST_F(Earnings, TheBalanceTextsShowTheRecord) {
  User().coins = 1234;
  User().bucks = 7;
  platform::GameObject& object = engine.scenes().GetActiveScene().CreateGameObject("Assets");
  object.AddComponent<UserAssets>().UpdateUserAssetTexts();
  EXPECT_EQ(coinsText->text(), "1234");
  EXPECT_EQ(bucksText->text(), "7");
}

}  // namespace
