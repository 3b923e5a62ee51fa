/*
 * Assembles the home scene: three rooms, a camera, the interface, and the components that join
 * them. The build runs from things to wiring: the rooms and the interface come first and hand back
 * structs of their parts, and the Wire functions then attach controllers to those parts and store
 * references in the one GameController. Clicks and taps travel through subscribed lambdas that
 * hold a Ref and test it before calling the controller. Several steps read what an earlier one
 * stored, so the order of calls in BuildMainScene matters.
 */
#include "scenes/MainScene.h"

#include "ar/ShowARButton.h"
#include "data/PrefStrings.h"
#include "home/ActivityController.h"
#include "home/ActivityProgressController.h"
#include "home/GameController.h"
#include "home/HappinessBarController.h"
#include "home/HomeForPuppy.h"
#include "home/ItemPanelController.h"
#include "home/PetUIController.h"
#include "home/UserAssets.h"
#include "platform/render/Camera.h"
#include "progression/LevelData.h"
#include "puppy/InputController.h"
#include "puppy/Interaction.h"
#include "puppy/ObjectThrow.h"
#include "puppy/PlayObject.h"
#include "puppy/PlayerController.h"
#include "puppy/PlayerLoader.h"
#include "puppy/PlayerShifter.h"
#include "puppy/StartShower.h"
#include "puppy/SwimmingPositionController.h"
#include "puppy/SwipeController.h"
#include "scenes/CareColours.h"
#include "scenes/EasyControlsWiring.h"
#include "scenes/RoomCamera.h"
#include "scenes/Widgets.h"
#include "scenes/art/Bathroom.h"
#include "scenes/art/FoodModels.h"
#include "scenes/art/HomeHud.h"
#include "scenes/art/HomePuppy.h"
#include "scenes/art/LivingRoom.h"
#include "scenes/art/Moods.h"
#include "scenes/art/Playground.h"
#include "scenes/art/Props.h"
#include "scenes/art/Toys.h"
#include "scenes/art/puppies/PuppyModel.h"
#include "scenes/templates/AdOverlay.h"
#include "scenes/templates/Fade.h"
#include "scenes/templates/Sound.h"
#include "scenes/templates/AlertPanel.h"
#include "scenes/templates/Exit.h"
#include "scenes/templates/LoadingPanel.h"
#include "scenes/templates/RatingOverlay.h"
#include "scenes/templates/AwayCard.h"
#include "scenes/templates/SettingsFan.h"
#include "scenes/templates/Tutorial.h"
#include "shell/NotificationAlertController.h"
#include "shell/ScreenResolutionFixWithScale.h"
#include "startup/CloudStoreDatabase.h"
#include "startup/CloudUserDatabase.h"
#include "startup/LoadingScreen.h"
#include "startup/UserStats.h"
#include "tutorial/TutorialController.h"

#include <array>
#include <optional>
#include <string>

