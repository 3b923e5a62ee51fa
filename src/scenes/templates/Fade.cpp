#include "scenes/templates/Fade.h"

#include "scenes/Widgets.h"

namespace templates {
namespace {

// Over the scene's canvas and its alerts, under the advert overlay.
constexpr int kFadeSortingOrder = 90;
// The loading screen's own colour, so a fade into it never flashes.
constexpr glm::vec4 kVeil{0.20f, 0.13f, 0.08f, 1.0f};

}  // namespace

FadeController& Fade(platform::Scene& scene) {
  platform::GameObject& canvas = widgets::Canvas(scene, "FadeCanvas", kFadeSortingOrder);
  platform::Image& veil = widgets::Panel(scene, &canvas.transform(), "Fade", widgets::kFill, kVeil);
  veil.SetRaycastTarget(false);
  auto& fade = canvas.AddComponent<FadeController>();
  fade.fadeOutUIImage = veil;
  fade.fadeSpeed = kSceneFadeSeconds;
  fade.fadeOutOnStart = true;
  return fade;
}

}  // namespace templates
