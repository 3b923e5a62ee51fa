/*
 * Runs the home around one open activity: SwitchToDifferentEnvironment closes the old one, picks
 * the progress bar of the new one, then moves the puppy and shows the room, objects and panels
 * that go with it. ShowExtraObjects also stamps the time, which Update compares with the clock to
 * put a quiet table away. Food calls pass through to FoodInventory with this controller as their
 * context, and bed, bath and toy choices reach their item panels through UpdateItem. Experience
 * goes to the level and to the bar of the current activity. When the home closes, served food
 * returns to its stacks before the record is saved.
 */
#include "home/GameController.h"

#include "data/AssetInfo.h"
#include "data/JSONSerializer.h"
#include "data/PlayerFile.h"
#include "home/FoodInventoryButtonController.h"
#include "home/ItemPanelController.h"
#include "home/ItemPictures.h"
#include "data/PrefStrings.h"
#include "data/UserInfo.h"
#include "platform/core/DateText.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/WallClock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/prefs/Prefs.h"
#include "platform/tween/Tween.h"
#include "progression/LevelData.h"
#include "puppy/Interaction.h"
#include "puppy/ObjectThrow.h"
#include "puppy/PlayerController.h"
#include "shell/FadeController.h"
#include "shell/NotificationAlertController.h"
#include "startup/AnalyticsEventNames.h"
#include "startup/CloudStoreDatabase.h"
#include "startup/CloudUserDatabase.h"
#include "tutorial/TutorialController.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

// An empty reference is skipped, so callers can switch long lists of objects without testing each
// one.
void SetShown(const GameController::ObjectRef& object, bool shown) {
  if (platform::GameObject* target = object.get()) target->SetActive(shown);
}

void QueueOneButtonAlert(const std::string& title, const std::string& text, bool showTransition) {
  if (auto* alerts = NotificationAlertController::instance.get()) alerts->AddNotificationAlert(title, text, {}, showTransition);
}

// Hours from a stored date text to now; nothing when the text is missing or does not read as a date.
std::optional<double> HoursSincePref(const std::string& key) {
  if (!platform::Prefs::HasKey(key)) return std::nullopt;
  const std::optional<platform::DateTime> moment = platform::DateText::Parse(platform::Prefs::GetString(key));
  if (!moment) return std::nullopt;
  // For example, 90000 seconds give 25 hours. A stored moment ahead of the clock gives a negative
  // number, which both daily checks treat as less than a day.
  return platform::WallClock::Now().SecondsSince(*moment) / 3600.0;
}

PlayerController* Puppy() { return PlayerController::instance.get(); }

platform::Transform* PlaceOf(const GameController::ObjectRef& object) {
  platform::GameObject* place = object.get();
  return place != nullptr ? &place->transform() : nullptr;
}

void StampNow(const std::string& key) {
  platform::Prefs::SetString(key, platform::DateText::Format(platform::WallClock::Now()));
}

}  // namespace

void GameController::Awake() {
  // The first home keeps the role; a later one leaves both the instance and the record's food hook
  // alone.
  if (instance) return;
  instance = this;
  // Served food is still the player's: every record written while it is on the table holds it.
  platform::Ref<GameController> self(this);
  // The hook is static and can outlive this home, so it holds a Ref and reports no units once the
  // home is gone.
  UserInfo::foodOutOfStacks = [self] {
    GameController* home = self.get();
    return home != nullptr ? home->foodInventory.UnitsOnTable(*home) : std::vector<UserInfo::FoodInventory>{};
  };
}

void GameController::Start() {
  // A thrower that is already set is kept; the scene is searched only when there is none.
  if (!objectThrow) objectThrow = FindObjectOfType<ObjectThrow>();
}

bool GameController::TutorialOn() const {
  // The tutorial set on this home decides if there is one; otherwise the shared tutorial state
  // does.
  const TutorialController* own = tutorial.get();
  return own != nullptr ? own->isOnTutorial : TutorialController::IsTutorialOn();
}

