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

#include <memory>

namespace scenes {

void BuildLoadingScene(platform::Scene& scene) {
  platform::GameObject& canvas = widgets::Canvas(scene, "Canvas");
  platform::GameObject& loading = templates::LoadingPanel(scene, &canvas.transform());
  loading.SetActive(false);  // the start-up flow shows it

  platform::GameObject& alerts = widgets::Rect(scene, &canvas.transform(), "NotificationAlertController", widgets::kFill);
  alerts.AddComponent<NotificationAlertController>().NotificationAlertPanelPrefab = templates::AlertPanel();

  templates::AdOverlay(scene);
  templates::Sound(scene);
  // Checks that end at once, and a scene change that does not wait, show the player nothing worth a frame:
  // the veil stays until the start-up flow has something to wait on in front of the player.
  const auto flow = std::make_shared<platform::Ref<LoadingSceneScript>>();
  templates::Fade(scene, [flow] { return *flow && !(*flow)->showsItsWait(); });
  templates::Exit(scene);

  auto& script = scene.CreateGameObject("LoadingSceneScript").AddComponent<LoadingSceneScript>();
  script.LoadingObject = loading;
  *flow = script;
}

}  // namespace scenes
