/*
 * Builds the advert overlay: a canvas of its own holding a nearly opaque screen with a stage,
 * title, countdown, progress bar and close button. The parts that change are handed to an
 * AdOverlayView on the canvas, and the close button calls back into that view. The tree is built
 * once and left hidden.
 */
#include "scenes/templates/AdOverlay.h"

#include "scenes/Palette.h"
#include "scenes/Widgets.h"
#include "shell/AdOverlayView.h"

namespace templates {
namespace {

using palette::kRed;

// Above the scene's own canvas and its alerts.
constexpr int kOverlaySortingOrder = 100;

constexpr glm::vec4 kScreen{0.08f, 0.10f, 0.16f, 0.97f};
constexpr glm::vec4 kStage{0.24f, 0.36f, 0.58f, 1.0f};
constexpr glm::vec4 kLight{1.0f, 0.96f, 0.88f, 1.0f};

}  // namespace

void AdOverlay(platform::Scene& scene) {
  platform::GameObject& canvas = widgets::Canvas(scene, "AdOverlayCanvas", kOverlaySortingOrder);
  auto& view = canvas.AddComponent<AdOverlayView>();
  platform::Image& screen = widgets::Panel(scene, &canvas.transform(), "AdOverlay", widgets::kFill, kScreen);
  view.panel = screen.gameObject();
  widgets::Panel(scene, &screen.transform(), "AdStage", {.position = {0, 40}, .size = {1200, 640}}, kStage)
      .SetRaycastTarget(false);
  view.titleText = widgets::Label(scene, &screen.transform(), "AdTitle", {.position = {0, 200}, .size = {1100, 120}},
                                  "Advertisement", 80, platform::Alignment::MiddleCenter, kLight);
  view.countdownText = widgets::Label(scene, &screen.transform(), "AdCountdown",
                                      {.position = {0, -60}, .size = {1100, 90}}, "", 48,
                                      platform::Alignment::MiddleCenter, kLight);
  // The video's progress bar along the stage's foot.
  platform::Image& track = widgets::Panel(scene, &screen.transform(), "AdProgressTrack",
                                          {.position = {0, -210}, .size = {1000, 24}}, glm::vec4{0, 0, 0, 0.35f});
  track.SetRaycastTarget(false);
  platform::Image& bar = widgets::Panel(scene, &track.transform(), "AdProgress", widgets::kFill, kLight);
  // The fill type is what makes the fill amount show: the bar keeps its full rectangle and is
  // drawn from one end, starting empty.
  bar.SetType(platform::Image::Type::Filled);
  bar.SetFillMethod(platform::Image::FillMethod::Horizontal);
  bar.SetFillOrigin(0);
  bar.SetFillAmount(0);
  bar.SetRaycastTarget(false);
  view.progressBar = bar;
  // Anchor and pivot are both the top right corner, so the offset of -40 is the gap between the
  // button's edges and the screen's.
  platform::Button& close = widgets::TextButton(
      scene, &screen.transform(), "AdCloseButton",
      {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .position = {-40, -40}, .size = {110, 110}, .pivot = {1, 1}}, "X",
      kRed, SoundType::ButtonClickClose);
  view.closeButton = close.gameObject();
  // The click handler holds a weak handle, so a click after the view is destroyed does nothing.
  platform::Ref<AdOverlayView> overlay(view);
  close.onClick.Subscribe([overlay] {
    if (overlay) overlay->OnClickClose();
  });
  // Hides the screen but not the canvas, so the view's own object stays active while no advert is
  // up.
  screen.gameObject().SetActive(false);
}

}  // namespace templates
