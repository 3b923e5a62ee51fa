#pragma once
// The alert panel on screen: its texts, which answer buttons show, what each
// answer does, and the slide-in from above.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <functional>
#include <string>

class NotificationAlertPanelController : public platform::Component {
 public:
  using Action = std::function<void()>;

  platform::Ref<platform::Text> titleText;
  platform::Ref<platform::Text> contentText;
  platform::Ref<platform::RectTransform> mainPanel;
  platform::Ref<platform::GameObject> okButton;
  platform::Ref<platform::GameObject> yesButton;
  platform::Ref<platform::GameObject> noButton;
  float yPosCenter = 0;
  float YPosUp = 1200;

  void UpdateNotificationEvents(const std::string& title, const std::string& content, Action okCall,
                                bool showTransition);
  void UpdateNotificationEvents(const std::string& title, const std::string& content, Action yesCall, Action noCall,
                                bool showTransition);
  void OnClickOkButton() { Answer(okAction); }
  void OnClickYesButton() { Answer(yesAction); }
  void OnClickNoButton() { Answer(noAction); }
  void CloseButton();
  // What the close button does after the closed event; none for most alerts.
  void SetCloseAction(Action onClose) { closeAction = std::move(onClose); }

 private:
  void ShowTexts(const std::string& title, const std::string& content);
  void ShowButtons(bool okShown, bool answersShown);
  void SlideIn();
  // Runs the action and takes the panel away; an unset action leaves the panel up.
  void Answer(const Action& action);

  Action yesAction;
  Action noAction;
  Action okAction;
  Action closeAction;
};
