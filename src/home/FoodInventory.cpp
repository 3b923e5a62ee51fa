/*
 * Moves units of food between the player's stacks, the buttons of a paged panel and the objects
 * served on the table. A purchase raises or creates a stack and its button; a tap on a button
 * takes one unit off the stack and puts an object on a free spot. From there a unit is either
 * eaten, which pays out what its stack records, or taken back, which returns it to the stack.
 * activeFoodItemsOnTable and unitsServed_ count the units in between, so serving, eating and
 * taking back must each adjust both. The food id ties everything together: it is the map key and
 * the name looked for on buttons and served objects.
 */
#include "home/FoodInventory.h"

#include "data/PrefStrings.h"
#include "home/FoodInventoryButtonController.h"
#include "home/GameController.h"
#include "platform/core/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "puppy/PlayerController.h"
#include "shell/NotificationAlertController.h"
#include "tutorial/TutorialController.h"

#include <algorithm>

namespace {

float Now() { return static_cast<float>(platform::Time::time()); }

void CloseAlert() {
  if (auto* alerts = NotificationAlertController::instance.get()) alerts->CloseButton();
}

// Without an alert controller the message is simply dropped. The alert's action closes it through
// the controller present at that time, not one captured here.
void QueueAlert(const std::string& title, const std::string& text, bool showTransition) {
  if (auto* alerts = NotificationAlertController::instance.get())
    alerts->AddNotificationAlert(title, text, [] { CloseAlert(); }, showTransition);
}

// Null when there is no user record. Callers test for that before touching counters or objects
// that must agree with the stacks.
std::map<std::string, UserInfo::FoodInventory>* Stacks() {
  return UserInfo::instance ? &UserInfo::Instance().foodInventoryDictionary : nullptr;
}

// A destroyed object can still hang under its parent with destruction pending. Treating it as gone
// at once lets a spot or a page slot be reused straight away.
bool Live(const platform::GameObject* object) { return object != nullptr && !object->destroyPending(); }

// The served foods standing on a spot, oldest first.
std::vector<platform::GameObject*> ServedOnSpot(const platform::Ref<platform::Transform>& spot) {
  // The result is a separate list of pointers, so a caller may destroy the foods while walking it
  // without disturbing the loop over the children.
  std::vector<platform::GameObject*> served;
  platform::Transform* at = spot.get();
  if (at == nullptr) return served;
  for (int k = 0; k < at->childCount(); ++k)
    if (platform::GameObject* food = &at->GetChild(k)->gameObject(); Live(food)) served.push_back(food);
  return served;
}

}  // namespace

platform::GameObject* FoodInventory::Page(int index) const {
  // An index outside the list gives null instead of failing, so a page number kept in a stack can
  // be passed in unchecked.
  if (index < 0 || index >= static_cast<int>(foodItemLayouts.size())) return nullptr;
  return foodItemLayouts[static_cast<std::size_t>(index)].get();
}

platform::GameObject& FoodInventory::NewPage(bool hidden) {
  platform::GameObject* page = platform::Object::Instantiate(foodItemLayoutPrefab, foodItemLayoutParent.get());
  // Pages are only ever appended here, so the new one's index is the list's former size and the
  // page indexes already stored in stacks stay valid.
  foodItemLayouts.emplace_back(page);
  if (page != nullptr && hidden) page->SetActive(false);
  return *page;
}

int FoodInventory::LiveButtons(const platform::GameObject& page) {
  int live = 0;
  for (int k = 0; k < page.transform().childCount(); ++k)
    if (Live(&page.transform().GetChild(k)->gameObject())) ++live;
  return live;
}

