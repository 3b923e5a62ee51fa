/*
 * Runs the puppy carousel: it loads a catalog from the web or the packed resources, waits for the
 * player's record, gives each panel its puppy and then moves a focus along the row. Catalog
 * entries, panels and indicators share one index, and currentIndex is the place in focus. Panels
 * report back through callbacks, which keep the chosen panel and puppy up to date. On confirmation
 * the puppy goes into the player's record, an upload is asked for and the main scene is loaded. A
 * failed load empties the catalog and offers a retry, which runs the same path again.
 */
#include "selection/DogSelectionController.h"

#include "data/JSONSerializer.h"
#include "data/UserInfo.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/json/JsonNode.h"
#include "platform/tween/Tween.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/web/Web.h"
#include "selection/PuppySelectionPanelController.h"
#include "shell/FadeController.h"
#include "sound/AudioController.h"
#include "startup/CloudUserDatabase.h"
#include "startup/LoadingScreen.h"

#include <algorithm>
#include <utility>

namespace {

void SetShown(const platform::Ref<platform::GameObject>& object, bool shown) {
  if (platform::GameObject* target = object.get()) target->SetActive(shown);
}

// A missing rect counts as resting at 0, so the callers need no check of their own.
float LocalX(const platform::Ref<platform::RectTransform>& rect) {
  const platform::RectTransform* target = rect.get();
  return target != nullptr ? target->transform().localPosition().x : 0.0f;
}

// One cell and one gap of the row's grid layout.
float Step(const platform::Ref<platform::RectTransform>& rect) {
  const platform::RectTransform* target = rect.get();
  if (target == nullptr) return 0.0f;
  const auto* grid = target->GetComponent<platform::GridLayoutGroup>();
  // Cells 300 wide with gaps of 20 give a step of 320. Without a grid the step is 0 and the row
  // stays where it is.
  return grid != nullptr ? grid->cellSize().x + grid->spacing().x : 0.0f;
}

void SlideTo(const platform::Ref<platform::RectTransform>& rect, float x) {
  platform::RectTransform* target = rect.get();
  if (target == nullptr) return;
  // A slide still under way is stopped first, or two tweens would pull the same transform towards
  // different places.
  platform::Tween::Kill(target->transform());
  platform::Tween::DOLocalMoveX(target->transform(), x, DogSelectionController::kSlideSeconds)
      .SetEase(platform::Ease::OutSine);
}

}  // namespace

// The rest positions are measured here, before a slide has moved the rows, because FocusDogButton
// counts every later position from them.
void DogSelectionController::Awake() {
  if (!instance) instance = this;
  TakeInPanels();
  startLeftRightPosOfStoreDogLayoutGroup = LocalX(storeDogLayoutGroupRect);
  startLeftRightPosOfIndicatorLayoutGroup = LocalX(storeDogIndicatorLayoutRect);
  moveAmountOfStoreDogLayoutGroup = Step(storeDogLayoutGroupRect);
  moveAmountOfIndicatorLayoutGroup = Step(storeDogIndicatorLayoutRect);
}

void DogSelectionController::Start() {
  StartLoading();
  // Counts as a focus move, so the arrows and swipes are held back for the first delayClick
  // seconds too.
  lastTimeClickedFocused = static_cast<float>(platform::Time::time());
}

void DogSelectionController::StartLoading() {
  LoadingScreen::Show(true);
  StartSequence(getDataFromOnline ? GetPetCollectionDatabase() : GetPetCollectionDatabaseOffline());
}

// The old failure panel goes first, since the new attempt may put it up again.
void DogSelectionController::RetryLoading() {
  SetShown(loadingFailedPanel, false);
  petInfos.clear();
  StartLoading();
}

// Replaces petInfos only once the text has parsed and holds at least one puppy; on false the list
// is as it was. An empty catalog counts as a failure, which lets the loaders use petInfos.front()
// after a true result.
bool DogSelectionController::ReadCatalog(const std::string& text, const std::string& source) {
  std::string error;
  const std::optional<platform::JsonNode> catalog = platform::JsonNode::TryParse(text, &error);
  if (!catalog) {
    platform::log::Error("DogSelectionController: the puppy catalog from " + source + " is not JSON (" + error + ").");
    return false;
  }
  const std::vector<platform::JsonNode> puppies = (*catalog)["PetCollection"].Elements();
  if (puppies.empty()) {
    platform::log::Error("DogSelectionController: the puppy catalog from " + source +
                         " has no \"PetCollection\" entries.");
    return false;
  }
  petInfos.clear();
  for (const platform::JsonNode& puppy : puppies) petInfos.push_back(PetCollectionInfo::FromJson(puppy));
  return true;
}

