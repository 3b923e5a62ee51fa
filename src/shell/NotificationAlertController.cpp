/*
 * Queues alerts and turns them into panels one by one. The AddNotificationAlert overloads wrap the
 * answers and append to the static queue; Update then calls TryShowNextNotification, which takes
 * the front entry once no panel is up and nothing holds the queue. Answers and the closed event
 * both clear notificationShown, the flag set when an alert is queued.
 */
#include "shell/NotificationAlertController.h"

#include "shell/NotificationAlertPanelController.h"

#include "platform/core/Log.h"

void NotificationAlertController::Awake() {
  // The first controller keeps the place; a later one takes it only when the reference is empty.
  if (!instance) instance = this;
}

void NotificationAlertController::Start() {
  closedSubscription = OnClosedButtonClicked.Subscribe([this] { NotificationClosed(); });
}

void NotificationAlertController::OnDestroy() {
  if (closedSubscription) OnClosedButtonClicked.Unsubscribe(closedSubscription);
}

// The result is callable even when the given action is empty, so an answer without an action still
// clears the flag and lets the panel close. It holds a Ref instead of a bare pointer because the
// queue is static and an alert can outlive the controller that queued it.
NotificationAlertController::Action NotificationAlertController::ThenClearFlag(Action action) {
  platform::Ref<NotificationAlertController> self(this);
  return [self, action = std::move(action)] {
    if (action) action();
    if (self) self->notificationShown = false;
  };
}

void NotificationAlertController::AddNotificationAlert(const std::string& title, const std::string& contentText,
                                                       Action call, bool showTransition) {
  // The bool in fourth place picks the one-button overload that takes a close action, here an
  // empty one.
  AddNotificationAlert(title, contentText, std::move(call), showTransition, Action());
}

void NotificationAlertController::AddNotificationAlert(const std::string& title, const std::string& contentText,
                                                       Action yesCall, Action noCall, bool showTransition) {
  AddNotificationAlert(title, contentText, std::move(yesCall), std::move(noCall), showTransition, Action());
}

void NotificationAlertController::AddNotificationAlert(const std::string& title, const std::string& contentText,
                                                       Action call, bool showTransition, Action onClose) {
  notificationShown = true;
  // The second action stays a bare nullptr, not wrapped by ThenClearFlag: a wrapped one would test
  // as set and TryShowNextNotification would show Yes and No.
  NotificationQueue.emplace_back(title, contentText, ThenClearFlag(std::move(call)), nullptr, showTransition,
                                 std::move(onClose));
}

void NotificationAlertController::AddNotificationAlert(const std::string& title, const std::string& contentText,
                                                       Action yesCall, Action noCall, bool showTransition,
                                                       Action onClose) {
  notificationShown = true;
  NotificationQueue.emplace_back(title, contentText, ThenClearFlag(std::move(yesCall)), ThenClearFlag(std::move(noCall)),
                                 showTransition, std::move(onClose));
}

void NotificationAlertController::TryShowNextNotification() {
  if (alertPanel || held) return;
  if (NotificationQueue.empty()) return;
  // Moved out before the pop, which destroys the queue's own entry.
  NotificationHolderClass next = std::move(NotificationQueue.front());
  NotificationQueue.pop_front();
  platform::GameObject* panel = Instantiate(NotificationAlertPanelPrefab, &transform());
  alertPanel = panel;
  auto* controller = panel != nullptr ? panel->GetComponent<NotificationAlertPanelController>() : nullptr;
  if (controller == nullptr) {
    platform::log::Error("The alert panel template has no NotificationAlertPanelController; the alert \"" +
                         next.title + "\" could not be shown.");
    return;
  }
  if (next.call2) {
    controller->UpdateNotificationEvents(next.title, next.content, next.call1, next.call2, next.showTransition);
  } else {
    controller->UpdateNotificationEvents(next.title, next.content, next.call1, next.showTransition);
  }
  controller->SetCloseAction(std::move(next.onClose));
}

// Listeners hear the event while the panel is still up, then the panel goes. The alert's onClose
// is not run on this path; the panel's own CloseButton runs it.
void NotificationAlertController::CloseButton() {
  OnClosedButtonClicked.Invoke();
  if (auto* panel = alertPanel.get()) Destroy(*panel);
}
