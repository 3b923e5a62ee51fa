/*
 * Paints a button's slot, icon and texts for its current state, driven by pointer events. A press
 * goes to the group in maincontroller, which calls back SelectButton or UnselectButton on its
 * buttons; with no group the button selects itself. buttonSelected is changed only by those two,
 * and decides which look returns when the pointer leaves.
 */
#include "shell/ButtonUIChangeController.h"

#include "shell/ButtonUIChangeMainController.h"

namespace {

constexpr glm::vec4 kWhite{1.0f};
constexpr glm::vec4 kClear{1.0f, 1.0f, 1.0f, 0.0f};

}  // namespace

void ButtonUIChangeController::UpdateText(platform::Text* text, glm::vec4 colour) {
  if (text != nullptr) text->SetColor(colour);
}

void ButtonUIChangeController::UpdateImageColor(platform::Image* image, glm::vec4 colour) {
  if (image != nullptr) image->SetColor(colour);
}

// A picture-mode button with no picture for the state has nothing to show, so it goes clear unless it is selected.
void ButtonUIChangeController::UpdateImage(platform::Image* image, const Sprite& sprite, glm::vec4 colour) {
  if (image == nullptr) return;
  // Colour is restored first because UnselectButton leaves a picture-mode image transparent, and a
  // new sprite alone would stay invisible.
  image->SetColor(colour);
  if (sprite)
    image->SetSprite(sprite);
  else if (!buttonSelected)
    image->SetColor(kClear);
}

void ButtonUIChangeController::UpdateTexts(glm::vec4 colour) {
  UpdateText(titleText.get(), colour);
  UpdateText(descriptionText.get(), colour);
}

void ButtonUIChangeController::SelectButton() {
  UpdateTexts(textSelectedColor);
  if (changeSlotColor)
    UpdateImageColor(buttonSlotImageView.get(), slotSelectedColor);
  else
    UpdateImage(buttonSlotImageView.get(), buttonSelectedSlotSprite, kWhite);
  if (changeIconColor)
    UpdateImageColor(iconSlotImageView.get(), iconSelectedColor);
  else
    UpdateImage(iconSlotImageView.get(), iconSelectedSlotSprite, kWhite);
  buttonSelected = true;
}

// A selected button keeps its selected colour under the pointer only when priotizeSelectedColor is
// set. This covers the texts and colour mode; pictures do not consult it.
glm::vec4 ButtonUIChangeController::Focused(glm::vec4 mouseOver, glm::vec4 selected) const {
  return buttonSelected && priotizeSelectedColor ? selected : mouseOver;
}

// Changes the look only and leaves buttonSelected as it was.
void ButtonUIChangeController::FocusButton() {
  UpdateTexts(Focused(textMouseOverColor, textSelectedColor));
  if (changeSlotColor)
    UpdateImageColor(buttonSlotImageView.get(), Focused(slotMouseOverColor, slotSelectedColor));
  else
    UpdateImage(buttonSlotImageView.get(), buttonMouseOverSlotSprite, kWhite);
  if (changeIconColor)
    UpdateImageColor(iconSlotImageView.get(), Focused(iconMouseOverColor, iconSelectedColor));
  else
    UpdateImage(iconSlotImageView.get(), iconMouseOverSlotSprite, kWhite);
}

void ButtonUIChangeController::UnselectButton() {
  UpdateTexts(textNormalColor);
  if (changeSlotColor)
    UpdateImageColor(buttonSlotImageView.get(), slotNormalColor);
  else
    UpdateImageColor(buttonSlotImageView.get(), kClear);
  if (changeIconColor)
    UpdateImageColor(iconSlotImageView.get(), iconNormalColor);
  else
    UpdateImageColor(iconSlotImageView.get(), kClear);
  buttonSelected = false;
}

void ButtonUIChangeController::OnPointerEnter(const platform::PointerEvent&) { FocusButton(); }

void ButtonUIChangeController::OnPointerExit(const platform::PointerEvent&) {
  // FocusButton has painted over the selected look, so it has to be painted again here.
  if (buttonSelected && maincontroller)
    SelectButton();
  else
    UnselectButton();
}

void ButtonUIChangeController::OnPointerDown(const platform::PointerEvent&) { OnSelect(); }

void ButtonUIChangeController::OnSelect() {
  ButtonUIChangeMainController* group = maincontroller.get();
  if (group == nullptr) {
    SelectButton();
  } else if (buttonID.empty()) {
    // Passed by reference because an empty id would match every button in the group that has no
    // id.
    group->SelectButton(*this);
  } else {
    group->SelectButton(buttonID);
  }
}

// Goes by the button itself even when it has an id, so others sharing that id are unselected,
// whereas OnSelect would select them too.
void ButtonUIChangeController::OnClickSelectButton() {
  if (ButtonUIChangeMainController* group = maincontroller.get())
    group->SelectButton(*this);
  else
    SelectButton();
}