void GameController::SwitchToDifferentEnvironment(const std::string& interactionType) {
  // The copy matters: a caller may pass currentlyActiveActivity itself, which is overwritten
  // below, and the last branch clears the id before it is recorded.
  std::string t = interactionType;
  if (ActivityProgressController* current = currentActivityProgressController.get()) {
    // Opening the activity that is already open skips the closing tween and GetPuppyOut, but still
    // clears the idle mark below.
    if (currentlyActiveActivity != t) {
      current->Tween(false);
      if (PlayerController* puppy = Puppy()) puppy->GetPuppyOut();
    }
    current->isIdleActivity = false;
  }

  currentlyActiveActivity = t;
  HappinessBarController* happiness = happinessBarController.get();
  // This replaces the old bar, so it has to come after the closing tween above. The branches below
  // need the new bar: ShowExtraObjects reads its fill, and the filled alert keeps its flag on it.
  currentActivityProgressController = happiness != nullptr ? happiness->GetActivityController(t) : nullptr;
  if (!t.empty())
    if (ActivityProgressController* next = currentActivityProgressController.get()) next->Tween(true);

  PlayerController* puppy = Puppy();
  if (t == PrefStrings::EatID) {
    OpenEnvironment(Room::Livingroom);
    ShowExtraObjects(ObjectTypeID::Eat);
    if (puppy != nullptr) puppy->Sit();
    SetTapHandlerEnabled(true);
  } else if (t == PrefStrings::PlayID) {
    // Asked once and stored, because each refusal queues an alert. SetObjectToPlay later reads the
    // stored answer to decide whether a toy counts as in use.
    const bool canPlay = CanPlay();
    if (ObjectThrow* thrower = objectThrow.get()) thrower->canPlay = canPlay;
    // Taps stay off until the playground is shown, while the puppy's state and the rooms are being
    // changed.
    SetTapHandlerEnabled(false);
    if (puppy != nullptr) {
      puppy->SetPhysicsProperties(false);
      puppy->isWalking = false;
      puppy->Interaction();
      puppy->playerShifter = nullptr;
    }
    // Takes back the food still served before the table's room is left; the toilet, bath and sleep
    // branches do the same.
    CancelFoodFromInventory();
    OpenEnvironment(Room::Playground);
    HideFoodPanel();
    SetTapHandlerEnabled(true);
    // The index is that of the toy used last. ChangeParmanentItems drops this call while the item
    // list is scrolling.
    ChangeParmanentItems(PrefStrings::PlayID, play.lastActiveModel, nullptr, true);
  } else if (t == PrefStrings::ToiletID) {
    if (puppy != nullptr) puppy->SetPhysicsProperties(false);
    SendPuppy(bathroomWalkPos, bathroomToiletWalkPosTarget);
    SetTapHandlerEnabled(true);
    if (puppy != nullptr) puppy->isSwimming = false;
    CancelFoodFromInventory();
    ShowExtraObjects(ObjectTypeID::Toilet);
    OpenEnvironment(Room::Bathroom);
  } else if (t == PrefStrings::BathID) {
    if (puppy != nullptr) puppy->SetPhysicsProperties(false);
    SendPuppy(bathroomWalkPos, bathroomBathtubWalkPosTarget);
    CancelFoodFromInventory();
    ShowExtraObjects(ObjectTypeID::Bath);
    OpenEnvironment(Room::Bathroom);
    SetTapHandlerEnabled(true);
  } else if (t == PrefStrings::SleepID) {
    if (puppy != nullptr) puppy->SetPhysicsProperties(false);
    SendPuppy(livingRoomWalkPos, livingRoomWalkPosTarget);
    CancelFoodFromInventory();
    ShowExtraObjects(ObjectTypeID::Sleep);
    OpenEnvironment(Room::Livingroom);
    // ShowExtraObjects has just updated the bed with turnOn false; this second pass repeats it for
    // the same model with turnOn true.
    ShowPermanentItems(PrefStrings::SleepID, true);
    SetTapHandlerEnabled(true);
    if (puppy != nullptr) puppy->isSwimming = false;
  } else {
    // Reached for an empty id, for "None" and for an id that matches no activity.
    OpenEnvironment(Room::None);
    if (t == "None") ShowExtraObjects(ObjectTypeID::None);
    if (puppy != nullptr) puppy->Idle();
    t.clear();
    // Whatever the id was, no activity is open now; the puppy's idle pose says the same.
    currentlyActiveActivity.clear();
  }

  if (UserInfo::instance) {
    // In the last branch the id is empty by now, so the record then names no room.
    UserInfo::Instance().lastSelectedRoom = t;
    if (auto* database = CloudUserDatabase::instance.get(); database != nullptr && !UserInfo::Instance().isAtIdleActivity)
      database->UploadUserStatToCloudDB(false);
  }
  // Comes last because the branches above, and ShowExtraObjects within them, settle
  // currentlyActiveActivity; after the last branch it is empty.
  if (PlayerController* placed = Puppy()) placed->SetScale(currentlyActiveActivity);
}

