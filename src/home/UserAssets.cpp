/*
 * Changes the coin and gem balances kept in the UserInfo singleton and copies the result into the
 * texts of the scenes that exist. Each change takes the same path: leave if there is no UserInfo,
 * ask MayPay if it is a payment, compute with BoundedSum, store, unlock the item for a Buy call,
 * then refresh the texts. A refused payment changes nothing and returns nothing, so a caller that
 * needs the outcome has to find it out for itself.
 */
#include "home/UserAssets.h"

#include "data/UserInfo.h"
#include "home/GameController.h"
#include "selection/DogSelectionController.h"
#include "shell/NotificationAlertController.h"
#include "tutorial/TutorialController.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <limits>
#include <string>

namespace {

// Each scene that shows the balances has its own controller holding the texts.
void RefreshCoinTexts(int coins) {
  // Both controllers are tried, and a missing controller or text is skipped, so a balance can
  // change before a scene has its texts; UpdateUserAssetTexts can fill them in later.
  if (GameController* home = GameController::instance.get())
    if (platform::Text* text = home->coinsText.get()) text->SetText(std::to_string(coins));
  if (DogSelectionController* selection = DogSelectionController::instance.get())
    if (platform::Text* text = selection->coinsText.get()) text->SetText(std::to_string(coins));
}

void RefreshBucksTexts(int bucks) {
  if (GameController* home = GameController::instance.get())
    if (platform::Text* text = home->bucksText.get()) text->SetText(std::to_string(bucks));
  if (DogSelectionController* selection = DogSelectionController::instance.get())
    if (platform::Text* text = selection->bucksText.get()) text->SetText(std::to_string(bucks));
}

}  // namespace

void UserAssets::ShowTutorialRefusal() {
  NotificationAlertController* alerts = NotificationAlertController::instance.get();
  if (alerts == nullptr) return;
  alerts->AddNotificationAlert(
      "Tutorial Mode is On", "In tutorial mode you can't buy items.",
      [] {
        // The controller is looked up again when the alert calls back, instead of capturing the
        // pointer above, because it may be gone by then.
        if (auto* queue = NotificationAlertController::instance.get()) queue->CloseButton();
      },
      true);
}

namespace {

// Checks in the order every payment uses: the tutorial, then the balance.
bool MayPay(int balance, int cost, bool alertInTutorial) {
  // The tutorial refuses even a payment the player could afford. Gem payments ask for the alert,
  // while coin payments are refused silently.
  if (TutorialController::IsTutorialOn()) {
    if (alertInTutorial) UserAssets::ShowTutorialRefusal();
    return false;
  }
  // A cost equal to the balance passes and leaves 0.
  return balance >= cost;
}

// A balance stops at the ends of its range instead of wrapping round, as
// experience does: a reward on a near-full purse must never empty it.
int BoundedSum(int balance, long long amount, const char* what) {
  // Adding in long long keeps the sum exact before it is clamped: 2147483600 + 100 gives
  // 2147483700, which is stored as 2147483647.
  const long long sum = balance + amount;
  if (sum > std::numeric_limits<int>::max() || sum < std::numeric_limits<int>::min()) {
    platform::log::Warning(std::string("UserAssets: the ") + what + " balance would leave its range; it stops at the " +
                           (sum > 0 ? "largest." : "smallest."));
  }
  return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

void UserAssets::AddCoins(int amount) {
  if (!UserInfo::instance) return;
  UserInfo& user = UserInfo::Instance();
  user.coins = BoundedSum(user.coins, amount, "coin");
  RefreshCoinTexts(user.coins);
}

void UserAssets::AddBucks(int amount) {
  if (!UserInfo::instance) return;
  UserInfo& user = UserInfo::Instance();
  user.bucks = BoundedSum(user.bucks, amount, "gem");
  RefreshBucksTexts(user.bucks);
}

void UserAssets::DeductCoins(int cost) {
  if (!UserInfo::instance) return;
  UserInfo& user = UserInfo::Instance();
  if (!MayPay(user.coins, cost, false)) return;
  // The cost is widened before the minus sign, since negating the smallest int would overflow.
  user.coins = BoundedSum(user.coins, -static_cast<long long>(cost), "coin");
  RefreshCoinTexts(user.coins);
}

void UserAssets::DeductBucks(int cost) {
  if (!UserInfo::instance) return;
  UserInfo& user = UserInfo::Instance();
  if (!MayPay(user.bucks, cost, true)) return;
  user.bucks = BoundedSum(user.bucks, -static_cast<long long>(cost), "gem");
  RefreshBucksTexts(user.bucks);
}

void UserAssets::BuyFromCoins(const std::string& itemID, int cost) {
  if (!UserInfo::instance) return;
  UserInfo& user = UserInfo::Instance();
  // Leaving here also skips UnlockAsset, so an item is unlocked only once its cost has been taken.
  if (!MayPay(user.coins, cost, false)) return;
  user.coins = BoundedSum(user.coins, -static_cast<long long>(cost), "coin");
  user.UnlockAsset(itemID);
  RefreshCoinTexts(user.coins);
}

void UserAssets::BuyFromBucks(const std::string& itemID, int cost) {
  if (!UserInfo::instance) return;
  UserInfo& user = UserInfo::Instance();
  if (!MayPay(user.bucks, cost, true)) return;
  user.bucks = BoundedSum(user.bucks, -static_cast<long long>(cost), "gem");
  user.UnlockAsset(itemID);
  RefreshBucksTexts(user.bucks);
}

void UserAssets::UpdateUserAssetTexts() {
  if (!UserInfo::instance) return;
  RefreshCoinTexts(UserInfo::Instance().coins);
  RefreshBucksTexts(UserInfo::Instance().bucks);
}
