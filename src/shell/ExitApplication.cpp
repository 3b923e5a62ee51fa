#include "shell/ExitApplication.h"

#include "data/PrefStrings.h"
#include "platform/core/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/input/Input.h"
#include "shell/NotificationAlertController.h"

void ExitApplication::Start() {
  NotificationAlertController* alerts = NotificationAlertController::instance.get();
  if (alerts == nullptr) return;
  const platform::Ref<ExitApplication> self(*this);
  closedSubscription_ = alerts->OnClosedButtonClicked.Subscribe([self] {
    if (ExitApplication* exit = self.get()) exit->OnCancelQuit();
  });
}

void ExitApplication::OnDestroy() {
  if (NotificationAlertController* alerts = NotificationAlertController::instance.get())
    alerts->OnClosedButtonClicked.Unsubscribe(closedSubscription_);
  // The question this scene put on screen ends with it unanswered (the loading
  // screen moves on by itself): the next scene's back key must ask again.
  if (asked_) called = false;
}

// The first press only arms it, so a stray press never asks.
void ExitApplication::Update() {
  if (!platform::Input::GetKeyDown(platform::KeyCode::Escape)) return;
  ++click;
  if (click > 1) StartSequence(ClickedExit());
}

namespace {

// Counts the wait down however it ends: a sequence stopped with its scene never resumes.
struct OnItsWay {
  explicit OnItsWay(int& count) : count_(count) { ++count_; }
  ~OnItsWay() { --count_; }
  OnItsWay(const OnItsWay&) = delete;
  OnItsWay& operator=(const OnItsWay&) = delete;

 private:
  int& count_;
};

}  // namespace

platform::Sequence ExitApplication::ClickedExit() {
  {
    const OnItsWay waiting(asksOnTheirWay_);
    co_await platform::Seconds{delay};
  }
  if (called) co_return;
  called = true;
  if (takeServedFoodBack) takeServedFoodBack();
  NotificationAlertController* alerts = NotificationAlertController::instance.get();
  if (alerts == nullptr) {
    called = false;
    co_return;
  }
  asked_ = true;
  const platform::Ref<ExitApplication> self(*this);
  alerts->AddNotificationAlert(
      "Quit Application", "Do you want to Quit?",
      [self] {
        if (ExitApplication* exit = self.get()) {
          exit->Quit();
          return;
        }
        // Asked in a scene that has ended since: the game's own end still saves a changed record.
        if (NotificationAlertController* queue = NotificationAlertController::instance.get()) queue->CloseButton();
        platform::Application::Quit();
      },
      [] {
        if (NotificationAlertController* queue = NotificationAlertController::instance.get()) queue->CloseButton();
      },
      false);
}

void ExitApplication::Quit() {
  if (NotificationAlertController* alerts = NotificationAlertController::instance.get()) alerts->CloseButton();
  platform::Engine* engine = platform::Engine::Current();
  const bool signingIn =
      engine != nullptr && engine->scenes().GetActiveScene().name() == PrefStrings::UserLoginScene;
  if (saveRecord && !signingIn) saveRecord();
  platform::Application::Quit();
}

void ExitApplication::OnCancelQuit() {
  click = 0;
  called = false;
  asked_ = false;
}
