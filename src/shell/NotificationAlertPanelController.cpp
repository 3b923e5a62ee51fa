/*
 * Fills one alert panel and carries out the player's answer. An UpdateNotificationEvents overload
 * sets the texts, the visible buttons and their actions, and slides the panel in on request. A
 * button click then goes through Answer, which runs the action before destroying the panel, while
 * CloseButton raises the controller's closed event and runs the close action instead of an answer.
 */
#include "shell/NotificationAlertPanelController.h"

#include "platform/tween/Tween.h"
#include "shell/NotificationAlertController.h"

void NotificationAlertPanelController::UpdateNotificationEvents(const std::string& title, const std::string& content,
                                                                Action okCall, bool showTransition) {
  ShowTexts(title, content);
  ShowButtons(true, false);
  okAction = std::move(okCall);
  // The answers of the other button layout are cleared, so Answer does nothing for them.
  yesAction = nullptr;
  noAction = nullptr;
  if (showTransition) SlideIn();
}

void NotificationAlertPanelController::UpdateNotificationEvents(const std::string& title, const std::string& content,
                                                                Action yesCall, Action noCall, bool showTransition) {
  ShowTexts(title, content);
  ShowButtons(false, true);
  yesAction = std::move(yesCall);
  noAction = std::move(noCall);
  okAction = nullptr;
  if (showTransition) SlideIn();
}

void NotificationAlertPanelController::ShowTexts(const std::string& title, const std::string& content) {
  if (auto* text = titleText.get()) text->SetText(title);
  if (auto* text = contentText.get()) text->SetText(content);
}

void NotificationAlertPanelController::ShowButtons(bool okShown, bool answersShown) {
  if (auto* button = okButton.get()) button->SetActive(okShown);
  if (auto* button = yesButton.get()) button->SetActive(answersShown);
  if (auto* button = noButton.get()) button->SetActive(answersShown);
}

void NotificationAlertPanelController::SlideIn() {
  auto* panel = mainPanel.get();
  if (panel == nullptr) return;
  // Jumps to the upper position first, keeping x, so the one-second tween starts from there.
  // Without a transition the panel stays where it was placed.
  panel->SetAnchoredPosition({panel->anchoredPosition().x, YPosUp});
  platform::Tween::DOAnchorPosY(*panel, yPosCenter, 1.0f);
}

void NotificationAlertPanelController::Answer(const Action& action) {
  if (!action) return;
  // The action may close this very panel; keep what it needs before it runs.
  const Action run = action;
  run();
  Destroy(gameObject());
}

// The event comes first because it clears the controller's notificationShown. If the close action
// queues another alert, it sets the flag again, and the reverse order would wipe that out.
void NotificationAlertPanelController::CloseButton() {
  if (auto* alerts = NotificationAlertController::instance.get()) alerts->OnClosedButtonClicked.Invoke();
  // The action may queue the next alert; keep it before the panel goes.
  const Action onClose = closeAction;
  Destroy(gameObject());
  if (onClose) onClose();
}
