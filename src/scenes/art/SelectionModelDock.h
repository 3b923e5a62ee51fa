#pragma once
// Stands a panel's puppy model in the 3D world right behind the panel's
// window, every frame, so the model slides and grows with the strip as if it
// were drawn on the card, with a backdrop that fills the window from behind.
// The model is built from the breed the panel shows and rebuilt when that
// changes; it is hidden while the panel is.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"
#include "selection/PuppySelectionPanelController.h"

#include <string>

namespace art {

class SelectionModelDock : public platform::Component {
 public:
  // World distance from the camera at which the models stand.
  static constexpr float kDepth = 7.0f;
  // The model's height as a share of the window's.
  static constexpr float kFill = 0.8f;
  // How far behind the puppy the backdrop stands.
  static constexpr float kBackdropDepth = 2.0f;

  platform::Ref<PuppySelectionPanelController> panel;
  platform::Ref<platform::RectTransform> window;
  // A unit box, stretched to the window.
  platform::Ref<platform::GameObject> backdrop;

  // The breed whose model stands here now; empty before the panel holds a puppy.
  const std::string& shownBreed() const { return shownBreed_; }
  platform::GameObject* model() const { return model_.get(); }

 protected:
  void LateUpdate() override;

 private:
  void Rebuild(const std::string& breed);
  void Place(const platform::RectTransform& frame);
  void PlaceBackdrop(const platform::Rect& area);
  void Show(bool shown);

  std::string shownBreed_;
  platform::Ref<platform::GameObject> model_;
  bool shown_ = true;
};

}  // namespace art