namespace scenes {
namespace {

// The rooms stand apart so that no room ever shows through another's open side.
constexpr glm::vec3 kLivingRoomAt{0, 0, 0};
constexpr glm::vec3 kBathroomAt{40, 0, 0};
constexpr glm::vec3 kPlaygroundAt{-40, 0, 0};

// The parts of the three built rooms, passed to the wiring functions while the scene is put
// together. bigBall is null until BuildWorld fills it, and the wiring reads it after that.
struct World {
  art::LivingRoomParts living;
  art::BathroomParts bath;
  art::PlaygroundParts yard;
  platform::GameObject* bigBall = nullptr;
};

// Builds the rooms in the order of World's fields, which the brace initialiser relies on. The
// ball's place is given from the playground's origin: (-40, 0, 0) plus (2, 0, 1.5) puts it at
// (-38, 0, 1.5).
World BuildWorld(platform::Scene& scene) {
  World world{art::LivingRoom(scene, kLivingRoomAt), art::Bathroom(scene, kBathroomAt),
              art::Playground(scene, kPlaygroundAt)};
  // Outside every room: the living room and the playground both use it, and the puppy carries it.
  world.bigBall = &art::BigBall(scene, nullptr, kPlaygroundAt + glm::vec3(2.0f, 0, 1.5f));
  // Starts hidden. Both the GameController and the ObjectThrow are given this same object later,
  // so a change to its state by one is seen by the other.
  world.bigBall->SetActive(false);
  return world;
}

// Returns the camera's object rather than the camera, because WirePlay hangs the throwing hand
// under it.
platform::GameObject& BuildCamera(platform::Scene& scene, const World& world) {
  platform::GameObject& object = scene.CreateGameObject("Main Camera");
  object.SetTag(platform::Camera::kMainCameraTag);
  auto& camera = object.AddComponent<platform::Camera>();
  camera.SetFieldOfView(45);
  camera.SetClipPlanes(0.3f, 200);
  auto& framing = object.AddComponent<RoomCamera>();
  // Idle in the home the player sees the whole room; once an activity is open
  // the camera comes close and keeps the puppy in frame as it walks, swims and
  // plays. It does what a follow camera would, but never leaves the shown room
  // and fits every screen shape, so the home needs no CameraFollow as well.
  framing.closeUp = [] {
    // Looked up on each call, since the GameController is created after the camera and is not
    // there yet when this lambda is made. Sleeping gives true; an empty activity, playing, or no
    // home at all gives false, which means the wide view.
    const GameController* home = GameController::instance.get();
    // Fetch needs the whole yard in view: the toy flies far and high, and the puppy runs all over.
    return home != nullptr && !home->currentlyActiveActivity.empty() &&
           home->currentlyActiveActivity != PrefStrings::PlayID;
  };
  // Each view is tied to its room object. The two indoor rooms share their framing and differ in
  // backdrop and roaming space; the yard names no roaming space, so it keeps the defaults of
  // RoomCamera's view.
  framing.views = {
      {.room = world.living.room, .focusOffset = {0, 1.1f, 0.4f}, .extent = {8.6f, 4.6f},
       .closeExtent = {5.0f, 2.7f}, .backdrop = {0.36f, 0.24f, 0.16f, 1},
       .roamMin = world.living.cameraSpace.min, .roamMax = world.living.cameraSpace.max},
      {.room = world.bath.room, .focusOffset = {0, 1.1f, 0.4f}, .extent = {8.6f, 4.6f},
       .closeExtent = {5.0f, 2.7f}, .backdrop = {0.20f, 0.32f, 0.36f, 1},
       .roamMin = world.bath.cameraSpace.min, .roamMax = world.bath.cameraSpace.max},
      // High enough to see a frisbee sail and the puppy leap for it.
      {.room = world.yard.room, .focusOffset = {0, 1.6f, 1.0f}, .extent = {12.0f, 6.8f},
       .closeExtent = {7.0f, 3.8f}, .backdrop = {0.62f, 0.82f, 0.96f, 1}},
  };
  return object;
}

// Gives each activity button its controller and returns the controllers in the order of `kinds`.
// That order is a contract: entry k must be the same activity in `kinds`, in hud.activities and in
// WireHappiness, which reads 0 as Eat, 1 as Sleep, 2 as Bath, 3 as Toilet and 4 as Play.
// Reordering one of them alone would tie a button or ring to the wrong need.
std::array<ActivityProgressController*, 5> WireActivities(const art::HudParts& hud) {
  constexpr std::array<ObjectTypeID, 5> kinds = {ObjectTypeID::Eat, ObjectTypeID::Sleep, ObjectTypeID::Bath,
                                                 ObjectTypeID::Toilet, ObjectTypeID::Play};
  std::array<ActivityProgressController*, 5> controllers{};
  hud.activityButtons->AddComponent<ActivityController>();
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    platform::GameObject& button = hud.activities[k].button->gameObject();
    auto& controller = button.AddComponent<ActivityProgressController>();
    controller.activityID = kinds[k];
    controller.id = ActivityProgressController::IdFor(kinds[k]);
    controller.progressBar = hud.activities[k].ring;
    // The click keeps a Ref instead of the local reference, so it can test that the controller
    // still exists when the player presses the button.
    platform::Ref<ActivityProgressController> target(controller);
    hud.activities[k].button->onClick.Subscribe([target] {
      if (target) target->OnClickActivity();
    });
    controllers[k] = &controller;
  }
  return controllers;
}

// Takes the controllers from WireActivities by position, so the array must come in that function's
// order.
HappinessBarController& WireHappiness(const art::HudParts& hud,
                                      const std::array<ActivityProgressController*, 5>& activities) {
  auto& happiness = hud.happiness->AddComponent<HappinessBarController>();
  happiness.happinessBar = hud.happinessBar;
  happiness.icon = hud.moodIcon;
  // These faces, in the builders' default palette, are what the bar starts with. CareColours
  // replaces the three of them at its first LateUpdate, when it knows the player's choice.
  happiness.loveEmot = art::LoveFace();
  happiness.happyEmot = art::HappyFace();
  happiness.sadEmot = art::SadFace();
  happiness.eatActivityController = activities[0];
  happiness.sleepActivityController = activities[1];
  happiness.bathActivityController = activities[2];
  happiness.toiletActivityController = activities[3];
  happiness.playActivityController = activities[4];
  // The same ring images that the activity controllers hold as their progressBar, so the two sides
  // share one picture per activity and CareColours tints that one too.
  happiness.eatProgressBar = hud.activities[0].ring;
  happiness.sleepProgressBar = hud.activities[1].ring;
  happiness.bathProgressBar = hud.activities[2].ring;
  happiness.toiletProgressBar = hud.activities[3].ring;
  happiness.playProgressBar = hud.activities[4].ring;
  return happiness;
}

// Hands the GameController the room objects it works with. The living room serves as the bedroom
// as well: `bedroom`, the table, the beds and the walking spots for sleep all come from
// world.living.
void WireRooms(GameController& game, const World& world) {
  game.playground = world.yard.room;
  game.bedroom = world.living.room;
  game.bathroom = world.bath.room;
  game.foodCollectionParent = world.living.foodCollectionParent;
  game.bedModelCollectionParent = world.living.bedModelCollectionParent;
  game.bathModelCollectionParent = world.bath.bathModelCollectionParent;
  game.table = world.living.table;
  game.bigBall = world.bigBall;
  game.toilet = world.bath.toilet;
  game.newspaper = world.bath.newspaper;
  game.sleepZzzObject = world.living.sleepZzz;
  game.livingRoomWalkPos = world.living.walkPos;
  game.livingRoomWalkPosTarget = world.living.bedSpot;
  game.bathroomWalkPos = world.bath.walkPos;
  game.bathroomToiletWalkPosTarget = world.bath.toiletSpot;
  game.bathroomBathtubWalkPosTarget = world.bath.bathtubSpot;
  for (platform::GameObject* spot : world.yard.playStartSpots) game.randomPlayStartpositions.emplace_back(spot);
}

// World position of a marker. The marker must exist, as the pointer is not tested.
glm::vec3 At(const platform::GameObject* spot) { return spot->transform().position(); }

// The puppy's poses set local rotations, and the models face +Z, away from the
// camera; the loader is turned round so that a pose's "straight ahead" (the
// toilet's fixed turn too) looks into the room, at the player.
constexpr glm::vec3 kLoaderTurn{0.0f, 180.0f, 0.0f};

// Turns a marker's world angles into angles local to the loader, which is turned by 180 about Y. A
// marker facing yaw 180 gives 0, and the loader's own 180 brings the puppy back to 180; a marker
// at yaw 0 gives -180, which comes out as 0. Plain subtraction is exact for markers turned about Y
// alone; one tilted about X or Z as well would depend on the order of the angles.
glm::vec3 TurnUnderLoader(const platform::GameObject* spot) { return spot->transform().eulerAngles() - kLoaderTurn; }

// Positions stay in world space, while the two turns are made relative to the loader. Code that
// uses these spots has to keep the two apart.
art::HomePuppySpots PuppySpots(const World& world) {
  return {.center = At(world.living.centerSpot),
          .interaction = At(world.yard.interactionSpot),
          .toilet = At(world.bath.toiletSeat),
          .bathtub = At(world.bath.tubWater),
          .laneLeft = At(world.bath.laneLeft),
          .laneRight = At(world.bath.laneRight),
          .standingTurn = TurnUnderLoader(world.living.centerSpot),
          .bathTurn = TurnUnderLoader(world.bath.tubWater)};
}

// Puts the way in and the way out of an activity on that activity's object. Both markers are
// dereferenced untested, so the room must have made them.
void AddShifter(platform::GameObject& activity, platform::GameObject* in, platform::GameObject* out) {
  auto& shifter = activity.AddComponent<PlayerShifter>();
  shifter.getInPosition = in->transform();
  shifter.getOutPosition = out->transform();
}

// The markers of the activity objects, each on the object the home shows and hides with its activity.
void WirePuppyPlaces(const World& world) {
  // The bed and bath shifters sit on the parents of the model collections and not on single
  // models, so the same markers serve whichever bed or bathtub is shown.
  AddShifter(*world.living.bedModelCollectionParent, world.living.bedIn, world.living.bedOut);
  AddShifter(*world.bath.bathModelCollectionParent, world.bath.bathIn, world.bath.bathOut);
  AddShifter(*world.bath.toilet, world.bath.toiletIn, world.bath.toiletOut);
  // Shares its object with the bath's PlayerShifter, so the swimming lane comes and goes with the
  // bathtubs.
  auto& lane = world.bath.bathModelCollectionParent->AddComponent<SwimmingPositionController>();
  lane.swimmingLeftPosition = world.bath.laneLeft->transform();
  lane.swimmingRightPosition = world.bath.laneRight->transform();
  world.bath.shower->AddComponent<StartShower>();
}

// One template per breed; the loader makes the player's once the record is in.
void BuildPuppyLoader(platform::Scene& scene, const World& world) {
  platform::GameObject& loaderObject = scene.CreateGameObject("PlayerLoader");
  loaderObject.transform().SetEulerAngles(kLoaderTurn);
  auto& loader = loaderObject.AddComponent<PlayerLoader>();
  // Worked out once, before the loop, as the places depend on the rooms and not on the breed.
  const art::HomePuppySpots spots = PuppySpots(world);
  // Each template is stored with its breed's name, which is what ties a model to a breed in this
  // list.
  for (const std::string& breed : art::PuppyBreeds()) loader.PetModels.push_back({art::HomePuppy(breed, spots), breed});
}

// Two recognisers, InputController and SwipeController, feed one Interaction, which is also stored
// in the GameController so that the easy controls can reach it.
void WireTaps(platform::Scene& scene, GameController& game) {
  auto& interaction = scene.CreateGameObject("Interaction").AddComponent<Interaction>();
  // The field holds a mask of layers, not a layer number, hence the shift: layer 3 would become 8.
  // Storing the bare number would select other layers.
  interaction.layer = 1 << art::kTouchLayer;
  game.interaction = interaction;
  auto& input = scene.CreateGameObject("InputController").AddComponent<InputController>();
  platform::Ref<Interaction> handler(interaction);
  input.OnSingleTap.Subscribe([handler](glm::vec3 pos) {
    if (handler) handler->SingleTap(pos);
  });
  input.OnDoubleTap.Subscribe([handler](glm::vec3 pos) {
    if (handler) handler->DoubleTap(pos);
  });
  // A swipe over the puppy pats it as a double tap does: the end of the tutorial tells the player so.
  auto& swipes = scene.CreateGameObject("SwipeController").AddComponent<SwipeController>();
  swipes.OnDoubleTap.Subscribe([handler](glm::vec3 pos) {
    if (handler) handler->DoubleTap(pos);
  });
}

// Where the waiting toy is held, from the camera: low in the middle of the
// view, above the panels at the foot of the screen; a flick starts on it.
constexpr glm::vec3 kToyInHand{0.0f, -0.45f, 2.6f};
// A flick shorter than this many pixels is a tap or a pat, not a throw.
constexpr float kShortestFlick = 20.0f;

// Sets up the throwing hand, the fenced play area and the toys. It needs the camera and the rooms,
// and has to run before WireTutorial, which copies game.objectThrow when it is called.
void WirePlay(platform::Scene& scene, platform::GameObject& camera, GameController& game, const World& world) {
  platform::GameObject& hand = scene.CreateGameObject("ObjectThrow", &camera.transform());
  hand.transform().SetLocalPosition(kToyInHand);
  auto& thrower = hand.AddComponent<ObjectThrow>();
  // The two spawn points are given no offset of their own. They move with the hand, and so with
  // the camera.
  thrower.spawnPointFetch = scene.CreateGameObject("SpawnPointFetch", &hand.transform()).transform();
  thrower.spawnPointFrisbee = scene.CreateGameObject("SpawnPointFrisbee", &hand.transform()).transform();
  thrower.minSwipDist = kShortestFlick;
  thrower.bigBall = world.bigBall;
  platform::Transform& yard = world.yard.room->transform();
  art::PlayPen(scene, yard);
  const art::PenBounds pen = art::PlayPenBounds();
  // The pen's corners are in the yard's own units and the thrower gets them in world space: in a
  // yard moved to x = -40 and not turned or scaled, a local x of 3 becomes -37. Turning the yard
  // could swap the corners, so that min is no longer the smaller one.
  thrower.playArea = {yard.TransformPoint(pen.min), yard.TransformPoint(pen.max)};
  for (const art::ToyParts& toy : art::Toys(scene, &yard)) {
    auto& marker = toy.object->AddComponent<PlayObject>();
    marker.objectThrow = thrower;
    // Taken before the push_back below, so it is the place this toy is about to get: 0 for the
    // first, 1 for the second. Moved after the push, each index would be one too high.
    marker.index = static_cast<int>(thrower.Objects.size());
    thrower.Objects.push_back({.obj = toy.object, .objectType = toy.type, .localPositionInPetMouth = toy.mouthPosition,
                               .localRotationTnPetMouth = toy.mouthTurn, .speed = toy.speed});
  }
  // The home switches it on in the playground.
  thrower.SetEnabled(false);
  game.objectThrow = thrower;
}

// Copies the panels and texts into the GameController and connects the currency and AR buttons to
// it. The food, item and store buttons are connected by their own functions.
void WireInterface(GameController& game, const art::HudParts& hud) {
  game.panel_PlayItems = hud.playItemsPanel;
  game.panel_Bed = hud.bedPanel;
  game.panel_Bathtubs = hud.bathtubPanel;
  game.panel_FoodNextPrevious = hud.foodNextPrevious;
  game.currencyPanel = hud.currencyPanel;
  game.panel_FoodInventory = hud.foodInventory;
  game.coinsText = hud.coinsText;
  game.bucksText = hud.bucksText;
  game.errorText = hud.errorText;
  platform::Ref<GameController> controller(game);
  hud.currencyButton->onClick.Subscribe([controller] {
    if (controller) controller->OnClickShowCurrencyPanel();
  });
  hud.arButton->onClick.Subscribe([controller] {
    if (controller) controller->OnClickARScene();
  });
  // Only a device that passed the start-up AR check gets the way in.
  hud.arButton->gameObject().AddComponent<ShowARButton>();
}

// Subscribes an action on the GameController to a button. The action is copied into the handler
// and runs with a live controller or not at all, so callers can pass a lambda without testing
// anything themselves.
template <class Call>
void OnClick(platform::Button* button, platform::Ref<GameController> home, Call call) {
  // A missing button is allowed and simply gets no handler.
  if (button == nullptr) return;
  button->onClick.Subscribe([home, call] {
    if (GameController* controller = home.get()) call(*controller);
  });
}

// Used by the shop buttons of the food and item panels. The database is looked up at the click,
// which is why WireFood and WireItemPanels can run before WireStore has set it; with none there,
// the click does nothing.
void OpenStoreAt(GameController& home, const std::string& category) {
  if (CloudStoreDatabase* store = home.cloudStoreDB.get()) store->ShowStoreFromInventory(category);
}

// The food panel's pages and buttons, the table's spots and where a meal is eaten.
void WireFood(platform::Scene& scene, GameController& game, const art::HudParts& hud, const World& world) {
  // A reference into the GameController, so these assignments fill the game's own inventory. A
  // copy here would leave the game without its food panel.
  FoodInventory& food = game.foodInventory;
  food.foodItemLayoutParent = hud.food.pages;
  food.foodItemLayoutPrefab = hud.food.page;
  food.foodItemButtonPrefab = hud.food.foodButton;
  food.previousFoodItemLayoutButtonGo = hud.food.previous->gameObject();
  food.nextFoodItemLayoutButtonGo = hud.food.next->gameObject();
  food.foodSpritePrefab = art::ServedFood();
  food.showFood = [](platform::GameObject& shown, const std::string& foodId, const FoodInventory::Picture&) {
    art::FoodModel(shown.scene(), shown.transform(), foodId);
  };
  // The spots are found by name, Spot1 to Spot4, and added in that order. A name the table lacks
  // is skipped, so the list may hold fewer than four and later spots then move up.
  for (int k = 1; k <= 4; ++k)
    if (platform::Transform* spot = world.living.table->transform().Find("Spot" + std::to_string(k)))
      food.objectPlacements.emplace_back(*spot);
  // On the floor in front of the sitting puppy's nose.
  food.eatFoodPlacement = art::Spot(scene, &world.living.room->transform(), "EatFoodPlacement", {0, 0.02f, -0.66f})
                              .transform();
  platform::Ref<GameController> home(game);
  OnClick(hud.food.previous, home, [](GameController& g) { g.SelectNextFoodItemLayout(false); });
  OnClick(hud.food.next, home, [](GameController& g) { g.SelectNextFoodItemLayout(true); });
  OnClick(hud.food.shop, home, [](GameController& g) { OpenStoreAt(g, PrefStrings::EatID); });
}

// Sets up one sliding list of items with its main button. `type` does double duty: it is the
// item's own type and the category its shop button opens.
void WireItemPanel(NonconsumableItem& item, const std::string& type, const art::ItemPanelParts& parts,
                   const std::vector<platform::GameObject*>& models, platform::Ref<GameController> home) {
  auto& panel = parts.panel->AddComponent<ItemPanelController>();
  panel.gridRoot = *parts.grid;
  panel.activityButtonPrefab = parts.itemButton;
  panel.itemButtonIcon = *parts.mainIcon;
  panel.itemButtonRect = *parts.mainButtonRect;
  panel.itemMainPanelRect = *parts.listRect;
  // The main button and the list use opposite ends: the button's focus place is the closed one and
  // its unfocus place the open one, while for the list focus means open. Filling both pairs the
  // same way round would put one of them at the wrong end.
  panel.itemFocusPosX = parts.mainClosedX;
  panel.itemUnfocusPosX = parts.mainOpenX;
  panel.itemMainPanelFocusPosX = parts.listOpenX;
  panel.itemMainPanelUnfocusPosX = parts.listClosedX;
  item.itemPanelController = panel;
  item.type = type;
  for (platform::GameObject* model : models) item.itemModelObjList.emplace_back(model);
  platform::Ref<ItemPanelController> list(panel);
  parts.mainButton->onClick.Subscribe([list] {
    if (list) list->OnClickItem();
  });
  parts.close->onClick.Subscribe([list] {
    if (list) list->OnClickCloseItemMainPanel();
  });
  parts.scroller->onScrolling.Subscribe([list](bool scrolling) {
    if (list) list->SetScrolling(scrolling);
  });
  OnClick(parts.shop, home, [type](GameController& g) { OpenStoreAt(g, type); });
}

// Beds, bathtubs and toys share one wiring. The toys pass no models, because WirePlay has already
// put them in the thrower's own list.
void WireItemPanels(GameController& game, const art::HudParts& hud, const World& world) {
  platform::Ref<GameController> home(game);
  WireItemPanel(game.sleep, PrefStrings::SleepID, hud.beds, world.living.bedModels, home);
  WireItemPanel(game.bath, PrefStrings::BathID, hud.bathtubs, world.bath.bathtubModels, home);
  WireItemPanel(game.play, PrefStrings::PlayID, hud.toys, {}, home);
}

// The store catalog and the store screen over the home.
void WireStore(platform::Scene& scene, GameController& game, const art::HudParts& hud) {
  auto& catalog = scene.CreateGameObject("CloudStoreDatabase").AddComponent<CloudStoreDatabase>();
  // Sits on the store screen's own object, where BuildMainScene looks for it again with
  // GetComponent to tell whether the shop is open. Moving it elsewhere would break that lookup.
  auto& store = hud.store.screen->AddComponent<PetUIController>();
  store.storeNavBarLayout = hud.store.tabs;
  store.storeItemLayout = hud.store.items;
  store.NavbarItemPrefab = hud.store.tab;
  store.buttonItemPrfab = hud.store.itemButton;
  store.foodInsideBagAnim = hud.store.bag;
  store.listLoading = hud.store.listLoading;
  catalog.petUIController = store;
  // From here on the clicks that open the store find a database; they read this field each time
  // they run.
  game.cloudStoreDB = catalog;
  platform::Ref<PetUIController> screen(store);
  hud.store.close->onClick.Subscribe([screen] {
    if (screen) screen->OnClickClose();
  });
  platform::Ref<GameController> home(game);
  OnClick(hud.store.moreCurrency, home, [](GameController& g) { g.OnClickShowCurrencyPanel(); });
  // The home's own way to the shop, open in the tutorial too, which sends the player there for the first food.
  OnClick(hud.shopButton, home, [](GameController& g) {
    if (CloudStoreDatabase* store = g.cloudStoreDB.get()) store->ShowStore(PrefStrings::EatID);
  });
}

// Null for a null part and for one without a parent, so the result has to be tested.
platform::GameObject* Parent(platform::Component* part) {
  platform::Transform* parent = part != nullptr ? part->transform().parent() : nullptr;
  return parent != nullptr ? &parent->gameObject() : nullptr;
}

// Children are tried in their order under the parent. Those waiting to be destroyed are passed
// over because they can still be listed: if a refilled list holds three old entries on their way
// out and then new ones, the first new one is returned. Only the child's own active flag counts,
// so a child under a hidden parent is still found.
platform::GameObject* FirstShownChild(const platform::GameObject& parent) {
  const platform::Transform& at = parent.transform();
  for (int k = 0; k < at.childCount(); ++k) {
    platform::GameObject& child = at.GetChild(k)->gameObject();
    if (child.activeSelf() && !child.destroyPending()) return &child;
  }
  return nullptr;
}

// Gives no position when the object is gone or when it or a parent is hidden, unlike
// FirstShownChild, which looks at the child alone. The lift is added in world space.
std::optional<glm::vec3> PositionOf(const platform::Ref<platform::GameObject>& object, glm::vec3 lift = glm::vec3(0)) {
  const platform::GameObject* at = object.get();
  if (at == nullptr || !at->activeInHierarchy()) return std::nullopt;
  return at->transform().position() + lift;
}

// What the tutorial's sessions lift and its hints point at.
void WireTutorial(platform::Scene& scene, TutorialController& tutorial, const art::HudParts& hud, const World& world,
                  const GameController& game) {
  // Fixed parts go in as pointers, while things that appear, move or change during play go in as
  // functions that look them up afresh on each call.
  templates::TutorialTargets targets;
  targets.levelBadge = hud.levelBadge;
  targets.happiness = hud.happiness;
  // The parent of the number's text, so the target is the whole counter and not just its digits.
  // The gems are treated alike.
  targets.coins = Parent(hud.coinsText);
  targets.gems = Parent(hud.bucksText);
  targets.currencyButton = hud.currencyButton;
  targets.activityColumn = hud.activityButtons;
  targets.foodPanel = hud.foodInventory != nullptr ? &hud.foodInventory->gameObject() : nullptr;
  for (std::size_t k = 0; k < hud.activities.size(); ++k) targets.activities[k] = hud.activities[k].button;
  targets.shop = hud.shopButton;
  targets.storeScreen = hud.store.screen;
  targets.currencyPanel = hud.currencyPanel;
  targets.storeClose = hud.store.close;
  const platform::Ref<platform::GameObject> items(hud.store.items);
  targets.firstStoreItem = [items]() -> platform::GameObject* {
    const platform::GameObject* list = items.get();
    return list != nullptr ? FirstShownChild(*list) : nullptr;
  };
  platform::Transform* pages = hud.food.pages;
  const platform::Ref<platform::GameObject> foodPages(pages != nullptr ? &pages->gameObject() : nullptr);
  // Goes down two levels: the first shown page, then the first shown button on it. With no page,
  // or an empty one, the answer is null.
  targets.firstFoodButton = [foodPages]() -> platform::GameObject* {
    const platform::GameObject* all = foodPages.get();
    const platform::GameObject* page = all != nullptr ? FirstShownChild(*all) : nullptr;
    return page != nullptr ? FirstShownChild(*page) : nullptr;
  };
  platform::Transform* firstSpot = world.living.table->transform().Find("Spot1");
  // Falls back to the table itself if it has no Spot1, so the hint still has somewhere to point.
  const platform::Ref<platform::GameObject> spot(firstSpot != nullptr ? &firstSpot->gameObject() : world.living.table);
  targets.servedFood = [spot] { return PositionOf(spot, {0, 0.12f, 0}); };
  targets.puppy = [] {
    const PlayerController* puppy = PlayerController::instance.get();
    return puppy != nullptr ? std::optional<glm::vec3>(puppy->transform().position()) : std::nullopt;
  };
  const platform::Ref<ObjectThrow> thrower(game.objectThrow);
  // WirePlay leaves the thrower switched off, so there is no position until the home enables it
  // for play.
  targets.toyInHand = [thrower]() -> std::optional<glm::vec3> {
    const ObjectThrow* hand = thrower.get();
    if (hand == nullptr || !hand->isActiveAndEnabled()) return std::nullopt;
    return hand->transform().position();
  };
  templates::Tutorial(scene, hud.arButton->transform().parent()->gameObject().transform(), tutorial, targets);
}

// Adds the loading panel, alerts, overlays, exit and data components. BuildMainScene calls it
// last, so the loading panel and the alerts join the canvas after the home's own interface.
void BuildServices(platform::Scene& scene, platform::GameObject& canvas) {
  // LevelData hides the loading screen once the level catalog and the record are in.
  platform::GameObject& loading = templates::LoadingPanel(scene, &canvas.transform());
  // The component is on the very panel it controls: `loading` is both its object and its
  // loadingScreen.
  loading.AddComponent<LoadingScreen>().loadingScreen = loading;
  platform::GameObject& alerts =
      widgets::Rect(scene, &canvas.transform(), "NotificationAlertController", widgets::kFill);
  alerts.AddComponent<NotificationAlertController>().NotificationAlertPanelPrefab = templates::AlertPanel();
  templates::RatingOverlay(scene);
  templates::AdOverlay(scene);
  templates::Fade(scene);
  // Asking to quit takes the served food back first, so the record saved on Yes holds all of it.
  templates::Exit(scene).takeServedFoodBack = [] {
    if (GameController* home = GameController::instance.get()) home->CancelFoodFromInventory();
  };
  scene.CreateGameObject("CloudUserDatabase").AddComponent<CloudUserDatabase>();
  platform::GameObject& assets = scene.CreateGameObject("UserAssets");
  assets.AddComponent<UserAssets>();
  assets.AddComponent<UserStats>();
}

}  // namespace

