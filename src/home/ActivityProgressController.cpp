#include "home/ActivityProgressController.h"

std::string ActivityProgressController::IdFor(ObjectTypeID) { return {}; }
float ActivityProgressController::RewardCooldownHours(const std::string&) { return 3; }
void ActivityProgressController::UpdateActivity(float) {}
void ActivityProgressController::OnClickActivity() {}
void ActivityProgressController::Tween(bool) {}
ItemAssetInfo ActivityProgressController::GetItemAssetInfo() const { return {}; }
float ActivityProgressController::ShownFill() const { return 0; }
void ActivityProgressController::Awake() {}
void ActivityProgressController::Start() {}
void ActivityProgressController::LateUpdate() {}
platform::Sequence ActivityProgressController::ResumeActivity() { co_return; }
void ActivityProgressController::PayReward() {}
