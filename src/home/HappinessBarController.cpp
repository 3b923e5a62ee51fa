#include "home/HappinessBarController.h"

ActivityProgressController* HappinessBarController::GetActivityController(const std::string&) const { return nullptr; }
bool HappinessBarController::IsExperienceGrantable() const { return true; }
void HappinessBarController::ChangeIcon(float) {}
void HappinessBarController::AddDailyHappinessReward() {}
void HappinessBarController::Reward() {}
float HappinessBarController::Happiness() const { return 0; }
void HappinessBarController::Awake() {}
void HappinessBarController::LateUpdate() {}
