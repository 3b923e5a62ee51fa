/*
 * Puts the exit component on its own object and hands it an upload of the player's stats, skipped
 * when no database exists.
 */
#include "scenes/templates/Exit.h"

#include "platform/engine/GameObject.h"
#include "startup/CloudUserDatabase.h"

namespace templates {

ExitApplication& Exit(platform::Scene& scene) {
  auto& exit = scene.CreateGameObject("ExitApplication").AddComponent<ExitApplication>();
  exit.saveRecord = [] {
    if (CloudUserDatabase* database = CloudUserDatabase::instance.get()) database->UploadUserStatToCloudDB(false);
  };
  return exit;
}

}  // namespace templates
