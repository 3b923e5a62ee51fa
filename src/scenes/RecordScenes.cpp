#include "scenes/RecordScenes.h"

#include "scenes/templates/AdOverlay.h"
#include "scenes/templates/AlertPanel.h"
#include "scenes/templates/LoadingPanel.h"
#include "scenes/Widgets.h"
#include "shell/NotificationAlertController.h"
#include "startup/CloudUserDatabase.h"
#include "startup/LoadingScreen.h"

namespace scenes {
namespace {

// Hides the loading screen once the player record is in.
class RecordLoadingGate : public platform::Component {
 protected:
  void Update() override {
    auto* database = CloudUserDatabase::instance.get();
    auto* screen = LoadingScreen::instance.get();
    if (database == nullptr || screen == nullptr || !database->userDBLoaded) return;
    if (auto* panel = screen->loadingScreen.get()) panel->SetActive(false);
    SetEnabled(false);
  }
};

void BuildRecordScene(platform::Scene& scene) {
  platform::GameObject& canvas = widgets::Canvas(scene, "Canvas");
  platform::GameObject& loading = templates::LoadingPanel(scene, &canvas.transform());
  loading.AddComponent<LoadingScreen>().loadingScreen = loading;
  platform::GameObject& alerts = widgets::Rect(scene, &canvas.transform(), "NotificationAlertController", widgets::kFill);
  alerts.AddComponent<NotificationAlertController>().NotificationAlertPanelPrefab = templates::AlertPanel();
  templates::AdOverlay(scene);

  platform::GameObject& cloud = scene.CreateGameObject("CloudUserDatabase");
  cloud.AddComponent<CloudUserDatabase>();
  cloud.AddComponent<RecordLoadingGate>();
}

}  // namespace

void BuildPuppySelectionScene(platform::Scene& scene) { BuildRecordScene(scene); }

void BuildUserLoginScene(platform::Scene& scene) { widgets::Canvas(scene, "Canvas"); }

}  // namespace scenes