// With petInfos empty PanelCount is 0, so the focus cannot move while the player is offered the
// retry.
void DogSelectionController::FailLoading(const std::string& why) {
  platform::log::Error("DogSelectionController: " + why + " The player is offered to try again.");
  petInfos.clear();
  LoadingScreen::Show(false);
  SetShown(loadingFailedPanel, true);
}

// Ends at once when there is no database. The instance is read again at each check, so a database
// that disappears during the wait ends it instead of leaving the loading screen up for good.
platform::Sequence DogSelectionController::WaitForRecord() {
  if (!CloudUserDatabase::instance) co_return;
  co_await platform::Until{[] {
    const CloudUserDatabase* database = CloudUserDatabase::instance.get();
    return database == nullptr || database->userDBLoaded;
  }};
}

platform::Sequence DogSelectionController::GetPetCollectionDatabaseOffline() {
  const std::optional<std::string> text = JSONSerializer::LoadJsonFromResources(DB_FILENAME);
  if (!text || text->empty()) {
    FailLoading("the packed puppy catalog " + DB_FILENAME + " is missing from the resources; reinstall the game's data.");
    co_return;
  }
  if (!ReadCatalog(*text, "the packed " + DB_FILENAME)) {
    FailLoading("the packed puppy catalog could not be read.");
    co_return;
  }
  // The record has to be in before selectedPets is tested for emptiness, or a player with a saved
  // puppy would be given the first of the catalog.
  co_await WaitForRecord();
  LoadingScreen::Show(false);
  if (UserInfo* user = UserInfo::instance.get()) {
    if (user->selectedPets.empty()) user->selectedPets.push_back(petInfos.front().assetName);
    selectedPuppy_ = user->selectedPets.front();
  } else {
    platform::log::Error("DogSelectionController: there is no player record; the first catalog puppy is preselected.");
    selectedPuppy_ = petInfos.front().assetName;
  }
  TakeInPanels();
  HidePanelsWithoutPuppy();
  for (int i = 0; i < PanelCount(); ++i) {
    PuppySelectionPanelController* panel = Panel(i);
    panel->Set(petInfos[static_cast<std::size_t>(i)]);
    if (petInfos[static_cast<std::size_t>(i)].assetName != selectedPuppy_) continue;
    panel->SelectedPanel();
    // Set before FocusDogButton, which takes the panel and both slide targets from currentIndex.
    currentIndex = i;
    ShowIndicator(i, true);
    FocusDogButton();
  }
}

platform::Sequence DogSelectionController::GetPetCollectionDatabase() {
  const std::shared_ptr<platform::WebRequest> request = platform::Web::Get(URL);
  // The lambda watches through a plain pointer; the shared_ptr above lives in the coroutine for
  // the whole wait and keeps the request alive.
  const platform::WebRequest* watched = request.get();
  co_await platform::Until{[watched] { return watched->isDone(); }};
  if (!request->succeeded()) {
    FailLoading("the puppy catalog could not be fetched from " + URL + " (" + request->error() + ").");
    co_return;
  }
  if (!ReadCatalog(request->text(), URL)) {
    FailLoading("the puppy catalog from " + URL + " could not be read.");
    co_return;
  }
  co_await WaitForRecord();
  LoadingScreen::Show(false);
  TakeInPanels();
  HidePanelsWithoutPuppy();
  bool focused = false;
  for (int i = 0; i < PanelCount(); ++i) {
    Panel(i)->Set(petInfos[static_cast<std::size_t>(i)]);
    if (petInfos[static_cast<std::size_t>(i)].assetName != selectedPuppy_) continue;
    FocusToSelectedDog(i);
    focused = true;
  }
  // Nothing chosen yet: the first panel takes the focus, so the carousel never opens on a shrunken puppy.
  if (!focused) SetupStore();
}

void DogSelectionController::HidePanelsWithoutPuppy() {
  const int count = PanelCount();
  if (petInfos.size() > selectionPanelControllers.size())
    platform::log::Warning("DogSelectionController: the puppy catalog lists " + std::to_string(petInfos.size()) +
                           " puppies but the scene has " + std::to_string(selectionPanelControllers.size()) +
                           " panels; the rest are not shown.");
  // With 3 puppies and 5 panels, the panels and indicators at 3 and 4 are hidden, so the row ends
  // at its last puppy.
  for (std::size_t i = static_cast<std::size_t>(count); i < selectionPanelControllers.size(); ++i)
    if (PuppySelectionPanelController* panel = selectionPanelControllers[i].get()) panel->gameObject().SetActive(false);
  for (std::size_t i = static_cast<std::size_t>(count); i < buttonIndicators.size(); ++i)
    if (platform::Image* indicator = buttonIndicators[i].get()) indicator->gameObject().SetActive(false);
}

