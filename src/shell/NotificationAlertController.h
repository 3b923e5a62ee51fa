#pragma once
// The one queue of dialogs put in front of the player: first in, first out,
// one panel on screen at a time. The queue belongs to the class, so alerts
// raised just before a scene change are shown by the next scene's controller.

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"

#include <deque>
#include <functional>
#include <string>

class NotificationAlertController : public platform::Component {
 public:
  using Action = std::function<void()>;

  class NotificationHolderClass {
   public:
    NotificationHolderClass(std::string title, std::string content, Action call1, Action call2, bool showTransition,
                            Action onClose = nullptr)
        : title(std::move(title)),
          content(std::move(content)),
          call1(std::move(call1)),
          call2(std::move(call2)),
          showTransition(showTransition),
          onClose(std::move(onClose)) {}

    std::string title;
    std::string content;
    Action call1;
    Action call2;  // set only for a two-button alert
    bool showTransition;
    Action onClose;  // run by the close button after the closed event; none for most alerts
  };

  platform::Template NotificationAlertPanelPrefab;
  platform::Event<> OnClosedButtonClicked;
  inline static platform::Ref<NotificationAlertController> instance;
  bool notificationShown = false;

  // One button (OK). `call` may be empty: OK then only closes.
  void AddNotificationAlert(const std::string& title, const std::string& contentText, Action call,
                            bool showTransition);
  // Two buttons (Yes, No).
  void AddNotificationAlert(const std::string& title, const std::string& contentText, Action yesCall, Action noCall,
                            bool showTransition);
  // The same for an alert whose close button must lead on (the start-up's
  // questions, where a closed alert would leave the player with nothing):
  // `onClose` runs after the closed event.
  void AddNotificationAlert(const std::string& title, const std::string& contentText, Action call, bool showTransition,
                            Action onClose);
  void AddNotificationAlert(const std::string& title, const std::string& contentText, Action yesCall, Action noCall,
                            bool showTransition, Action onClose);
  void TryShowNextNotification();
  void CloseButton();
  bool IsOnNotification() const { return notificationShown; }
  // Whether an alert panel is on screen now.
  bool IsShowingAlert() const { return static_cast<bool>(alertPanel); }
  // A panel that takes an alert's place on screen (the away card) holds the next alert while it is up.
  void HoldAlerts(bool hold) { held = hold; }
  void NotificationClosed() { notificationShown = false; }

  // Alerts still waiting to be shown, oldest first (for tests and the script driver).
  static const std::deque<NotificationHolderClass>& PendingAlerts() { return NotificationQueue; }
  static void ClearPendingAlerts() { NotificationQueue.clear(); }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override { TryShowNextNotification(); }
  void OnDestroy() override;

 private:
  // The given action, then the step that clears this controller's pending flag.
  Action ThenClearFlag(Action action);

  platform::Ref<platform::GameObject> alertPanel;
  bool held = false;
  platform::EventToken closedSubscription;
  inline static std::deque<NotificationHolderClass> NotificationQueue;
};
