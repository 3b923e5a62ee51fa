#include "scenes/templates/Fade.h"

#include "scenes/Widgets.h"
#include "shell/NotificationAlertController.h"
#include "startup/LoadingScreen.h"

#include <utility>

namespace templates {
namespace {

// Over the scene's canvas and its alerts, under the advert overlay.
constexpr int kFadeSortingOrder = 90;
// The loading screen's own colour, so a fade into it never flashes.
constexpr glm::vec4 kVeil{0.20f, 0.13f, 0.08f, 1.0f};

}  // namespace

FadeController& Fade(platform::Scene& scene) {
  return Fade(scene, [] {
    const LoadingScreen* screen = LoadingScreen::instance.get();
    const platform::GameObject* panel = screen != nullptr ? screen->loadingScreen.get() : nullptr;
    return panel != nullptr && panel->activeInHierarchy();
  });
}

FadeController& Fade(platform::Scene& scene, std::function<bool()> stillLoading) {
  platform::GameObject& canvas = widgets::Canvas(scene, "FadeCanvas", kFadeSortingOrder);
  platform::Image& veil = widgets::Panel(scene, &canvas.transform(), "Fade", widgets::kFill, kVeil);
  veil.SetRaycastTarget(false);
  auto& fade = canvas.AddComponent<FadeController>();
  fade.fadeOutUIImage = veil;
  fade.fadeSpeed = kSceneFadeSeconds;
  fade.fadeOutOnStart = true;
  fade.holdWhile = [stillLoading = std::move(stillLoading)] {
    // What the player must answer is never kept behind the veil.
    if (const NotificationAlertController* alerts = NotificationAlertController::instance.get();
        alerts != nullptr && alerts->notificationShown)
      return false;
    return stillLoading && stillLoading();
  };
  return fade;
}

}  // namespace templates