void GameController::SetTapHandlerEnabled(bool enabled) const {
  if (Interaction* tap = interaction.get()) tap->SetEnabled(enabled);
}

// Walks the puppy to an activity that can still give experience; a full one gets it placed there and the filled alert.
void GameController::SendPuppy(const ObjectRef& start, const ObjectRef& target) {
  const HappinessBarController* happiness = HappinessBarController::instance.get();
  PlayerController* puppy = Puppy();
  // Without a happiness bar nothing counts as full, so the puppy still walks.
  if (happiness == nullptr || happiness->IsExperienceGrantable()) {
    if (puppy != nullptr) puppy->SetTarget(PlaceOf(start), PlaceOf(target));
    return;
  }
  if (puppy != nullptr) puppy->SetDogDefaultEnvironmentPosition(PlaceOf(target));
  ShowProgressFullNotification();
}

void GameController::OpenEnvironment(Room room) {
  SetShown(playground, room == Room::Playground);
  // Room::None keeps the living room in view, so closing an activity does not leave the home
  // blank. Only the food collection below tells it apart from Room::Livingroom.
  SetShown(bedroom, room == Room::Livingroom || room == Room::None);
  SetShown(bathroom, room == Room::Bathroom);
  SetShown(panel_PlayItems, room == Room::Playground);
  SetShown(foodCollectionParent, room == Room::Livingroom);
  SetShown(bigBall, false);
  // Leaving the playground switches the thrower off here; entering it does not switch it on, as
  // that is left to SetObjectToPlay.
  if (ObjectThrow* thrower = objectThrow.get(); thrower != nullptr && room != Room::Playground) thrower->SetEnabled(false);
  if (room == Room::Bathroom) SetShown(newspaper, false);
  if (room == Room::Playground) {
    SetShown(panel_Bed, false);
    SetShown(panel_Bathtubs, false);
  }
}

