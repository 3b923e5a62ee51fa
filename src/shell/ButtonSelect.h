#pragma once
// Marks the last pressed button among its kin: pressing one shows its outline
// and hides the outline of every other active ButtonSelect under the same
// parent, at any depth. A disabled one hides its outline. It listens from
// Awake, so a button made in one frame is marked by a press in the next.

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
  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Listen();
  platform::GameObject* Outline();

  platform::EventToken subscription_;
};
