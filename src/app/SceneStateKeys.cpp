/*
 * Reads the live scene objects through their singleton instances and turns them into JSON for the
 * state printout. SceneStateKeys maps a scene's name to a writer, and the writer adds its keys to
 * the object it is handed. The home writer gathers its part from helpers, one for each topic,
 * which take the objects it has already looked up. A missing object gives null, an empty value,
 * false or zero instead of a missing top-level key, so a scene prints the same top-level keys at
 * any moment.
 */
#include "app/SceneStateKeys.h"

#include "ar/PlaceAndControl.h"
#include "ar/SupportChecker.h"
#include "away/AwayCardController.h"
#include "data/PrefStrings.h"
#include "data/UserInfo.h"
#include "home/GameController.h"
#include "home/HappinessBarController.h"
#include "home/PetUIController.h"
#include "progression/LevelData.h"
#include "puppy/FetchObject.h"
#include "puppy/ObjectThrow.h"
#include "puppy/PlayerController.h"
#include "selection/DogSelectionController.h"
#include "startup/CloudStoreDatabase.h"
#include "platform/ui/Canvas.h"
#include "tutorial/HintPlacement.h"
#include "tutorial/TutorialController.h"

#include <array>
#include <optional>
#include <string>

namespace {

// Every activity's bar as the player sees it now, by activity id.
platform::JsonWriter Bars(const HappinessBarController* happiness) {
  // An activity without a controller is left out, and without a happiness controller the result is
  // {} and not null.
  platform::JsonWriter bars = platform::JsonWriter::object();
  if (happiness == nullptr) return bars;
  const std::array ids{PrefStrings::EatID, PrefStrings::SleepID, PrefStrings::BathID, PrefStrings::ToiletID,
                       PrefStrings::PlayID};
  for (const std::string& id : ids)
    if (const ActivityProgressController* bar = happiness->GetActivityController(id))
      bars[id] = platform::JsonFloat(bar->ShownFill());
  return bars;
}

// The home's puppy as the player sees it, or null before it is made.
platform::JsonWriter Puppy(const GameController* home) {
  const PlayerController* puppy = PlayerController::instance.get();
  if (puppy == nullptr) return nullptr;
  const platform::Animator* animator = puppy->anim.get();
  const glm::vec3 at = puppy->transform().position();
  // Without a home or a current activity this is null, and "idleActivity" then prints false.
  const ActivityProgressController* activity = home != nullptr ? home->currentActivityProgressController.get() : nullptr;
  // The breed is simply the game object's name, so renaming that object changes what scripts read.
  return {{"breed", puppy->gameObject().name()},
          {"anim", animator != nullptr ? animator->GetCurrentAnimatorStateInfo().name : std::string()},
          {"position", {platform::JsonFloat(at.x), platform::JsonFloat(at.y), platform::JsonFloat(at.z)}},
          {"walking", puppy->isWalking},
          {"swimming", puppy->isSwimming},
          {"idleActivity", activity != nullptr && activity->isIdleActivity}};
}

std::string ToyTypeName(std::optional<ObjectType> type) {
  if (!type) return {};
  // There is no default label, so a compiler can warn about an enumerator that was added without a
  // name here.
  switch (*type) {
    case ObjectType::Stick:
      return "Stick";
    case ObjectType::Ball:
      return "Ball";
    case ObjectType::BallFetch:
      return "BallFetch";
    case ObjectType::BallPlay:
      return "BallPlay";
    case ObjectType::Frisbee:
      return "Frisbee";
  }
  // Reached only by a value that is none of the enumerators above; it prints as an empty string,
  // like no type at all.
  return {};
}

// The fetch game: the toy in play and where it is, and what the thrower and the puppy are doing.
platform::JsonWriter Play(const GameController* home) {
  // The thrower decides whether there is a fetch game to show: without it the whole value is null,
  // while a missing puppy or toy only blanks its own fields.
  const ObjectThrow* thrower = home != nullptr ? home->objectThrow.get() : nullptr;
  if (thrower == nullptr) return nullptr;
  const PlayerController* puppy = PlayerController::instance.get();
  // Catching and carrying are known to the puppy's FetchObject and not to the thrower, so both
  // print false without it.
  const FetchObject* fetch = puppy != nullptr ? puppy->fetchObject.get() : nullptr;
  const platform::GameObject* toy = thrower->PlayObjectNow();
  // With no toy object the position prints as 0, 0, 0, which a toy standing at the origin would
  // print too.
  const glm::vec3 at = toy != nullptr ? toy->transform().position() : glm::vec3(0.0f);
  return {{"toy", thrower->currentItem ? thrower->currentItem->itemName : std::string()},
          {"type", ToyTypeName(thrower->CurrentType())},
          {"playGame", thrower->playGame},
          {"canPlay", thrower->canPlay},
          {"catching", fetch != nullptr && fetch->catchingObject},
          {"following", thrower->allowFollowingObject},
          {"toyPosition", {platform::JsonFloat(at.x), platform::JsonFloat(at.y), platform::JsonFloat(at.z)}},
          {"carried", fetch != nullptr && fetch->Carrying()},
          {"charging", thrower->Charging()},
          {"power", platform::JsonFloat(thrower->ThrowPower())}};
}

// The store as the player sees it: null while it is closed.
platform::JsonWriter Store(GameController* home) {
  const CloudStoreDatabase* catalog = home != nullptr ? home->cloudStoreDB.get() : nullptr;
  const PetUIController* store = catalog != nullptr ? catalog->petUIController.get() : nullptr;
  // Activity is tested through the hierarchy, so a store under an inactive parent counts as closed
  // even if its own object is switched on.
  if (store == nullptr || !store->gameObject().activeInHierarchy()) return nullptr;
  platform::JsonWriter items = platform::JsonWriter::array();
  // An empty currency becomes null, so a reader need not treat the empty string as a currency; the
  // other fields go out as they are.
  for (const PetUIController::ShownItem& item : store->ShownItems())
    items.push_back({{"name", item.name},
                     {"price", item.price},
                     {"currency", item.currency.empty() ? platform::JsonWriter(nullptr) : platform::JsonWriter(item.currency)},
                     {"label", item.label}});
  return {{"tab", store->shownCategory()}, {"items", items}};
}

platform::JsonWriter Inventory(const UserInfo* user) {
  platform::JsonWriter stacks = platform::JsonWriter::object();
  if (user == nullptr) return stacks;
  // Stacks are copied whatever their count, so an id with a count of 0 is still listed.
  for (const auto& [id, stack] : user->foodInventoryDictionary) stacks[id] = stack.count;
  return stacks;
}

// The three types are present in the result in any case; null means that nothing of that type is
// in use, or that there is no home.
platform::JsonWriter ItemsInUse(GameController* home) {
  platform::JsonWriter items = platform::JsonWriter::object();
  for (const std::string& type : {PrefStrings::SleepID, PrefStrings::BathID, PrefStrings::PlayID}) {
    const ItemAssetInfo* inUse = home != nullptr ? home->ItemInUse(type) : nullptr;
    items[type] = inUse != nullptr ? platform::JsonWriter(inUse->itemName) : platform::JsonWriter(nullptr);
  }
  return items;
}

// Where the tutorial's finger points now, in script points: a hint's target, or what a waiting session lifted.
platform::JsonWriter Pointing(const TutorialController::Shown& shown) {
  // A hint takes precedence: while one is shown without a usable target the result is null, and
  // the lifted object is not tried in its place. The lifted object counts only while a text is
  // shown and the session is waiting.
  std::optional<glm::vec2> at;
  if (shown.hint != nullptr) {
    if (const HintPlacement* place = shown.hint->GetComponentInChildren<HintPlacement>(); place && place->target)
      at = place->target();
  } else if (shown.text != nullptr && shown.waiting) {
    at = HintPlacement::CentreOf(shown.lifted);
  }
  if (!at) return nullptr;
  // Both axes are divided by the ratio of the widths, which turns pixels into script points: on a
  // screen twice as wide as the default, the pixel (600, 400) prints as (300, 200).
  const glm::vec2 point = *at / (platform::Canvas::screenSize().x / platform::Canvas::kDefaultScreenSize.x);
  return {platform::JsonFloat(point.x), platform::JsonFloat(point.y)};
}

// The tutorial as the player sees it; off once it is done or skipped.
// The away card's lines while it is on screen, else null.
platform::JsonWriter Away() {
  const AwayCardController* away = AwayCardController::instance.get();
  // An existing controller is not enough, as it can be there while its card is not shown.
  if (away == nullptr || !away->shown()) return nullptr;
  platform::JsonWriter lines = platform::JsonWriter::array();
  for (const std::string& line : away->report().Lines()) lines.push_back(line);
  return lines;
}

// No controller gives null, but a controller whose tutorial is off still gives the full object
// with "on" false.
platform::JsonWriter Tutorial() {
  const TutorialController* tutorial = TutorialController::instance.get();
  if (tutorial == nullptr) return nullptr;
  // The state is taken once, so the fields below and the pointing target all come from the same
  // answer.
  const TutorialController::Shown shown = tutorial->State();
  // For plain strings, where empty means nothing to show; the text and the lifted object are
  // pointers and are tested for null instead.
  const auto orNull = [](const std::string& text) { return text.empty() ? platform::JsonWriter(nullptr) : platform::JsonWriter(text); };
  return {{"on", shown.on},
          {"session", shown.session},
          {"text", shown.text != nullptr ? platform::JsonWriter(*shown.text) : platform::JsonWriter(nullptr)},
          {"activity", orNull(shown.activity)},
          {"step", shown.step},
          {"waiting", shown.waiting},
          {"lifted", shown.lifted != nullptr ? platform::JsonWriter(shown.lifted->name()) : platform::JsonWriter(nullptr)},
          {"pointing", Pointing(shown)}};
}

// The writer for the main scene. It looks the singletons up once and hands them on, and each
// helper copes with a null, so the state can be printed before the scene's objects exist.
void HomeState(platform::JsonWriter& state) {
  GameController* home = GameController::instance.get();
  const HappinessBarController* happiness = HappinessBarController::instance.get();
  const LevelData* levels = home != nullptr ? home->levelData.get() : nullptr;
  // From here on a missing object prints as an empty string or 0, so a 0 level or coin count can
  // also mean that the object behind it is not there.
  state["activity"] = home != nullptr ? home->currentlyActiveActivity : std::string();
  state["bars"] = Bars(happiness);
  state["happiness"] = happiness != nullptr ? platform::JsonFloat(happiness->Happiness()) : 0.0;
  state["level"] = levels != nullptr ? levels->currentLevel : 0;
  const UserInfo* user = UserInfo::instance.get();
  state["experience"] = user != nullptr ? user->experience : 0;
  state["coins"] = user != nullptr ? user->coins : 0;
  state["bucks"] = user != nullptr ? user->bucks : 0;
  state["puppy"] = Puppy(home);
  state["play"] = Play(home);
  state["store"] = Store(home);
  state["inventory"] = Inventory(user);
  // Made as an array before the test for a home, so that an empty table and a missing home both
  // print [] and not null.
  platform::JsonWriter table = platform::JsonWriter::array();
  if (home != nullptr)
    for (const std::string& food : home->foodInventory.FoodOnTable()) table.push_back(food);
  state["table"] = table;
  state["items"] = ItemsInUse(home);
  state["tutorial"] = Tutorial();
  state["away"] = Away();
}

platform::JsonWriter Vector(glm::vec3 v) {
  return {platform::JsonFloat(v.x), platform::JsonFloat(v.y), platform::JsonFloat(v.z)};
}

platform::JsonWriter ArPuppy(const PlaceAndControl* place) {
  const platform::GameObject* dog = place != nullptr ? place->puppyObject() : nullptr;
  // A dog can only have come from a non-null place, so past this check place->moving() needs no
  // test of its own.
  if (dog == nullptr) return nullptr;
  const auto* animator = dog->GetComponentInChildren<platform::Animator>();
  return {{"position", Vector(dog->transform().position())},
          {"anim", animator != nullptr ? animator->GetCurrentAnimatorStateInfo().name : std::string()},
          {"moving", place->moving()}};
}

// SupportChecker supplies the stage and the log, PlaceAndControl the planes, hint, puppy and
// marker. Either may be missing, and "ar" still has its six keys.
void ArState(platform::JsonWriter& state) {
  const SupportChecker* checker = SupportChecker::instance.get();
  const PlaceAndControl* place = PlaceAndControl::instance.get();
  const platform::Text* log = checker != nullptr ? checker->logText() : nullptr;
  platform::JsonWriter planes = platform::JsonWriter::array();
  // The plane manager can be null even when the place exists; the list then stays [].
  if (const auto* manager = place != nullptr ? place->Planes() : nullptr)
    for (const platform::ArPlane* plane : manager->trackables())
      planes.push_back({{"id", plane->trackableId()}, {"kind", plane->classification()}, {"center", Vector(plane->center())}});
  const auto hint = place != nullptr ? place->hint() : std::nullopt;
  // Without a checker the stage prints under the name of Warned, the same as for a checker that is
  // at that stage.
  state["ar"] = {{"state", std::string(SupportChecker::StageName(checker != nullptr ? checker->stage()
                                                                                    : SupportChecker::Stage::Warned))},
                 {"log", log != nullptr ? log->text() : std::string()},
                 {"planes", planes},
                 {"hint", hint ? platform::JsonWriter(*hint) : platform::JsonWriter(nullptr)},
                 {"puppy", ArPuppy(place)},
                 {"marker", place != nullptr && place->markerShown()}};
}

// The focused and the selected puppy are asked for separately, so the two may differ; both are
// empty without a carousel.
void SelectionState(platform::JsonWriter& state) {
  const DogSelectionController* carousel = DogSelectionController::instance.get();
  state["focused"] = carousel != nullptr ? carousel->FocusedPuppy() : std::string();
  state["selectedPuppy"] = carousel != nullptr ? carousel->selectedPuppy() : std::string();
}

}  // namespace

// Returns the same static map on each call. Callers rely on that when they compare an iterator
// from one call with end() from another, as the script driver does. A scene that is not in the map
// adds no keys.
const std::map<std::string, SceneStateWriter>& SceneStateKeys() {
  static const std::map<std::string, SceneStateWriter> keys{{PrefStrings::MainScene, HomeState},
                                                            {PrefStrings::PuppySelectionScene, SelectionState},
                                                            {PrefStrings::ARScene, ArState}};
  return keys;
}
