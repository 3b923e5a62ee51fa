#include "scenes/LoadingScene.h"

#include "scenes/templates/AdOverlay.h"
#include "scenes/templates/Fade.h"
#include "scenes/templates/Sound.h"
#include "scenes/templates/AlertPanel.h"
#include "scenes/templates/Exit.h"
#include "scenes/templates/LoadingPanel.h"
#include "scenes/Widgets.h"
#include "shell/NotificationAlertController.h"
#include "startup/LoadingSceneScript.h"

namespace scenes {

void BuildLoadingScene(platform::Scene& scene) {
  platform::GameObject& canvas = widgets::Canvas(scene, "Canvas");
  platform::GameObject& loading = templates::LoadingPanel(scene, &canvas.transform());
  loading.SetActive(false);  // the start-up flow shows it

  platform::GameObject& alerts = widgets::Rect(scene, &canvas.transform(), "NotificationAlertController", widgets::kFill);
  alerts.AddComponent<NotificationAlertController>().NotificationAlertPanelPrefab = templates::AlertPanel();

  templates::AdOverlay(scene);
  templates::Sound(scene);
  templates::Fade(scene);
  templates::Exit(scene);

  auto& script = scene.CreateGameObject("LoadingSceneScript").AddComponent<LoadingSceneScript>();
  script.LoadingObject = loading;
}

}  // namespace scenes