void GameController::ShowExtraObjects(ObjectTypeID type) {
  SetShown(sleepZzzObject, false);
  switch (type) {
    case ObjectTypeID::Eat: {
      SetShown(foodCollectionParent, true);
      SetShown(table, true);
      // This is the object Update puts away. The other cases leave the reference on the table they
      // hide, and Update then stops at its activeSelf test.
      currentActiveExtraObject = table;
      SetShown(bigBall, false);
      SetShown(panel_Bed, false);
      SetShown(panel_Bathtubs, false);
      // Slides the panel in only if it was out of view; see ShowPanelInventory for a repeated
      // call.
      ShowPanelInventory(true);
      currentlyActiveActivity = PrefStrings::EatID;
      LoadInventoryItems(PrefStrings::EatID);
      SetShown(bedModelCollectionParent, false);
      const ActivityProgressController* current = currentActivityProgressController.get();
      const bool noFood = UserInfo::instance && UserInfo::Instance().foodInventoryDictionary.empty();
      // With an empty inventory, a shown fill of 0.5 offers the shop and 0.6 does not. Without a
      // user record noFood is false, so no offer is made.
      if (current != nullptr && current->ShownFill() <= 0.5f && noFood) OfferTheShop();
      break;
    }
    case ObjectTypeID::Sleep:
      SetShown(foodCollectionParent, false);
      SetShown(bigBall, false);
      SetShown(table, false);
      SetShown(bedModelCollectionParent, true);
      SetShown(bathModelCollectionParent, false);
      SetShown(panel_Bed, true);
      SetShown(panel_Bathtubs, false);
      HideFoodPanel();
      currentlyActiveActivity = PrefStrings::SleepID;
      // Goes through ChangeParmanentItems rather than ShowPermanentItems, because only the former
      // also calls the tutorial.
      ChangeParmanentItems(PrefStrings::SleepID, sleep.lastActiveModel, nullptr, false);
      break;
    case ObjectTypeID::Bath:
      SetShown(bigBall, false);
      SetShown(table, false);
      SetShown(toilet, false);
      SetShown(foodCollectionParent, false);
      SetShown(bedModelCollectionParent, false);
      SetShown(bathModelCollectionParent, true);
      SetShown(panel_Bed, false);
      SetShown(panel_Bathtubs, true);
      SetShown(newspaper, false);
      HideFoodPanel();
      activateShower = false;
      currentlyActiveActivity = PrefStrings::BathID;
      ChangeParmanentItems(PrefStrings::BathID, bath.lastActiveModel, nullptr, true);
      break;
    case ObjectTypeID::Toilet:
      SetShown(bigBall, false);
      SetShown(table, false);
      SetShown(toilet, true);
      SetShown(foodCollectionParent, false);
      SetShown(bedModelCollectionParent, false);
      SetShown(bathModelCollectionParent, false);
      SetShown(panel_Bed, false);
      SetShown(panel_Bathtubs, false);
      SetShown(newspaper, false);
      HideFoodPanel();
      activateShower = false;
      currentlyActiveActivity = PrefStrings::ToiletID;
      break;
    case ObjectTypeID::Play:
      SetShown(foodCollectionParent, false);
      SetShown(bigBall, true);
      SetShown(table, false);
      SetShown(panel_Bed, false);
      SetShown(panel_Bathtubs, false);
      HideFoodPanel();
      currentlyActiveActivity = PrefStrings::PlayID;
      break;
    case ObjectTypeID::None:
      SetShown(foodCollectionParent, false);
      SetShown(bigBall, false);
      SetShown(table, false);
      SetShown(panel_Bed, false);
      SetShown(panel_Bathtubs, false);
      HideFoodPanel();
      currentlyActiveActivity.clear();
      if (PlayerController* puppy = Puppy()) {
        puppy->puppyIdle = false;
        puppy->Swim(false, false);
      }
      SetShown(bathModelCollectionParent, false);
      SetShown(bedModelCollectionParent, false);
      // Returns before the time stamp: putting things away is not an activity and must not restart
      // the quiet countdown.
      return;
  }
  // Restarts the countdown in Update, and the line below undoes the idle mark that Update sets
  // when it runs out.
  lastTimeActivityDone = static_cast<float>(platform::Time::time());
  if (PlayerController* puppy = Puppy()) puppy->puppyIdle = false;
}

void GameController::ShowPanelInventory(bool value) {
  platform::RectTransform* panel = panel_FoodInventory.get();
  // Acts as a toggle for a show request: a hidden panel slides in, while one already shown falls
  // through and slides out. A false value hides it in either state.
  if (value && moveDown) {
    if (panel != nullptr) platform::Tween::DOAnchorPosY(*panel, kFoodPanelShownY, 1.0f);
    moveDown = false;
    return;
  }
  HideFoodPanel();
}

void GameController::HideFoodPanel() {
  if (platform::RectTransform* panel = panel_FoodInventory.get()) platform::Tween::DOAnchorPosY(*panel, kFoodPanelHiddenY, 1.0f);
  // Set at once and not when the one-second slide ends, so a show request made during the slide is
  // still honoured. It is set even when no panel is there.
  moveDown = true;
}

void GameController::Update() {
  // With the default delay of 20, a table opened at time 100 stays until 120. The tutorial test
  // below keeps it out for as long as a tutorial runs.
  if (static_cast<float>(platform::Time::time()) - lastTimeActivityDone < activityTurnOffDelay) return;
  if (TutorialOn()) return;
  platform::GameObject* extra = currentActiveExtraObject.get();
  // Once the object is inactive, later frames end here, so the panel's hiding slide is not started
  // anew on each of them.
  if (extra == nullptr || !extra->activeSelf()) return;
  HideFoodPanel();
  extra->SetActive(false);
  if (PlayerController* puppy = Puppy()) puppy->puppyIdle = true;
}

bool GameController::CanPlay() {
  const HappinessBarController* happiness = happinessBarController.get();
  const ActivityProgressController* food = happiness != nullptr ? happiness->GetActivityController(PrefStrings::EatID) : nullptr;
  // A missing food bar counts as an empty stomach.
  const double fill = food != nullptr ? static_cast<double>(food->ShownFill()) : 0.0;
  // A fill of 0.5 lets the puppy play; 0.4 queues the alert and refuses, unless a tutorial is on.
  // Since every refusal queues an alert, this is not a plain query to call repeatedly.
  if (fill >= 0.45 || TutorialOn()) return true;
  QueueOneButtonAlert("Your Puppy is Hungry", "Please fill his stomach, he can't play if he is hungry!", false);
  return false;
}

