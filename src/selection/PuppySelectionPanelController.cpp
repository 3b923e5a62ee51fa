/*
 * Runs one card of the carousel. A press goes out through focusRequested, then the card enters the
 * chosen state itself and announces it through chosen. Whether a refocused or re-enabled card
 * shows as chosen is asked through isCarouselChoice, so no flag for it is kept here. A card
 * without petInfo still scales, but skips the selecting steps.
 */
#include "selection/PuppySelectionPanelController.h"

#include "platform/core/Log.h"
#include "platform/tween/Tween.h"

#include <utility>

namespace {

constexpr float kFocusSeconds = 1.0f;
constexpr float kUnfocusSeconds = 0.75f;

}  // namespace

void PuppySelectionPanelController::Awake() {
  platform::Ref<PuppySelectionPanelController> self(*this);
  if (platform::Button* own = button.get())
    own->onClick.Subscribe([self] {
      if (self) self->OnClickSelectPuppy();
    });
}

// An empty info only clears petInfo; the texts keep what they last showed.
void PuppySelectionPanelController::Set(std::optional<PetCollectionInfo> info) {
  petInfo = std::move(info);
  if (!petInfo) return;
  ShowChosen(false);
  Write(titleText, petInfo->assetName);
  Write(costText, kUnlockedText);
}

void PuppySelectionPanelController::FocusPanel() {
  ScaleTo(zoomedScale, kFocusSeconds);
  SelectPanel();
}

void PuppySelectionPanelController::UnfocusPanel() { ScaleTo(originalScale, kUnfocusSeconds); }

void PuppySelectionPanelController::SelectPanel() {
  if (!petInfo) return;
  Write(costText, kUnlockedText);
  ShowChosen(false);
  // The chosen panel keeps its "Selected" whenever the focus comes back to it.
  if (IsChosen()) SelectedPanel();
}

void PuppySelectionPanelController::SelectedPanel() {
  if (!petInfo) return;
  // Announced before the label is written, so a listener that returns this same card to the plain
  // state is overruled by ShowChosen(true) below.
  chosen.Invoke(*this);
  Write(costText, kUnlockedText);
  ShowChosen(true);
}

void PuppySelectionPanelController::UnselectPanel() { ShowChosen(false); }

void PuppySelectionPanelController::OnClickSelectPuppy() {
  if (focusRequested.subscriberCount() == 0) {
    platform::log::Warning("PuppySelectionPanelController: panel " + std::to_string(panelIndex) +
                           " was pressed with no carousel in the scene; nothing is chosen.");
    return;
  }
  focusRequested.Invoke(panelIndex);
  // Comes after the focus request, whose handling may pass through SelectPanel and write the plain
  // label.
  SelectedPanel();
}

void PuppySelectionPanelController::OnEnable() {
  if (!petInfo) return;
  // Coming back from the currency panel must not make the chosen puppy look unchosen.
  ShowChosen(IsChosen());
}

// Unconnected, the card counts as not chosen; calling an empty std::function would throw.
bool PuppySelectionPanelController::IsChosen() const { return isCarouselChoice && isCarouselChoice(*this); }

void PuppySelectionPanelController::ScaleTo(float scale, float seconds) {
  // Without this, a card unfocused 0.5 s into its 1 s growth would have two tweens writing its
  // scale.
  platform::Tween::Kill(transform());
  platform::Tween::DOScale(transform(), scale, seconds);
}

void PuppySelectionPanelController::ShowChosen(bool shown) {
  Write(buttonSelectText, shown ? kSelectedText : kSelectText);
  chosenShown.Invoke(shown);
}

void PuppySelectionPanelController::Write(const platform::Ref<platform::Text>& text, const std::string& value) {
  if (platform::Text* widget = text.get()) widget->SetText(value);
}