// Stops at the first empty slot, so each index below the count has both a puppy and a live panel;
// the loading loops rely on this when they use Panel(i) unchecked. With 4 puppies and 6 panels of
// which slot 2 is empty, the count is 2.
int DogSelectionController::PanelCount() const {
  const std::size_t panels = std::min(petInfos.size(), selectionPanelControllers.size());
  for (std::size_t i = 0; i < panels; ++i)
    if (!selectionPanelControllers[i]) return static_cast<int>(i);
  return static_cast<int>(panels);
}

// Empty when the index has no panel or its panel has not been given a puppy yet.
std::string DogSelectionController::FocusedPuppy() const {
  const PuppySelectionPanelController* panel = Panel(currentIndex);
  return panel != nullptr && panel->petInfo ? panel->petInfo->assetName : std::string();
}

// Can be called repeatedly: panelsTakenIn_ remembers how far the list was done, so a later call
// subscribes only to panels added since. A second subscription would run each handler twice. The
// callbacks hold a Ref and not `this`, because a panel may call them after the carousel is gone.
void DogSelectionController::TakeInPanels() {
  const platform::Ref<DogSelectionController> self(*this);
  for (; panelsTakenIn_ < selectionPanelControllers.size(); ++panelsTakenIn_) {
    PuppySelectionPanelController* panel = selectionPanelControllers[panelsTakenIn_].get();
    if (panel == nullptr) continue;
    panel->focusRequested.Subscribe([self](int index) {
      if (DogSelectionController* carousel = self.get()) carousel->FocusToSelectedDog(index);
    });
    panel->chosen.Subscribe([self](PuppySelectionPanelController& chosen) {
      if (DogSelectionController* carousel = self.get()) carousel->OnPanelChosen(chosen);
    });
    // The panel asks at the moment it needs to know, so the answer follows lastSelectedController
    // and there is no second flag to keep in step.
    panel->isCarouselChoice = [self](const PuppySelectionPanelController& asked) {
      const DogSelectionController* carousel = self.get();
      return carousel != nullptr && carousel->lastSelectedController.get() == &asked;
    };
  }
}

// Exactly one panel shows the chosen state: the one chosen before returns to the plain state.
void DogSelectionController::OnPanelChosen(PuppySelectionPanelController& panel) {
  PuppySelectionPanelController* previous = lastSelectedController.get();
  // Choosing the same panel again must not return it to the plain state, hence the comparison.
  if (previous != nullptr && previous != &panel) previous->UnselectPanel();
  if (panel.petInfo) SetPuppyName(panel.petInfo->assetName);
  lastSelectedController = panel;
}

// Gives null for an index out of range and for every index until a catalog is loaded, so callers
// outside the loading loops check the result.
PuppySelectionPanelController* DogSelectionController::Panel(int index) const {
  if (index < 0 || index >= PanelCount()) return nullptr;
  return selectionPanelControllers[static_cast<std::size_t>(index)].get();
}

void DogSelectionController::ShowIndicator(int index, bool focused) {
  // There may be fewer indicators than panels; an index past them is ignored.
  if (index < 0 || index >= static_cast<int>(buttonIndicators.size())) return;
  if (platform::Image* indicator = buttonIndicators[static_cast<std::size_t>(index)].get())
    indicator->SetSprite(focused ? indicatorToggleOn : indicatorToggleOff);
}

void DogSelectionController::FocusDogButton() {
  if (PuppySelectionPanelController* panel = Panel(currentIndex)) panel->FocusPanel();
  ShowIndicator(currentIndex, true);
  const float index = static_cast<float>(currentIndex);
  // Counted from the rest position and not from where the row is now, so an interrupted slide adds
  // no error. With a rest position of 0 and a step of 320, index 2 slides the row to -640.
  SlideTo(storeDogLayoutGroupRect, startLeftRightPosOfStoreDogLayoutGroup - moveAmountOfStoreDogLayoutGroup * index);
  SlideTo(storeDogIndicatorLayoutRect,
          startLeftRightPosOfIndicatorLayoutGroup - moveAmountOfIndicatorLayoutGroup * index);
  // Starts the delayClick pause that MayMoveFocus checks.
  lastTimeClickedFocused = static_cast<float>(platform::Time::time());
}