void GameController::ShowProgressFullNotification() {
  ActivityProgressController* current = currentActivityProgressController.get();
  if (current == nullptr) return;
  const float r = platform::Random::Value();
  // A roll of 0.5 stays silent if this activity has already shown the alert or a tutorial is on. A
  // roll of 0.95 shows it even then, so the reminder comes back now and then.
  if (r < 0.9f && (current->shownFilledNotification || TutorialOn())) return;
  QueueOneButtonAlert("Activity Progress is filled 100%", "Please fill up the other activities.", false);
  current->shownFilledNotification = true;
}

void GameController::AddExperience(float xp, float progressAmount) {
  if (TutorialOn()) return;
  // When no more experience can be granted, both the experience and the progress are dropped and
  // the alert is tried instead. A missing happiness bar lets them through.
  if (const HappinessBarController* happiness = HappinessBarController::instance.get();
      happiness != nullptr && !happiness->IsExperienceGrantable()) {
    ShowProgressFullNotification();
    return;
  }
  GiveExperience(xp, progressAmount);
}

// Unlike AddExperience, this does not ask whether experience is grantable, so it is given even
// when the bars are full, and no alert appears. A tutorial still blocks it.
void GameController::AddExperienceOnStartup(float xp, float progressAmount) {
  if (TutorialOn()) return;
  platform::log::Info("Adding xp: " + std::to_string(xp));
  GiveExperience(xp, progressAmount);
}

void GameController::GiveExperience(float xp, float progressAmount) {
  // The fraction is cut off towards zero: 7.9 gives 7 points and 0.9 gives none.
  if (LevelData* levels = levelData.get()) levels->AddExperience(static_cast<int>(std::trunc(xp)));
  // Zero progress means experience for the level alone; the activity's bar is then not touched.
  if (progressAmount == 0) return;
  if (ActivityProgressController* current = currentActivityProgressController.get()) current->UpdateActivity(progressAmount);
}

int GameController::GetCurrentLevel() const {
  const LevelData* levels = levelData.get();
  // 0 stands for a home without level data.
  return levels != nullptr ? levels->currentLevel : 0;
}

bool GameController::IsRegistrationAlertDenied() {
  const std::optional<double> hours = HoursSincePref(PrefStrings::DailyLoginID);
  if (!hours) return false;
  // A stamp 10 hours old denies the alert and stays as it is. One 30 hours old is replaced by the
  // present time and the alert is allowed, so the next call within a day is denied again.
  if (*hours <= 24.0) return true;
  StampNow(PrefStrings::DailyLoginID);
  return false;
}

bool GameController::IsDailyRewardPossible() {
  // The first check only starts the clock: it stores the present time and gives no reward, so the
  // earliest reward comes more than 24 hours later.
  if (!platform::Prefs::HasKey(PrefStrings::DailyLoginReward)) {
    StampNow(PrefStrings::DailyLoginReward);
    return false;
  }
  const std::optional<double> hours = HoursSincePref(PrefStrings::DailyLoginReward);
  if (!hours || *hours <= 24.0) return false;
  // Asking uses the reward up. After 25 hours the first call stamps the time and returns true, and
  // a second call right after it returns false.
  StampNow(PrefStrings::DailyLoginReward);
  return true;
}

void GameController::SetObjectToPlay(int objectIndex, const ItemAssetInfo* item, bool turnOn) {
  ObjectThrow* thrower = objectThrow.get();
  if (thrower == nullptr) {
    platform::log::Warning("GameController::SetObjectToPlay: the home has no thrower; the playground needs an ObjectThrow.");
    return;
  }
  thrower->SetEnabled(true);
  // A choice that comes by its place among the Play items alone is named by the
  // catalog, so each catch pays the toy thrown and not the one chosen before it.
  CloudStoreDatabase* store = cloudStoreDB.get();
  // An item passed in is used as it is; the catalog list is looked up only without one.
  const std::vector<ItemAssetInfo>* toys =
      item == nullptr && store != nullptr ? store->LoadHUDItems(store->GetNavbarIndex(PrefStrings::PlayID)) : nullptr;
  // An index outside the list leaves the item null. The thrower is still given the index, but the
  // home's toy in use does not change.
  if (toys != nullptr && objectIndex >= 0 && objectIndex < static_cast<int>(toys->size()))
    item = &(*toys)[static_cast<std::size_t>(objectIndex)];
  thrower->SetObject(objectIndex, item);
  // The thrower takes no toy for a hungry puppy; one it took is the home's toy in use too.
  if (item != nullptr && thrower->canPlay) play.currentSelectedItemAssetInfo = *item;
  thrower->playGame = turnOn;
}

