/*
 * Collects the activity bars below this object into a shared map and passes care to the bar with
 * the given id.
 */
#include "home/ActivityController.h"

#include "platform/core/Log.h"

#include <map>


void ActivityController::Start() {
  // The map outlives the scene: a home opened again must not keep finding the old buttons.
  std::erase_if(progressControllers, [](const auto& pair) { return !pair.second; });
  // An entry already present is kept, so of two live bars with one id the first stays.
  for (ActivityProgressController* controller : gameObject().GetComponentsInChildren<ActivityProgressController>(true))
    progressControllers.try_emplace(controller->id, controller);
}

// The amount is added to the shown fill: 0.25 on a half-full bar gives 0.75.
void ActivityController::UpdateActivityProgress(const std::string& activityID, float progressAmount) {
  const auto found = progressControllers.find(activityID);
  ActivityProgressController* controller = found != progressControllers.end() ? found->second.get() : nullptr;
  if (controller == nullptr) {
    platform::log::Error("ActivityController: no activity bar for \"" + activityID +
                         "\"; the care is lost. Use one of Food, Sleep, Bath, Toilet, Play.");
    return;
  }
  controller->UpdateActivity(progressAmount);
}