// Gates the arrows, swipes and panel requests. Besides the pause it demands at least one panel,
// without which MoveFocus would divide by zero.
bool DogSelectionController::MayMoveFocus() const {
  if (platform::Time::time() - lastTimeClickedFocused < delayClick) return false;
  return PanelCount() > 0;
}

void DogSelectionController::MoveFocus(int step) {
  // The old panel and indicator are reset while currentIndex still names them.
  if (PuppySelectionPanelController* panel = Panel(currentIndex)) panel->UnfocusPanel();
  ShowIndicator(currentIndex, false);
  const int count = PanelCount();
  // Wraps at both ends. The remainder of a negative number is negative in C++, so count is added
  // before the second one: with 5 panels, a step of -1 from 0 gives -1, then 4, and a step of 1
  // from 4 gives 0.
  currentIndex = ((currentIndex + step) % count + count) % count;
  FocusDogButton();
}

void DogSelectionController::Next() {
  if (MayMoveFocus()) MoveFocus(1);
}

void DogSelectionController::Previous() {
  if (MayMoveFocus()) MoveFocus(-1);
}

void DogSelectionController::Swipe(SwipeDirection direction) {
  // The row follows the finger: a swipe to the right brings in the puppy on the left.
  if (direction == SwipeDirection::Right) Previous();
  if (direction == SwipeDirection::Left) Next();
  if (AudioController* sounds = AudioController::instance.get()) sounds->PlaySound(SoundType::ButtonClickNext, -1, false, false);
}

void DogSelectionController::FocusToSelectedDog(int index) {
  if (!MayMoveFocus()) return;
  if (index < 0 || index >= PanelCount()) {
    platform::log::Warning("DogSelectionController: FocusToSelectedDog(" + std::to_string(index) +
                           ") names no panel showing a puppy; the focus stays.");
    return;
  }
  // A request for the panel already in focus skips the reset, but still slides the rows to their
  // place and restarts the pause.
  if (index != currentIndex) {
    if (PuppySelectionPanelController* panel = Panel(currentIndex)) panel->UnfocusPanel();
    ShowIndicator(currentIndex, false);
    currentIndex = index;
  }
  FocusDogButton();
}

// Focuses currentIndex without asking MayMoveFocus, so the pause set in Start cannot hold back the
// opening focus.
void DogSelectionController::SetupStore() {
  if (transform().childCount() > 0) transform().GetChild(0)->gameObject().SetActive(true);
  FocusDogButton();
}

// The puppy picked by name comes first, then the one in focus, then the first of the catalog. An
// empty result makes OnClickSelectNextScene stay in the selection.
std::string DogSelectionController::PuppyToStore() const {
  if (!selectedPuppy_.empty()) return selectedPuppy_;
  const std::string focused = FocusedPuppy();
  if (!focused.empty()) return focused;
  return petInfos.empty() ? std::string() : petInfos.front().assetName;
}

void DogSelectionController::OnClickSelectNextScene(float delay) {
  UserInfo* user = UserInfo::instance.get();
  const std::string puppy = PuppyToStore();
  if (user == nullptr || puppy.empty()) {
    platform::log::Error(std::string("DogSelectionController: cannot proceed without ") +
                         (user == nullptr ? "a player record" : "a puppy catalog") + "; staying in the selection.");
    return;
  }
  LoadingScreen::Show(true);
  // Only the first entry is the puppy in use; others in the list are kept.
  if (user->selectedPets.empty())
    user->selectedPets.push_back(puppy);
  else
    user->selectedPets.front() = puppy;
  user->lastSelectedRoom.clear();
  // Asked for after the record has changed, so that the new puppy is in it. Without a database the
  // choice is kept in UserInfo alone.
  if (CloudUserDatabase* database = CloudUserDatabase::instance.get()) database->UploadUserStatToCloudDB(false);
  StartSequence(LoadScene(delay));
}

// Waits out the delay behind the loading screen that OnClickSelectNextScene has already put up.
platform::Sequence DogSelectionController::LoadScene(float delay) {
  co_await platform::Seconds{delay};
  FadeController::LoadSceneFaded(mainSceneName);
}

void DogSelectionController::OnClickShowCurrencyPanel() {
  // Without a currency panel nothing changes, or the selection would be hidden with nothing in its
  // place.
  if (!currencyPanel) return;
  SetShown(currencyPanel, true);
  SetShown(puppySelectionPanel, false);
}

void DogSelectionController::OnClickCloseCurrencyPanel() {
  if (!currencyPanel) return;
  SetShown(currencyPanel, false);
  SetShown(puppySelectionPanel, true);
}
