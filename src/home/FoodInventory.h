#pragma once
// The food panel and the dining table: the food buttons on their pages of
// nine, the page buttons, the table's spots and the foods served on them, and
// the eating spot. The home controller's food operations work on it; it keeps
// the scene's pieces and the rules of serving, eating and taking food back.

#include "data/UserInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class FoodInventoryButtonController;
class GameController;

class FoodInventory {
 public:
  using Picture = UserInfo::Picture;

  platform::Ref<platform::Transform> foodItemLayoutParent;
  platform::Template foodItemLayoutPrefab;
  std::vector<platform::Ref<platform::GameObject>> foodItemLayouts;
  platform::Template foodItemButtonPrefab;
  platform::Ref<platform::GameObject> previousFoodItemLayoutButtonGo;
  platform::Ref<platform::GameObject> nextFoodItemLayoutButtonGo;
  platform::Ref<platform::Transform> givenFoodItemsParent;
  std::map<std::string, platform::Ref<FoodInventoryButtonController>> givenFoodItemParents;
  // A served food: its first child shows the food, and it carries the eating sequence.
  platform::Template foodSpritePrefab;
  // Puts the look of a food under a served food's first child; the scene's art knows how each food looks.
  std::function<void(platform::GameObject& shown, const std::string& foodId, const Picture& icon)> showFood;
  std::vector<platform::Ref<platform::Transform>> objectPlacements;
  platform::Ref<platform::Transform> eatFoodPlacement;
  int activeFoodItemsOnTable = 0;
  int maxButtonsOnFoodItemLayout = 9;
  bool foodInventoryLoaded = false;

  void LoadInventoryItems(GameController& home, const std::string& type);
  void AddFoodItem(GameController& home, const std::string& foodID, int foodXp, float foodProgressFillAmount,
                   const Picture& foodIcon, const std::string& foodImageURL);
  void ShowInventoryPanelButtons();
  void SelectNextFoodItemLayout(GameController& home, bool isNext);
  void AddFoodOnTable(GameController& home, FoodInventoryButtonController& controller);
  bool HasSameItemOnTableById(const std::string& id) const;
  bool HasSameItemOnTable(const platform::Transform& foodItem) const;
  void RemoveFoodFromInventory(GameController& home, const std::string& foodID, platform::GameObject& foodItemGO);
  void CancelFoodFromInventory(GameController& home);
  void CancelFood(GameController& home, const std::string& foodID, platform::GameObject& foodItemGO);

  // The served foods on the table, in spot order.
  std::vector<std::string> FoodOnTable() const;
  // The first served food in spot order, and the first food button of the page shown; nullptr for none.
  platform::GameObject* FirstFoodOnTable() const;
  FoodInventoryButtonController* FirstFoodButton() const;
  // The food units served and not yet eaten or taken back, as stacks: what a written record must still hold.
  std::vector<UserInfo::FoodInventory> UnitsOnTable(GameController& home) const;
  // Puts every unit still out on the table back into its stack without touching the scene,
  // whose objects may already be gone (the home is closing).
  void ReturnUnitsOnTable(GameController& home);
  int currentPage() const { return currentActiveFoodItemLayout; }

 private:
  platform::GameObject* Page(int index) const;
  // The page a new food button goes on: the first with room, or a new one after the last.
  int PageWithRoom();
  platform::GameObject& NewPage(bool hidden);
  FoodInventoryButtonController* NewButton(int page);
  FoodInventoryButtonController* ButtonNamed(const std::string& foodID, int page) const;
  FoodInventoryButtonController* ButtonNamedAnywhere(const std::string& foodID) const;
  // The served food on a spot: its first child, or nullptr.
  static platform::GameObject* ServedOn(const platform::Ref<platform::Transform>& spot);
  void ServeOne(GameController& home, FoodInventoryButtonController& controller);
  static int LiveButtons(const platform::GameObject& page);
  // A stack for a food that has none (it was emptied and removed), from the catalog.
  static UserInfo::FoodInventory StackFromCatalog(GameController& home, const std::string& foodID);
  platform::Transform* FreeSpot() const;

  int currentActiveFoodItemLayout = 0;
  // Units served and not yet eaten or taken back, by food: kept apart from the
  // scene's objects, which a closing scene destroys before the home can count them.
  std::map<std::string, int> unitsServed_;
};
