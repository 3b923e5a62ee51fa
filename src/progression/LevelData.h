#pragma once
// Experience and levels in the home: loads the level catalog, shows the level
// and the way to the next one, multiplies care's experience by a factor that
// grows with the level, pays level-up rewards once each, and holds the daily
// reward and the guest's registration reminder.

#include "data/LevelInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

class LevelData : public platform::Component {
 public:
  std::vector<LevelInfo> levelInfos;
  platform::Ref<platform::Image> progressBar;
  platform::Ref<platform::Text> levelText;
  int currentExperience = 0;
  int currentLevel = 0;
  inline static const std::string DB_FILENAME = "Woofden_LevelDB.json";
  std::string LevelURL;
  static constexpr int NOTIFY_REGISTER_HOUR_LIMIT = 24;
  static constexpr float MIN_RANGE = 0.1f;
  static constexpr float MAX_RANGE = 0.25f;

  LevelData();

  int GetCurrentLevel(int experience) const;
  int GetCurrentLevel() const { return currentLevel; }
  void UpdateProgressBar(bool OnStartLoad = false);
  void UpdateLevelData(int experience, bool OnStartLoad = false);
  void AddExperience(int xp);
  void RewardPlayer(int level, bool notify);
  platform::Sequence GetLevelDatabase(bool OnStartLoad);
  platform::Sequence GetLevelDatabaseOffline(bool OnStartLoad);

  void GetDailyRewards();
  void NotifyPlayerToRegister(int level);
  bool IsAllowedToNotify() const;
  void OnClickRegister();

 protected:
  void Start() override;

 private:
  // Fills levelInfos from a catalog's text; false (logged) when it holds no levels.
  bool ReadCatalog(const std::string& text, const std::string& source);
  // What both loaders do once the catalog is in: the record's level, the daily reward, and the home opens.
  platform::Sequence CompleteStart(bool OnStartLoad);
  // Before the first update the shown experience is not the record's yet.
  void AdoptRecordExperience();
  int BoundedGain(int xp, int factor) const;
};
