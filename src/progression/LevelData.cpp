#include "progression/LevelData.h"

LevelData::LevelData() {}
int LevelData::GetCurrentLevel(int) const { return 1; }
void LevelData::UpdateProgressBar(bool) {}
void LevelData::UpdateLevelData(int, bool) {}
void LevelData::AddExperience(int) {}
void LevelData::RewardPlayer(int, bool) {}
platform::Sequence LevelData::GetLevelDatabase(bool) { co_return; }
platform::Sequence LevelData::GetLevelDatabaseOffline(bool) { co_return; }
void LevelData::GetDailyRewards() {}
void LevelData::NotifyPlayerToRegister(int) {}
bool LevelData::IsAllowedToNotify() const { return false; }
void LevelData::OnClickRegister() {}
void LevelData::Start() {}
