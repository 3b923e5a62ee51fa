#pragma once
// The buttons' ways to another scene: by name, by build index, and to the
// puppy selection with the mark that the player came from the home (which
// shows the selection's way back). Each fades when the scene has a fade.

#include "platform/engine/Component.h"

#include <string>

class LoadScene : public platform::Component {
 public:
  void OnClickLoadScene(const std::string& loadScene);
  void OnClickLoadScene(int id);
  void OnClickPuppySelectionScene();
};
