#pragma once
// The centre of the home: which care activity is open, the room that goes
// with it and its objects and panels, the food panel's slide, the table that
// goes away when the home is quiet, the play gate, the way experience and care
// reach the level and the bars, the two once-a-day checks, and the save when
// the home closes.

#include "data/AssetInfo.h"
#include "home/ActivityProgressController.h"
#include "home/FoodInventory.h"
#include "home/HappinessBarController.h"
#include "home/HomeEnums.h"
#include "home/NonconsumableItem.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

class CloudStoreDatabase;
class FoodInventoryButtonController;
class Interaction;
class ItemAssetInfo;
class LevelData;
class ObjectThrow;
class TutorialController;

class GameController : public platform::Component {
 public:
  using ObjectRef = platform::Ref<platform::GameObject>;
  using Picture = std::shared_ptr<const platform::Picture>;

  FoodInventory foodInventory;
  NonconsumableItem sleep;
  NonconsumableItem bath;
  NonconsumableItem play;
  bool scrolling = false;
  ObjectRef playground;
  ObjectRef bedroom;  // the living room
  ObjectRef bathroom;
  ObjectRef foodCollectionParent;
  ObjectRef bedModelCollectionParent;
  ObjectRef bathModelCollectionParent;
  ObjectRef table;
  ObjectRef bigBall;
  ObjectRef toilet;
  ObjectRef newspaper;
  ObjectRef sleepZzzObject;
  ObjectRef panel_PlayItems;
  ObjectRef panel_Bed;
  ObjectRef panel_Bathtubs;
  ObjectRef panel_FoodNextPrevious;
  ObjectRef currencyPanel;
  platform::Ref<platform::RectTransform> panel_FoodInventory;
  platform::Ref<platform::Text> coinsText;
  platform::Ref<platform::Text> bucksText;
  bool getDataFromOnline = true;
  platform::Ref<ObjectThrow> objectThrow;
  platform::Ref<CloudStoreDatabase> cloudStoreDB;
  platform::Ref<LevelData> levelData;
  platform::Ref<Interaction> interaction;
  platform::Ref<TutorialController> tutorial;
  ObjectRef livingRoomWalkPos;
  ObjectRef livingRoomWalkPosTarget;
  ObjectRef bathroomWalkPos;
  ObjectRef bathroomToiletWalkPosTarget;
  ObjectRef bathroomBathtubWalkPosTarget;
  platform::Ref<HappinessBarController> happinessBarController;
  platform::Ref<ActivityProgressController> currentActivityProgressController;
  platform::Ref<platform::Text> errorText;
  float activityTurnOffDelay = 20;
  float lastTimeActivityDone = 0;
  bool activateShower = false;
  std::string currentlyActiveActivity;
  ObjectRef currentActiveExtraObject;
  static constexpr const char* RESOURCE_DIRECTORY_LOCATION = "Items/Sprites/";
  static constexpr const char* HAND_TAG = "Hand";
  std::vector<ObjectRef> randomPlayStartpositions;
  inline static platform::Ref<GameController> instance;

  // The food panel's anchored Y in view and out of view. It waits below the
  // bottom edge, so it comes and goes that way and never crosses the screen;
  // far enough below that the band a 21:9 screen leaves under the shrunk
  // interface does not show it.
  static constexpr float kFoodPanelShownY = 30;
  static constexpr float kFoodPanelHiddenY = -720;

  void SwitchToDifferentEnvironment(const std::string& interactionType);
  void OpenEnvironment(Room room);
  void ShowExtraObjects(ObjectTypeID type);
  void ShowPanelInventory(bool value);
  bool CanPlay();
  void ShowProgressFullNotification();

  void AddExperience(float xp, float progressAmount);
  void AddExperienceOnStartup(float xp, float progressAmount);
  int GetCurrentLevel() const;

  bool IsRegistrationAlertDenied();
  bool IsDailyRewardPossible();

  // Makes toy `objectIndex` the thrower's play object and says whether throwing is on.
  void SetObjectToPlay(int objectIndex, const ItemAssetInfo* item, bool turnOn);
  void SetFootballLocalPosition(glm::vec3 ballPos);
  platform::GameObject* GetRandomStartPosition() const;
  void SetScrolling(bool value) { scrolling = value; }

  // Food: the buttons, buying, serving, eating and taking back (the rules live in FoodInventory).
  void LoadInventoryItems(const std::string& type);
  void AddFoodItem(const std::string& foodID, int foodXp, float foodProgressFillAmount, const Picture& foodIcon,
                   const std::string& foodImageURL);
  void ShowInventoryPanelButtons();
  void SelectNextFoodItemLayout(bool isNext);
  void AddFoodOnTable(FoodInventoryButtonController* controller);
  bool HasSameItemOnTableById(const std::string& id) const;
  bool HasSameItemOnTable(const platform::Transform& foodItem) const;
  void RemoveFoodFromInventory(const std::string& foodID, platform::GameObject& foodItemGO);
  void CancelFoodFromInventory();
  void CancelFood(const std::string& foodID, platform::GameObject& foodItemGO);
  // Beds, bathtubs and toys: the item panels and the models in the rooms.
  void ShowPermanentItems(const std::string& type, bool turnOn);
  void ChangeParmanentItems(const std::string& type, int index, const ItemAssetInfo* itemAssetInfo, bool turnOn);
  void UpdateItem(NonconsumableItem& mainItem, const ItemAssetInfo* itemAssetInfo, const std::string& type, int index,
                  bool turnOn);
  // The choice of that type ("Sleep", "Bath", "Play"); nullptr for any other.
  NonconsumableItem* NonconsumableFor(const std::string& type);
  // The item in use of that type: the one chosen in this scene, else the one the record names; nullptr for none.
  const ItemAssetInfo* ItemInUse(const std::string& type);

  // The packed item picture of that name; the same shared picture whether `recreate` or not.
  Picture LoadImageFromLocal(const std::string& fileName, bool recreate);
  ItemAssetInfo* GetItemAssetInfo(const std::string& type, const std::string& itemName);
  std::string GetItemImageURl(const std::string& type, const std::string& itemName);

  void OnClickARScene();
  void OnClickShowCurrencyPanel();
  void SetErrorMessage(const std::string& text);

  // Whether the food panel is out of view (its next show slides it in).
  bool FoodPanelHidden() const { return moveDown; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void HideFoodPanel();
  void SetTapHandlerEnabled(bool enabled) const;
  bool TutorialOn() const;
  void SendPuppy(const ObjectRef& start, const ObjectRef& target);
  void GiveExperience(float xp, float progressAmount);
  // "Go to shop": the food inventory is empty and the puppy hungry.
  void OfferTheShop();

  int currentActiveFoodItemLayout = 0;
  bool moveDown = true;
};
