#pragma once
// The one place that changes the player's coins and bucks ("Gems" to the
// player): earnings are added unconditionally, payments refuse while the
// tutorial runs or the balance is short, and every change rewrites the
// balance texts of the scene on screen.

#include "platform/engine/Component.h"

#include <string>

class UserAssets : public platform::Component {
 public:
  static void AddCoins(int amount);
  static void AddBucks(int amount);
  static void DeductCoins(int cost);
  static void DeductBucks(int cost);
  static void BuyFromCoins(const std::string& itemID, int cost);
  static void BuyFromBucks(const std::string& itemID, int cost);
  // The alert a payment refused by the tutorial raises: nothing is bought while it runs.
  static void ShowTutorialRefusal();

  // Both balances into the texts of whichever scene controller is there.
  void UpdateUserAssetTexts();
};
