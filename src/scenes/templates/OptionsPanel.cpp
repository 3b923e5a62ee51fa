/*
 * Builds the Options panel hidden and hands its controller what it needs to run it. The controller
 * sits on an outer object that stays active, while the dim under it, which holds the card, list
 * and Close button, starts inactive. No rows are made here: the controller receives the row
 * builder, the pill painter and the card's measures. Those measures come from the same constants
 * as the layout, so the two stay in step.
 */
#include "scenes/templates/OptionsPanel.h"

#include "platform/engine/Ref.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "scenes/Palette.h"
#include "scenes/Widgets.h"

namespace templates {
namespace {

constexpr float kCardWidth = 1100;
// Header and footer are the fixed part of the card's height, 140 + 180 = 320; the list gets what
// is left between them.
constexpr float kHeader = 140;
constexpr float kFooter = 180;
constexpr float kRowHeight = 110;
constexpr float kRowGap = 16;
constexpr glm::vec2 kPillSize{230, 80};
constexpr glm::vec4 kOffPill{0.62f, 0.56f, 0.50f, 1.0f};
constexpr float kPillInset = 20;
constexpr float kLabelLeft = 30;
// The label ends short of the pill.
constexpr float LabelRight() { return kPillSize.x + 2 * kPillInset; }

using widgets::Placement;

// One row: the whole row is the button, so a press anywhere on it changes the value.
platform::GameObject& Row(platform::Scene& scene, platform::Transform* parent) {
  platform::Image& face = widgets::Panel(scene, parent, "OptionRow",
                                         {.anchorMin = {0, 0.5f}, .anchorMax = {1, 0.5f}, .size = {0, kRowHeight}}, palette::kSlot);
  // The anchors stretch with the row, so the size is what is taken off it: 30 on the left and 230
  // + 2 * 20 = 270 on the right make 300. Taken off evenly that would leave 150 on each side, so
  // the centre moves by (30 - 270) / 2 = -120 to give 30 and 270.
  const Placement place{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {(kLabelLeft - LabelRight()) / 2, 0},
                       .size = {-(kLabelLeft + LabelRight()), 0}};
  platform::Text& label =
      widgets::Label(scene, &face.transform(), "Label", place, "", 42, platform::Alignment::MiddleLeft, palette::kInk);
  label.SetAutoSize(true);
  label.SetAutoSizeRange(26, 42);
  platform::Text& hint =
      widgets::Label(scene, &face.transform(), "Hint", place, "", 28, platform::Alignment::MiddleLeft, palette::kInk);
  hint.SetAutoSize(true);
  hint.SetAutoSizeRange(20, 28);
  platform::Image& pill = widgets::Panel(scene, &face.transform(), "Pill",
                                         {.anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}, .position = {-kPillInset, 0},
                                          .size = kPillSize, .pivot = {1, 0.5f}},
                                         kOffPill);
  // The pill lets the pointer through to the row's face, which holds the button.
  pill.SetRaycastTarget(false);
  widgets::Label(scene, &pill.transform(), "Value", widgets::kFill, "", 40);
  platform::Button& button = widgets::MakeButton(face.gameObject(), SoundType::ButtonClickSwitch);
  widgets::HoverLook(button);
  return face.gameObject();
}

// A value that is not a switch is orange whatever `on` says; only a switch shows its state by
// colour.
void PaintValue(platform::Image& pill, bool isSwitch, bool on) {
  if (!isSwitch)
    pill.SetColor(palette::kOrange);
  else
    pill.SetColor(on ? palette::kGreen : kOffPill);
}

}  // namespace

OptionsPanelController& OptionsPanel(platform::Scene& scene, platform::Transform* parent) {
  platform::GameObject& root = widgets::Rect(scene, parent, "Options", widgets::kFill);
  auto& controller = root.AddComponent<OptionsPanelController>();
  // The dim takes every tap, so nothing behind the panel reacts while it is open.
  platform::Image& dim = widgets::Panel(scene, &root.transform(), "OptionsPanel", widgets::kFill, palette::kDim);
  platform::Image& card = widgets::Panel(scene, &dim.transform(), "OptionsCard",
                                         {.size = {kCardWidth, kHeader + kFooter + kRowHeight}}, palette::kCard);
  widgets::Label(scene, &card.transform(), "Title",
                 {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .position = {0, -kHeader / 2}, .size = {-120, 100}},
                 "Options", 60, platform::Alignment::MiddleCenter, palette::kInk);

  // The view is 320 shorter than the card, and its centre is raised by (180 - 140) / 2 = 20, which
  // leaves 140 free above it and 180 below.
  platform::GameObject& view = widgets::Rect(
      scene, &card.transform(), "OptionsList",
      {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {0, (kFooter - kHeader) / 2},
       .size = {-80, -(kHeader + kFooter)}});
  view.AddComponent<platform::RectMask>();
  // A clear backing, so a drag that starts between two rows still scrolls.
  widgets::Panel(scene, &view.transform(), "Backing", widgets::kFill, glm::vec4(0.0f));
  // Pinned by its top edge to the view's top, so a change of height moves only the bottom edge.
  platform::GameObject& rows = widgets::Rect(
      scene, &view.transform(), "OptionRows",
      {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .size = {0, 0}, .pivot = {0.5f, 1}});
  auto& column = rows.AddComponent<platform::VerticalLayoutGroup>();
  column.SetSpacing(kRowGap);
  column.SetChildAlignment(platform::Alignment::UpperCenter);
  auto& scroller = view.AddComponent<platform::ScrollRect>();
  scroller.content = *rows.GetComponent<platform::RectTransform>();

  platform::Button& close = widgets::TextButton(
      scene, &card.transform(), "CloseOptions",
      {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .position = {0, kFooter / 2}, .size = {320, 110}}, "Close",
      palette::kRed, SoundType::ButtonClickClose);
  widgets::HoverLook(close);
  // The handler keeps a Ref and tests it, so a click does nothing once the controller is gone.
  const platform::Ref<OptionsPanelController> ref(controller);
  close.onClick.Subscribe([ref] {
    if (OptionsPanelController* options = ref.get()) options->OnClickClose();
  });

  controller.panel = dim.gameObject();
  controller.card = *card.GetComponent<platform::RectTransform>();
  controller.rows = rows;
  controller.rowPrefab = Row;
  controller.chrome = kHeader + kFooter;
  // One row with the gap after it: 110 + 16 = 126.
  controller.rowPitch = kRowHeight + kRowGap;
  controller.paintValue = PaintValue;
  dim.gameObject().SetActive(false);
  return controller;
}

}  // namespace templates