// Takes the first page with a free slot, so gaps left by removed buttons fill up before another
// page is made. May append a page, so call it only when a button is really going to be placed.
int FoodInventory::PageWithRoom() {
  for (int k = 0; k < static_cast<int>(foodItemLayouts.size()); ++k) {
    const platform::GameObject* page = Page(k);
    if (page != nullptr && LiveButtons(*page) < maxButtonsOnFoodItemLayout) return k;
  }
  // Only the first page is shown on its own; later ones wait for the page buttons.
  NewPage(!foodItemLayouts.empty());
  return static_cast<int>(foodItemLayouts.size()) - 1;
}

FoodInventoryButtonController* FoodInventory::NewButton(int page) {
  platform::GameObject* parent = Page(page);
  if (parent == nullptr) return nullptr;
  platform::GameObject* button = platform::Object::Instantiate(foodItemButtonPrefab, &parent->transform());
  return button != nullptr ? button->GetComponent<FoodInventoryButtonController>() : nullptr;
}

// Looks at one page only and matches on the object's name, which must therefore be the food id.
// Buttons awaiting destruction are passed over.
FoodInventoryButtonController* FoodInventory::ButtonNamed(const std::string& foodID, int page) const {
  platform::GameObject* parent = Page(page);
  if (parent == nullptr) return nullptr;
  for (int k = 0; k < parent->transform().childCount(); ++k) {
    platform::GameObject& child = parent->transform().GetChild(k)->gameObject();
    if (Live(&child) && child.name() == foodID) return child.GetComponent<FoodInventoryButtonController>();
  }
  return nullptr;
}

FoodInventoryButtonController* FoodInventory::ButtonNamedAnywhere(const std::string& foodID) const {
  for (int page = 0; page < static_cast<int>(foodItemLayouts.size()); ++page)
    if (FoodInventoryButtonController* button = ButtonNamed(foodID, page)) return button;
  return nullptr;
}

void FoodInventory::LoadInventoryItems(GameController&, const std::string& type) {
  // The panel is built once, by the first call for the eating activity; later changes come through
  // AddFoodItem and the removal paths.
  if (type != PrefStrings::EatID || foodInventoryLoaded) return;
  foodInventoryLoaded = true;
  std::map<std::string, UserInfo::FoodInventory>* stacks = Stacks();
  if (stacks == nullptr) return;
  // The ids are copied first because the loop erases empty stacks, which must not happen to the
  // map entry a range loop is standing on.
  std::vector<std::string> keys;
  for (const auto& [id, stack] : *stacks) keys.push_back(id);
  int made = 0;
  for (const std::string& id : keys) {
    // Pages fill in order of the stacks kept so far. If a page held four buttons, the fifth kept
    // stack would see made = 4 and go to page 1.
    const int page = made / maxButtonsOnFoodItemLayout;
    while (page >= static_cast<int>(foodItemLayouts.size())) NewPage(true);
    // Pages made by this loop start hidden, so the first one has to be switched on to match the
    // current page index of 0.
    if (platform::GameObject* first = Page(0); first != nullptr && !first->activeSelf()) first->SetActive(true);
    currentActiveFoodItemLayout = 0;
    const auto stack = stacks->find(id);
    // An empty stack is dropped before made is raised, so it leaves no gap in the page layout.
    if (stack->second.count <= 0) {
      stacks->erase(stack);
      continue;
    }
    // A purchase made before the panel was first built already has its button.
    FoodInventoryButtonController* button = ButtonNamedAnywhere(id);
    if (button == nullptr) button = NewButton(page);
    if (button != nullptr) button->Set(stack->second, page);
    ShowInventoryPanelButtons();
    ++made;
  }
}

