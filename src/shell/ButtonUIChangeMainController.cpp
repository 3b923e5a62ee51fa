/*
 * Keeps the selection of a group by walking its whole list on each change, selecting the match and
 * unselecting the rest. SetupButtons gives the buttons the link through which their presses arrive
 * here.
 */
#include "shell/ButtonUIChangeMainController.h"

void ButtonUIChangeMainController::SetupButtons() {
  for (const auto& ref : buttonControllers) {
    ButtonUIChangeController* button = ref.get();
    if (button == nullptr) continue;
    button->maincontroller = *this;
    if (!button->buttonID.empty()) buttonIDs.push_back(button->buttonID);
  }
}

void ButtonUIChangeMainController::SelectButton(ButtonUIChangeController& controller) {
  for (const auto& ref : buttonControllers) {
    ButtonUIChangeController* button = ref.get();
    if (button == nullptr) continue;
    if (button == &controller) {
      button->SelectButton();
      // Has to follow SelectButton, since Focused reads the buttonSelected set there.
      button->FocusButton();
    } else {
      button->UnselectButton();
    }
  }
}

// An id that matches nothing leaves the whole group unselected.
void ButtonUIChangeMainController::SelectButton(const std::string& buttonID) {
  for (const auto& ref : buttonControllers) {
    ButtonUIChangeController* button = ref.get();
    if (button == nullptr) continue;
    if (button->buttonID == buttonID) {
      button->SelectButton();
      button->FocusButton();
    } else {
      button->UnselectButton();
    }
  }
}
