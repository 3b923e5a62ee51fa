#pragma once
// A small home on a headless engine: the home controller with its happiness
// bar, the five activity buttons under their parent, a tutorial, the alert
// queue (held, never shown) and a player database that reports the record
// loaded only when the test says so. The wall clock is frozen and moved by
// hand, the seed is fixed, frames are a sixtieth of a second, and adverts are
// counted instead of shown.

#include "home/CountingAds.h"

#include "data/UserInfo.h"
#include "home/ActivityController.h"
#include "home/ActivityProgressController.h"
#include "home/GameController.h"
#include "home/HappinessBarController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/NotificationAlertController.h"
#include "startup/CloudUserDatabase.h"
#include "support/ScopedStorage.h"
#include "tutorial/TutorialController.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class HomeFixture : public ::testing::Test {
 protected:
  static constexpr double kDelta = 1.0 / 60.0;
  static constexpr double kHour = 3600.0;
  inline static const std::vector<std::string> kActivityIds{"Food", "Sleep", "Bath", "Toilet", "Play"};

  HomeFixture();
  ~HomeFixture() override;

  // Builds the scene around the record the test has put in place; its components start on the first Step.
  void Build();
  // The database reports the record loaded, and the bars settle on what it holds.
  void Load();
  void Step(int frames = 1);
  void StepSeconds(double seconds);
  // Long enough for every eased bar to reach its target.
  void Settle() { StepSeconds(3); }

  ActivityProgressController& Bar(const std::string& id) { return *bars.at(id); }
  platform::Image& BarImage(const std::string& id) { return *bars.at(id)->progressBar; }
  UserInfo& User() { return UserInfo::Instance(); }
  ActivityProgress& Entry(const std::string& id) { return User().activityProgressDictionary.at(id); }
  // A saved entry whose last care was `hoursAgo` before now; `rewardedHoursAgo` empty means never rewarded.
  void PutEntry(const std::string& id, float level, double hoursAgo, std::optional<double> rewardedHoursAgo = {});
  static std::string TextHoursAgo(double hours);
  static std::string NowText();

  int Interstitials() const { return ads->interstitials; }
  static std::vector<std::string> AlertTitles();

  testsupport::ScopedStorage storage;
  platform::Engine engine;
  CountingAds* ads = nullptr;

  GameController* home = nullptr;
  HappinessBarController* happiness = nullptr;
  ActivityController* activities = nullptr;
  TutorialController* tutorial = nullptr;
  CloudUserDatabase* database = nullptr;
  NotificationAlertController* alerts = nullptr;
  platform::RectTransform* foodPanel = nullptr;
  platform::GameObject* table = nullptr;
  platform::Text* coinsText = nullptr;
  platform::Text* bucksText = nullptr;
  platform::Image* happinessImage = nullptr;
  platform::Image* icon = nullptr;
  std::map<std::string, ActivityProgressController*> bars;
  HappinessBarController::Picture love;
  HappinessBarController::Picture happy;
  HappinessBarController::Picture sad;

 private:
  void BuildButtons(platform::GameObject& root);
  void BuildHappiness(platform::GameObject& root);
  void BuildHome(platform::GameObject& root);
};