// Order matters in several places: the camera frames rooms that must exist, WirePlay needs the
// camera, and the tutorial reads parts made by WirePlay and the interface. Moving a call means
// checking what it dereferences at once and what it looks up later.
void BuildMainScene(platform::Scene& scene) {
  const World world = BuildWorld(scene);
  platform::GameObject& camera = BuildCamera(scene, world);
  platform::GameObject& canvas = widgets::Canvas(scene, "Canvas");
  const art::HudParts hud = art::HomeHud(scene, canvas);

  auto& tutorial = scene.CreateGameObject("TutorialController").AddComponent<TutorialController>();
  auto& level = hud.levelBadge->AddComponent<LevelData>();
  level.progressBar = hud.levelBar;
  level.levelText = hud.levelText;
  // WireActivities runs first, as its result is the argument. The happiness bar then has its
  // controllers before CareColours is attached to it.
  HappinessBarController& happiness = WireHappiness(hud, WireActivities(hud));
  CareColours::Attach(hud, happiness);

  auto& game = scene.CreateGameObject("GameController").AddComponent<GameController>();
  WireRooms(game, world);
  WireInterface(game, hud);
  game.levelData = level;
  game.tutorial = tutorial;
  game.happinessBarController = happiness;
  // The puppy reaches the home only through this, so that it needs nothing of the home's controllers.
  auto& puppyHome = game.gameObject().AddComponent<HomeForPuppy>();
  puppyHome.game = game;
  puppyHome.happiness = happiness;
  // True when a database URL is configured, false when it is empty.
  game.getDataFromOnline = !PrefStrings::KestrelDBURL.empty();
  WireTaps(scene, game);
  WirePlay(scene, camera, game, world);
  WireFood(scene, game, hud, world);
  WireItemPanels(game, hud, world);
  WireStore(scene, game, hud);
  // The easy-controls bar goes in just before the food panel, so that panel and those after it
  // cover the bar. The panel must exist here, since it is dereferenced without a test.
  WireHomeEasyControls(scene, hud.foodInventory->gameObject(), game);
  WirePuppyPlaces(world);
  BuildPuppyLoader(scene, world);

  // The scene's sound is created inside this call and passed straight to the fan.
  templates::SettingsFan(scene, hud.arButton->transform(), templates::Sound(scene), tutorial);
  AwayCardController& away = templates::AwayCard(scene, &canvas.transform(), hud);
  // A returning player who went to the shop from a start-up alert reads the card once they are back in the home.
  const platform::Ref<PetUIController> shop(hud.store.screen->GetComponent<PetUIController>());
  // Adds the open shop to the reasons for the card to wait. Testing activeInHierarchy also covers
  // the case where a parent of the screen is hidden.
  away.alsoBusy = [shop] { return shop && shop->gameObject().activeInHierarchy(); };
  WireTutorial(scene, tutorial, hud, world, game);
  // The AR button's parent is taken as the root of the heads-up display, as WireTutorial does too.
  // Putting the button inside another group would change what is scaled here and where the
  // tutorial goes.
  platform::GameObject& hudRoot = hud.arButton->transform().parent()->gameObject();
  hudRoot.AddComponent<ScreenResolutionFixWithScale>().screenRectTransform = hudRoot;
  BuildServices(scene, canvas);
}

}  // namespace scenes
