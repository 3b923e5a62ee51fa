#include "tutorial/TutorialController.h"

void TutorialController::Awake() {
  if (!instance) instance = this;
}
