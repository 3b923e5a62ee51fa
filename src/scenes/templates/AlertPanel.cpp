/*
 * Builds the alert panel as a template: a full-screen blocker with a card of title, body text and
 * buttons on it. The controller sits on the blocker, receives the parts it has to fill or switch,
 * and gets each button's click through a weak handle. Texts start empty.
 */
#include "scenes/templates/AlertPanel.h"

#include "scenes/Palette.h"
#include "scenes/Widgets.h"
#include "shell/NotificationAlertPanelController.h"

namespace templates {
namespace {

using palette::kDim;
using palette::kCard;
using palette::kInk;
using palette::kGreen;
using palette::kOrange;
using palette::kRed;


platform::GameObject& Build(platform::Scene& scene, platform::Transform* parent) {
  using widgets::Placement;
  // The blocker takes every tap, so nothing behind the alert reacts while it is up.
  platform::Image& blocker = widgets::Panel(scene, parent, "NotificationAlertPanel", widgets::kFill, kDim);
  platform::GameObject& root = blocker.gameObject();
  auto& controller = root.AddComponent<NotificationAlertPanelController>();

  platform::Image& card = widgets::Panel(scene, &root.transform(), "MainPanel", {.size = {1100, 620}}, kCard);
  // The controller gets the card's rectangle, not the blocker's, so the card can move while the
  // dimming stays put.
  controller.mainPanel = card.GetComponent<platform::RectTransform>();
  controller.yPosCenter = 0;
  controller.titleText = widgets::Label(scene, &card.transform(), "Title",
                                        // Clear of the close button in the corner, on both sides so it stays centred.
                                        {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .position = {0, -70},
                                         .size = {-240, 100}},
                                        "", 60, platform::Alignment::MiddleCenter, kInk);
  // Stretched over the card, so the size is what is taken off it: 1100 - 140 by 620 - 300 leaves
  // 960 by 320 for the text, clear of title and buttons.
  platform::Text& body = widgets::Label(scene, &card.transform(), "Content",
                                        {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {0, 10},
                                         .size = {-140, -300}},
                                        "", 40, platform::Alignment::MiddleCenter, kInk);
  // Long messages shrink from 40 down to 24 to fit the box.
  body.SetAutoSize(true);
  body.SetAutoSizeRange(24, 40);
  controller.contentText = body;

  // OK's place, and the base for Yes and No, which differ only in x. Moved by 200 and 320 wide,
  // the pair spans -360 to -40 and 40 to 360. OK spans -160 to 160 and would overlap both, so it
  // can't show together with them.
  const Placement middle{.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .position = {0, 90}, .size = {320, 110}};
  platform::Button& ok = widgets::TextButton(scene, &card.transform(), "OkButton", middle, "OK", kGreen,
                                             SoundType::ButtonClickOk);
  Placement yesPlace = middle;
  yesPlace.position.x = -200;
  platform::Button& yes = widgets::TextButton(scene, &card.transform(), "YesButton", yesPlace, "Yes", kGreen,
                                              SoundType::ButtonClickYes);
  Placement noPlace = middle;
  noPlace.position.x = 200;
  platform::Button& no = widgets::TextButton(scene, &card.transform(), "NoButton", noPlace, "No", kOrange,
                                             SoundType::ButtonClickNo);
  platform::Button& close = widgets::TextButton(
      scene, &card.transform(), "CloseButton",
      {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .position = {-20, -20}, .size = {90, 90}, .pivot = {1, 1}}, "X",
      kRed, SoundType::ButtonClickClose);
  for (platform::Button* button : {&ok, &yes, &no, &close}) widgets::HoverLook(*button);
  controller.okButton = ok.gameObject();
  controller.yesButton = yes.gameObject();
  controller.noButton = no.gameObject();

  // Each handler copies this weak handle and checks it, so a click that outlives the controller is
  // ignored.
  platform::Ref<NotificationAlertPanelController> panel(controller);
  ok.onClick.Subscribe([panel] { if (panel) panel->OnClickOkButton(); });
  yes.onClick.Subscribe([panel] { if (panel) panel->OnClickYesButton(); });
  no.onClick.Subscribe([panel] { if (panel) panel->OnClickNoButton(); });
  close.onClick.Subscribe([panel] { if (panel) panel->CloseButton(); });
  return root;
}

}  // namespace

// Hands over the builder itself; nothing is created until the template is run with a scene and a
// parent.
platform::Template AlertPanel() { return Build; }

}  // namespace templates
