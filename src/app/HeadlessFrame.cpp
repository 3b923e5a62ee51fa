#include "app/HeadlessFrame.h"

#include "platform/engine/Object.h"
#include "shell/NotificationAlertPanelController.h"

void HeadlessFrame::Run() {
  engine_.Step(delta_);
  ReportAlert();
}

// The panel is found through the engine's registry of its type, so this costs the few panels there are, not every object.
void HeadlessFrame::ReportAlert() {
  auto* panel = platform::Object::FindObjectOfType<NotificationAlertPanelController>();
  if (panel == nullptr || platform::Ref<NotificationAlertPanelController>(panel) == shown_) return;
  shown_ = panel;
  const auto* title = panel->titleText.get();
  const auto* content = panel->contentText.get();
  say_("Alert: " + (title ? title->text() : std::string()) + " - " + (content ? content->text() : std::string()));
}
