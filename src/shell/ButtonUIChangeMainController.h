#pragma once
// A group of three-look buttons of which one is selected at a time, as the
// item panels' rows of beds, bathtubs and toys.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "shell/ButtonUIChangeController.h"

#include <string>
#include <vector>

class ButtonUIChangeMainController : public platform::Component {
 public:
  std::vector<platform::Ref<ButtonUIChangeController>> buttonControllers;
  std::vector<std::string> buttonIDs;

  void SetupButtons();
  void SelectButton(ButtonUIChangeController& controller);
  // Every button whose id matches is selected, the others not.
  void SelectButton(const std::string& buttonID);
};
