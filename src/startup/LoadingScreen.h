#pragma once
// Every scene's one full-screen loading panel, shown and hidden by whoever is
// waiting for the record, a catalog or the store.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

class LoadingScreen : public platform::Component {
 public:
  platform::Ref<platform::GameObject> loadingScreen;
  inline static platform::Ref<LoadingScreen> instance;

  // Shows or hides the scene's loading panel; a scene without one has nothing to do.
  static void Show(bool shown) {
    const LoadingScreen* screen = instance.get();
    if (screen == nullptr) return;
    if (platform::GameObject* panel = screen->loadingScreen.get()) panel->SetActive(shown);
  }

 protected:
  void Awake() override {
    if (!instance) instance = this;
  }
};
