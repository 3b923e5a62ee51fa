#pragma once
// Marks the last pressed button among its kin: pressing one shows its outline
// and hides the outline of every other active ButtonSelect under the same
// parent, at any depth. A disabled one hides its outline.

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

class ButtonSelect : public platform::Component {
 public:
  // Its first child when the scene gives none.
  platform::Ref<platform::GameObject> outline;

  void Selected();
  void UnSelected();

 protected:
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  platform::EventToken subscription_;
};