// Adds one unit of a food, either on top of a stack that still has units or as a new stack with
// the values passed in. Both ways end by refreshing the button and marking the home as active.
void FoodInventory::AddFoodItem(GameController& home, const std::string& foodID, int foodXp,
                                float foodProgressFillAmount, const Picture& foodIcon,
                                const std::string& foodImageURL) {
  std::map<std::string, UserInfo::FoodInventory>* stacks = Stacks();
  if (stacks == nullptr) return;
  if (!UserInfo::Instance().foodInventoryList) UserInfo::Instance().foodInventoryList.emplace();
  const auto stack = stacks->find(foodID);
  FoodInventoryButtonController* button = nullptr;
  if (stack != stacks->end()) {
    // The stored page is tried first, and the search over all pages covers a button that sits
    // elsewhere. A new button is made only when both fail, which keeps one button per food.
    button = ButtonNamed(foodID, stack->second.layoutIndex);
    if (button == nullptr) button = ButtonNamedAnywhere(foodID);
    const int page = button != nullptr ? stack->second.layoutIndex : PageWithRoom();
    if (button == nullptr) button = NewButton(page);
    if (stack->second.count > 0 && button != nullptr) {
      // One more of a food already owned: what it gives stays as it was bought first.
      UserInfo::FoodInventory updated = stack->second;
      ++updated.count;
      stack->second = updated;
      button->Set(updated, page);
      ShowInventoryPanelButtons();
      home.lastTimeActivityDone = Now();
      return;
    }
    // An emptied stack (its last unit is on the table) starts again as a new one.
    stacks->erase(stack);
  }
  UserInfo::FoodInventory added;
  added.id = foodID;
  added.iconURL = foodImageURL;
  added.icon = foodIcon;
  added.count = 1;
  added.xp = foodXp;
  added.progressFillAmount = foodProgressFillAmount;
  // A button found for an emptied stack is still held here and gets reused. Buying a food again
  // while its last unit is on the table therefore adds no second button.
  if (button == nullptr) button = ButtonNamedAnywhere(foodID);
  // An existing button keeps its page. The page must be settled before the stack is stored and the
  // button made, since both use this index.
  added.layoutIndex = button != nullptr ? button->food.layoutIndex : PageWithRoom();
  (*stacks)[foodID] = added;
  if (button == nullptr) button = NewButton(added.layoutIndex);
  if (button != nullptr) button->Set(added, added.layoutIndex);
  ShowInventoryPanelButtons();
  home.lastTimeActivityDone = Now();
}

void FoodInventory::ShowInventoryPanelButtons() {
  // With a single page there is nowhere to turn to, so the arrows stay as they are. Once shown,
  // they are not hidden again here.
  if (foodItemLayouts.size() < 2) return;
  if (platform::GameObject* previous = previousFoodItemLayoutButtonGo.get(); previous && !previous->activeSelf())
    previous->SetActive(true);
  if (platform::GameObject* next = nextFoodItemLayoutButtonGo.get(); next && !next->activeSelf()) next->SetActive(true);
}

void FoodInventory::SelectNextFoodItemLayout(GameController& home, bool isNext) {
  const int pages = static_cast<int>(foodItemLayouts.size());
  if (pages == 0) return;
  if (platform::GameObject* shown = Page(currentActiveFoodItemLayout)) shown->SetActive(false);
  // Wraps at both ends. With three pages, next from 2 gives 3 % 3 = 0, and back from 0 gives (0 -
  // 1 + 3) % 3 = 2; without adding pages, the remainder would be -1.
  currentActiveFoodItemLayout = isNext ? (currentActiveFoodItemLayout + 1) % pages
                                       : (currentActiveFoodItemLayout - 1 + pages) % pages;
  if (platform::GameObject* shown = Page(currentActiveFoodItemLayout)) shown->SetActive(true);
  home.lastTimeActivityDone = Now();
}

// Spots are tried in list order. One whose food is already being destroyed counts as free.
platform::Transform* FoodInventory::FreeSpot() const {
  for (const platform::Ref<platform::Transform>& spot : objectPlacements)
    if (spot && ServedOnSpot(spot).empty()) return spot.get();
  return nullptr;
}