void GameController::SetFootballLocalPosition(glm::vec3 ballPos) {
  platform::GameObject* ball = bigBall.get();
  platform::GameObject* hand = platform::GameObject::FindWithTag(HAND_TAG);
  if (ball == nullptr || hand == nullptr) return;
  // The parent is set first, so that ballPos is then measured from the hand and not from the
  // ball's former parent.
  ball->transform().SetParent(&hand->transform());
  ball->transform().SetLocalPosition(ballPos);
}

platform::GameObject* GameController::GetRandomStartPosition() const {
  // Callers must expect nullptr for an empty list, and also when the chosen entry is itself an
  // empty reference.
  if (randomPlayStartpositions.empty()) return nullptr;
  const int index = platform::Random::Range(0, static_cast<int>(randomPlayStartpositions.size()));
  return randomPlayStartpositions[static_cast<std::size_t>(index)].get();
}

void GameController::OfferTheShop() {
  auto* alerts = NotificationAlertController::instance.get();
  if (alerts == nullptr) return;
  // The alert waits in a queue and may be answered after the home is gone, so its button looks up
  // the home, the queue and the shop again when it is pressed.
  platform::Ref<GameController> self(this);
  alerts->AddNotificationAlert(
      "Go to shop", "Freeze is empty, go to shop",
      [self] {
        if (auto* queue = NotificationAlertController::instance.get()) queue->CloseButton();
        if (GameController* home = self.get())
          if (CloudStoreDatabase* store = home->cloudStoreDB.get()) store->ShowStore(PrefStrings::EatID);
      },
      true);
}

void GameController::LoadInventoryItems(const std::string& type) { foodInventory.LoadInventoryItems(*this, type); }

void GameController::AddFoodItem(const std::string& foodID, int foodXp, float foodProgressFillAmount,
                                 const Picture& foodIcon, const std::string& foodImageURL) {
  foodInventory.AddFoodItem(*this, foodID, foodXp, foodProgressFillAmount, foodIcon, foodImageURL);
}

void GameController::ShowInventoryPanelButtons() { foodInventory.ShowInventoryPanelButtons(); }

void GameController::SelectNextFoodItemLayout(bool isNext) { foodInventory.SelectNextFoodItemLayout(*this, isNext); }

void GameController::AddFoodOnTable(FoodInventoryButtonController* controller) {
  // FoodInventory takes the button by reference, so a null one has to be stopped here.
  if (controller != nullptr) foodInventory.AddFoodOnTable(*this, *controller);
}

bool GameController::HasSameItemOnTableById(const std::string& id) const { return foodInventory.HasSameItemOnTableById(id); }

bool GameController::HasSameItemOnTable(const platform::Transform& foodItem) const {
  return foodInventory.HasSameItemOnTable(foodItem);
}

void GameController::RemoveFoodFromInventory(const std::string& foodID, platform::GameObject& foodItemGO) {
  foodInventory.RemoveFoodFromInventory(*this, foodID, foodItemGO);
}

void GameController::CancelFoodFromInventory() { foodInventory.CancelFoodFromInventory(*this); }

void GameController::CancelFood(const std::string& foodID, platform::GameObject& foodItemGO) {
  foodInventory.CancelFood(*this, foodID, foodItemGO);
}

NonconsumableItem* GameController::NonconsumableFor(const std::string& type) {
  // The pointers lead to this home's own members, so they are valid only while the home lives, and
  // changes made through them change the home's choice. Eating and the toilet have no such choice
  // and get nullptr.
  if (type == PrefStrings::SleepID) return &sleep;
  if (type == PrefStrings::BathID) return &bath;
  if (type == PrefStrings::PlayID) return &play;
  return nullptr;
}

