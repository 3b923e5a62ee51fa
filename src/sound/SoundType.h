#pragma once
// The interface and activity sounds by kind. The numbers are stable: scenes
// and saved bindings refer to them, and 4 stays unused.

enum class SoundType {
  ButtonClickAcitivity = 0,
  ButtonClickNext = 1,
  ButtonClickTutorial = 2,
  ButtonClickStore = 3,
  ButtonClickScene = 5,
  ButtonClickSwitch = 6,
  ButtonClickClose = 7,
  ButtonClickYes = 8,
  ButtonClickNo = 9,
  ButtonClickOk = 10,
  ActivityGoIn = 11,
  ActivityGoOut = 12,
  ActivityFoodOnTable = 13,
  ActivityFoodGoIn = 14,
  AcitivityNotPossible = 15,
  AcitivityBallThrow = 16,
  AcitivityBallPickup = 17,
};