// Handles a tap on a food button. Outside the tutorial the tapped food is served; in the tutorial
// the bought item is served whichever button was tapped, and only while none of it is on the
// table.
void FoodInventory::AddFoodOnTable(GameController& home, FoodInventoryButtonController& controller) {
  const int spots = static_cast<int>(objectPlacements.size());
  if (controller.food.count > 0 && activeFoodItemsOnTable < spots) {
    TutorialController* tutorial = TutorialController::instance.get();
    if (tutorial != nullptr && tutorial->isOnTutorial) {
      if (HasSameItemOnTableById(tutorial->itemIDBought)) {
        QueueAlert("Tutorial Mode", "In tutorial mode you can only feed one item.", false);
        return;
      }
      FoodInventoryButtonController* used = &controller;
      // The tapped button is swapped for the one holding the bought item. If no such button
      // exists, the tapped one stays in use.
      if (controller.food.id != tutorial->itemIDBought) {
        for (FoodInventoryButtonController* other : platform::Object::FindObjectsOfType<FoodInventoryButtonController>())
          if (other->food.id == tutorial->itemIDBought) {
            used = other;
            break;
          }
      }
      // The count tested on entry was the tapped button's, so the button that may have replaced it
      // needs its own test.
      if (used->food.count > 0) ServeOne(home, *used);
    } else {
      ServeOne(home, controller);
      if (activeFoodItemsOnTable >= 2)
        if (PlayerController* puppy = PlayerController::instance.get()) puppy->LookAtFood();
      platform::log::Info("GameController: " + std::to_string(activeFoodItemsOnTable) + " food on the table.");
    }
  }
  // The count is read after serving, so the alert comes both for a tap on a full table and for the
  // unit that fills it. With three spots, serving the third food makes 3 >= 3 true.
  if (activeFoodItemsOnTable >= spots)
    QueueAlert("Table is Full", "Your dog can't eat more than this right?", true);
  home.lastTimeActivityDone = Now();
  if (TutorialController* tutorial = TutorialController::instance.get()) tutorial->MoveToNextSessionIfOnTutorial({});
}

// Takes one unit off the stack and stands it on the first free spot. Without a user record or a
// free spot it returns before anything has changed.
void FoodInventory::ServeOne(GameController&, FoodInventoryButtonController& controller) {
  std::map<std::string, UserInfo::FoodInventory>* stacks = Stacks();
  platform::Transform* spot = FreeSpot();
  if (stacks == nullptr || spot == nullptr) return;
  const std::string id = controller.food.id;
  // This value is used only when the food has no stack. Otherwise the stack decides: from 3 units,
  // the stack and the button's own copy both go to 2, and 2 is shown.
  int left = controller.food.count - 1;
  if (const auto stack = stacks->find(id); stack != stacks->end()) {
    UserInfo::FoodInventory updated = stack->second;
    --updated.count;
    stack->second = updated;
    --controller.food.count;
    left = updated.count;
  }
  ++activeFoodItemsOnTable;
  // Counting by id as well as in total lets the units be saved or given back without relying on
  // their objects.
  ++unitsServed_[id];
  platform::GameObject* served = platform::Object::Instantiate(foodSpritePrefab, spot);
  if (served != nullptr) {
    served->transform().SetLocalPosition(glm::vec3(0.0f));
    // The name is how a served object is later matched to its stack when it is eaten, taken back
    // or searched for, so it must be the exact food id.
    served->SetName(id);
    if (platform::Transform* shown = served->transform().GetChild(0)) {
      shown->gameObject().SetName(id);
      if (showFood) showFood(shown->gameObject(), id, controller.food.icon);
    }
  }
  // Keeps the first button that served this food. Taking a unit back goes through it, and eating
  // the last unit destroys it.
  if (!givenFoodItemParents.contains(id)) givenFoodItemParents[id] = controller;
  controller.ShowCount(left);
}