void GameController::ShowPermanentItems(const std::string& type, bool turnOn) {
  // Shows the model used last without calling the tutorial; a type without a choice does nothing.
  if (NonconsumableItem* item = NonconsumableFor(type)) UpdateItem(*item, nullptr, type, item->lastActiveModel, turnOn);
}

void GameController::ChangeParmanentItems(const std::string& type, int index, const ItemAssetInfo*, bool turnOn) {
  if (TutorialController* guide = TutorialController::instance.get()) guide->MoveToNextSessionIfOnTutorial({});
  if (type == PrefStrings::SleepID || type == PrefStrings::BathID) {
    // The dereference holds because NonconsumableFor has an entry for both ids tested above. An id
    // added to that test needs one there too.
    UpdateItem(*NonconsumableFor(type), nullptr, type, index, turnOn);
    return;
  }
  // A toy touched while the list scrolls was only dragged past, not chosen.
  if (type != PrefStrings::PlayID || scrolling) return;
  if (ObjectThrow* thrower = objectThrow.get()) thrower->allowFollowingObject = false;
  UpdateItem(play, nullptr, type, index, turnOn);
}

void GameController::UpdateItem(NonconsumableItem& mainItem, const ItemAssetInfo*, const std::string& type, int index,
                                bool turnOn) {
  // The type is filled in at first use and kept afterwards, even if the store or the panel turns
  // out to be missing below.
  if (mainItem.type.empty()) mainItem.type = type;
  CloudStoreDatabase* store = cloudStoreDB.get();
  ItemPanelController* panel = mainItem.itemPanelController.get();
  if (store == nullptr || panel == nullptr) return;
  // The type leads to a navbar index and that to the catalog's list, so the item index counts
  // within the items of this type alone.
  panel->UpdateItem(mainItem, store->LoadHUDItems(store->GetNavbarIndex(type)), index, turnOn);
}

const ItemAssetInfo* GameController::ItemInUse(const std::string& type) {
  NonconsumableItem* choice = NonconsumableFor(type);
  if (choice == nullptr) return nullptr;
  // Points into the home's own choice, so it should not be held past the next change of that
  // choice.
  if (choice->currentSelectedItemAssetInfo) return &*choice->currentSelectedItemAssetInfo;
  if (!UserInfo::instance) return nullptr;
  const UserInfo& user = UserInfo::Instance();
  // Only the sleep, bath and play types get this far, so the last arm can stand for play without a
  // test.
  const std::string& named = type == PrefStrings::SleepID ? user.lastSelectedBedId
                             : type == PrefStrings::BathID ? user.lastSelectedBathId
                                                           : user.lastSelectedPlayId;
  return GetItemAssetInfo(type, named);
}

GameController::Picture GameController::LoadImageFromLocal(const std::string& fileName, bool) {
  return ItemPictures::Packed(fileName);
}

ItemAssetInfo* GameController::GetItemAssetInfo(const std::string& type, const std::string& itemName) {
  CloudStoreDatabase* store = cloudStoreDB.get();
  return store != nullptr ? store->GetItemAssetInfo(type, itemName) : nullptr;
}

std::string GameController::GetItemImageURl(const std::string& type, const std::string& itemName) {
  const CloudStoreDatabase* store = cloudStoreDB.get();
  return store != nullptr ? store->GetItemImageURl(type, itemName) : std::string();
}

void GameController::OnClickARScene() {
  // Logged before the scene change is started; without a database the scene still changes.
  if (auto* database = CloudUserDatabase::instance.get()) database->LogEvent(AnalyticsEventNames::EVENT_LOG_AR_SCENE);
  FadeController::LoadSceneFaded(PrefStrings::ARScene);
}

void GameController::OnClickShowCurrencyPanel() { SetShown(currencyPanel, true); }

void GameController::SetErrorMessage(const std::string& text) {
  if (platform::Text* line = errorText.get()) line->SetText(text);
}

void GameController::OnDestroy() {
  // Food still on the table goes back into its stacks before the save: the player paid for it.
  foodInventory.ReturnUnitsOnTable(*this);
  // Only the home that set the hook clears it, so a second home turned away in Awake does not cut
  // off the first. The units are already back in their stacks, so the save below needs no hook to
  // find them.
  if (instance.get() == this) UserInfo::foodOutOfStacks = nullptr;
  // The writer logs a failed write; the last saved file stays on the disk then.
  if (UserInfo::instance) PlayerFile::SaveRecord(UserInfo::Instance());
}
