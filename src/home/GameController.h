#pragma once
// The centre of the home: which care activity is open, the room that goes
// with it and its objects and panels, the food panel's slide, the table that
// goes away when the home is quiet, the play gate, the way experience and care
// reach the level and the bars, the two once-a-day checks, and the save when
// the home closes.

#include "home/ActivityProgressController.h"
#include "home/HappinessBarController.h"
#include "home/HomeEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

class Interaction;
class ItemAssetInfo;
class LevelData;
class ObjectThrow;
class TutorialController;

class GameController : public platform::Component {
 public:
  using ObjectRef = platform::Ref<platform::GameObject>;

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

  // The food panel's anchored Y in view and out of view.
  static constexpr float kFoodPanelShownY = 30;
  static constexpr float kFoodPanelHiddenY = 1200;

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
  // The toy the player last chose, else the first; the item panel takes this over once it chooses toys.
  void ChooseSavedToy();

  int currentActiveFoodItemLayout = 0;
  bool moveDown = true;
};