bool FoodInventory::HasSameItemOnTableById(const std::string& id) const {
  for (const platform::Ref<platform::Transform>& spot : objectPlacements)
    for (const platform::GameObject* food : ServedOnSpot(spot))
      if (food->name() == id) return true;
  return false;
}

// Tells whether another unit of the same food is served. The given one is left out by comparing
// addresses, since its name would match itself.
bool FoodInventory::HasSameItemOnTable(const platform::Transform& foodItem) const {
  for (const platform::Ref<platform::Transform>& spot : objectPlacements)
    for (const platform::GameObject* food : ServedOnSpot(spot))
      if (&food->transform() != &foodItem && food->name() == foodItem.gameObject().name()) return true;
  return false;
}

void FoodInventory::RemoveFoodFromInventory(GameController& home, const std::string& foodID,
                                            platform::GameObject& foodItemGO) {
  // Gone first, so that a save the experience brings about no longer counts it as on the table.
  platform::Object::Destroy(foodItemGO);
  --activeFoodItemsOnTable;
  // The count drops inside the condition, and the entry goes once it reaches zero: 2 becomes 1 and
  // stays, 1 becomes 0 and is erased. The loops over unitsServed_ thus meet no spent entries.
  if (auto served = unitsServed_.find(foodID); served != unitsServed_.end() && --served->second <= 0)
    unitsServed_.erase(served);
  std::map<std::string, UserInfo::FoodInventory>* stacks = Stacks();
  if (stacks == nullptr) return;
  const auto stack = stacks->find(foodID);
  if (stack == stacks->end()) return;
  home.AddExperience(static_cast<float>(stack->second.xp), stack->second.progressFillAmount);
  // An emptied stack stays while more of it is on the table, so that each of those still gives what it gives.
  const auto eaten = stacks->find(foodID);
  // Say a stack's last two units are both on the table, so its count is 0. Eating the first pays
  // out but keeps the stack, because the other is still served; eating the second pays out, then
  // removes the stack and its button.
  if (eaten != stacks->end() && eaten->second.count <= 0 && !HasSameItemOnTable(foodItemGO.transform())) {
    stacks->erase(eaten);
    if (const auto given = givenFoodItemParents.find(foodID); given != givenFoodItemParents.end()) {
      if (FoodInventoryButtonController* button = given->second.get()) platform::Object::Destroy(button->gameObject());
      givenFoodItemParents.erase(given);
    }
  }
  if (TutorialController* tutorial = TutorialController::instance.get())
    tutorial->MoveToNextSessionIfOnTutorial(PrefStrings::EatID);
}

void FoodInventory::CancelFoodFromInventory(GameController& home) {
  for (const platform::Ref<platform::Transform>& spot : objectPlacements)
    for (platform::GameObject* food : ServedOnSpot(spot)) CancelFood(home, food->name(), *food);
  // Cleared only after the loop, because CancelFood looks up each food's button in this map.
  givenFoodItemParents.clear();
  // Whatever is still counted as served has no object left to take back.
  ReturnUnitsOnTable(home);
}

UserInfo::FoodInventory FoodInventory::StackFromCatalog(GameController& home, const std::string& foodID) {
  UserInfo::FoodInventory stack;
  stack.id = foodID;
  // An id the catalog does not know still yields a stack, with just its id filled in here.
  if (const ItemAssetInfo* item = home.GetItemAssetInfo(PrefStrings::EatID, foodID)) {
    stack.iconURL = item->imageURL;
    stack.xp = item->xp;
    stack.progressFillAmount = item->progressFillAmount;
    stack.icon = item->icon;
  }
  return stack;
}

