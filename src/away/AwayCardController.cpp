#include "away/AwayCardController.h"

#include "away/AwayOptions.h"
#include "data/PrefStrings.h"
#include "platform/ads/Ads.h"
#include "platform/core/WallClock.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/rating/RatingPrompt.h"
#include "platform/ui/RectLayout.h"
#include "shell/NotificationAlertController.h"
#include "shell/OptionsPanelController.h"
#include "shell/OptionsRegistry.h"
#include "startup/CloudUserDatabase.h"
#include "startup/LoadingScreen.h"
#include "tutorial/TutorialController.h"

#include <algorithm>

void AwayCardController::Awake() {
  instance = *this;
  // The daily check stamps this once the level catalog is in; the card tells whether it moved on.
  dailyStampBefore = platform::Prefs::GetString(PrefStrings::DailyLoginReward, "");
}

void AwayCardController::OnDestroy() {
  if (report_.show) {
    if (NotificationAlertController* alerts = NotificationAlertController::instance.get()) alerts->HoldAlerts(false);
  }
  if (instance.get() == this) instance = nullptr;
}

bool AwayCardController::shown() const {
  const platform::GameObject* object = panel.get();
  return object != nullptr && object->activeSelf();
}

bool AwayCardController::ReadyToDecide() {
  const CloudUserDatabase* database = CloudUserDatabase::instance.get();
  if (database == nullptr || !database->userDBLoaded || !database->recordAsLoaded || !UserInfo::instance) return false;
  // The moment of the return: the card tells of the time away up to here, however long the alerts before it took.
  if (!returnedAt) returnedAt = platform::WallClock::Now();
  const LoadingScreen* loading = LoadingScreen::instance.get();
  const platform::GameObject* screen = loading != nullptr ? loading->loadingScreen.get() : nullptr;
  const NotificationAlertController* alerts = NotificationAlertController::instance.get();
  // An advert, the rating prompt, the Options panel or the store over the home counts as an alert: the card waits
  // for it too.
  const bool busy = (screen != nullptr && screen->activeSelf()) ||
                    (alerts != nullptr && alerts->IsShowingAlert()) ||
                    !NotificationAlertController::PendingAlerts().empty() || platform::Ads::Provider().Overlay().shown ||
                    platform::RatingPrompt::IsShowing() ||
                    (OptionsPanelController::instance && OptionsPanelController::instance->shown()) ||
                    (alsoBusy && alsoBusy());
  quietFor = busy ? 0 : quietFor + platform::Time::deltaTime();
  return quietFor >= quietSeconds;
}

void AwayCardController::Update() {
  // The back key closes the card, as it would any dialog.
  if (shown() && platform::Input::GetKeyDown(platform::KeyCode::Escape)) OnClickOk();
  if (decided || !ReadyToDecide()) return;
  decided = true;
  // The tutorial leads a player by the hand; a card over it would only be in the way.
  if (TutorialController::IsTutorialOn() || OptionsRegistry::On(kAwayCardHiddenKey)) return;
  const CloudUserDatabase* database = CloudUserDatabase::instance.get();
  const AwaySnapshot before{*database->recordAsLoaded, dailyStampBefore};
  const AwaySnapshot after{UserInfo::Instance(), platform::Prefs::GetString(PrefStrings::DailyLoginReward, "")};
  const AwayReport report = AwayReport::Make(before, after, *returnedAt);
  if (report.show) Show(report);
}

void AwayCardController::Show(const AwayReport& report) {
  platform::GameObject* object = panel.get();
  if (object == nullptr) return;
  report_ = report;
  const auto say = [](const TextRef& text, const std::string& line) {
    if (platform::Text* shown = text.get()) shown->SetText(line);
  };
  say(goneText, report.gone);
  say(idleText, report.idle);
  say(rewardsText, report.rewards);
  say(moodText, report.moodLine);
  say(needText, report.need);
  for (std::size_t k = 0; k < report.bars.size(); ++k) {
    const AwayBar& bar = report.bars[k];
    const platform::Image* home = homeRings[k].get();
    for (const ImageRef* ring : {&rings[k], &thenRings[k]}) {
      platform::Image* image = ring->get();
      if (image == nullptr) continue;
      if (home != nullptr) image->SetColor(glm::vec4(glm::vec3(home->color()), image->color().a));
      image->SetFillAmount(ring == &rings[k] ? bar.now : bar.then);
    }
    say(numbers[k], "now " + AwayReport::Percent(bar.now));
    say(thenNumbers[k], "then " + AwayReport::Percent(bar.then));
  }
  if (platform::Image* icon = moodIcon.get(); icon != nullptr && paintMood) paintMood(*icon, report.mood);
  object->SetActive(true);
  FitCard();
  // The queue holds its next alert while the card is up, as it would behind another alert.
  if (NotificationAlertController* alerts = NotificationAlertController::instance.get()) alerts->HoldAlerts(true);
}

void AwayCardController::OnClickOk() {
  platform::GameObject* object = panel.get();
  if (object == nullptr || !object->activeSelf()) return;
  object->SetActive(false);
  report_ = AwayReport{};
  if (NotificationAlertController* alerts = NotificationAlertController::instance.get()) alerts->HoldAlerts(false);
}

void AwayCardController::LateUpdate() {
  if (shown()) FitCard();
}

// The card keeps its layout and shrinks as a whole on a screen too short or too narrow for it.
void AwayCardController::FitCard() {
  platform::RectTransform* rect = card.get();
  platform::GameObject* object = panel.get();
  if (rect == nullptr || object == nullptr) return;
  const glm::vec2 room = platform::RectLayout::Locate(*object).layout.size() - 2 * margin;
  const glm::vec2 size = rect->sizeDelta();
  if (size.x <= 0 || size.y <= 0) return;
  const float scale = std::clamp(std::min(room.x / size.x, room.y / size.y), 0.3f, 1.0f);
  rect->transform().SetLocalScale(glm::vec3(scale, scale, 1));
}