void FoodInventory::CancelFood(GameController& home, const std::string& foodID, platform::GameObject& foodItemGO) {
  std::map<std::string, UserInfo::FoodInventory>* stacks = Stacks();
  if (stacks == nullptr) return;
  // The stack may be gone by now, so it is rebuilt from the catalog before the unit is handed
  // back; otherwise there would be nothing to add it to.
  if (!stacks->contains(foodID)) (*stacks)[foodID] = StackFromCatalog(home, foodID);
  --activeFoodItemsOnTable;
  // The unit must leave this count now. ReturnUnitsOnTable later gives back whatever is still in
  // it, so a leftover entry would return the same unit twice.
  if (auto served = unitsServed_.find(foodID); served != unitsServed_.end() && --served->second <= 0)
    unitsServed_.erase(served);
  const auto given = givenFoodItemParents.find(foodID);
  FoodInventoryButtonController* button = given != givenFoodItemParents.end() ? given->second.get() : nullptr;
  // Giving the unit back is left to the button when there is one. The stack is raised directly
  // only without a button, so that the two ways do not both count it.
  if (button != nullptr) {
    button->CancelFood();
  } else {
    ++(*stacks)[foodID].count;
  }
  platform::Object::Destroy(foodItemGO);
}

// Settles units by count alone, with no need for their objects. After CancelFoodFromInventory has
// taken back the foods it found, this handles only the remainder.
void FoodInventory::ReturnUnitsOnTable(GameController& home) {
  std::map<std::string, UserInfo::FoodInventory>* stacks = Stacks();
  if (stacks == nullptr) return;
  for (const auto& [id, units] : unitsServed_) {
    if (!stacks->contains(id)) (*stacks)[id] = StackFromCatalog(home, id);
    (*stacks)[id].count += units;
    activeFoodItemsOnTable -= units;
  }
  // Emptying the map makes a repeated call harmless: it finds no units to add a second time.
  unitsServed_.clear();
  // A negative total would pass the test against the number of spots too easily and hide a full
  // table, so it stops at zero.
  activeFoodItemsOnTable = std::max(activeFoodItemsOnTable, 0);
}

std::vector<std::string> FoodInventory::FoodOnTable() const {
  // One entry per served object, in spot order, so a food served twice is listed twice.
  std::vector<std::string> foods;
  for (const platform::Ref<platform::Transform>& spot : objectPlacements)
    for (const platform::GameObject* food : ServedOnSpot(spot)) foods.push_back(food->name());
  return foods;
}

// First means the earliest spot in the list, not the food served first: a spot freed and filled
// again can hold a newer one.
platform::GameObject* FoodInventory::FirstFoodOnTable() const {
  for (const platform::Ref<platform::Transform>& spot : objectPlacements)
    if (const auto served = ServedOnSpot(spot); !served.empty()) return served.front();
  return nullptr;
}

FoodInventoryButtonController* FoodInventory::FirstFoodButton() const {
  // Searches only the page now selected, so the result is null when that page is empty even if
  // others hold buttons.
  const platform::GameObject* page = Page(currentActiveFoodItemLayout);
  if (page == nullptr) return nullptr;
  for (int k = 0; k < page->transform().childCount(); ++k) {
    platform::GameObject& child = page->transform().GetChild(k)->gameObject();
    if (!Live(&child)) continue;
    if (auto* button = child.GetComponent<FoodInventoryButtonController>()) return button;
  }
  return nullptr;
}

std::vector<UserInfo::FoodInventory> FoodInventory::UnitsOnTable(GameController& home) const {
  std::vector<UserInfo::FoodInventory> units;
  const std::map<std::string, UserInfo::FoodInventory>* stacks = Stacks();
  for (const auto& [id, count] : unitsServed_) {
    // The catalog values are a fallback. A stack still in the record replaces them, since it holds
    // what the food gave when it was bought.
    UserInfo::FoodInventory stack = StackFromCatalog(home, id);
    if (stacks != nullptr)
      if (const auto known = stacks->find(id); known != stacks->end()) stack = known->second;
    // The count becomes the number served, not the number left. A stack with 3 left and 1 on the
    // table is reported here with count 1; the record itself is not changed.
    stack.count = count;
    units.push_back(stack);
  }
  return units;
}
