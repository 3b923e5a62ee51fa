#pragma once
// The two ends of the bathtub's swimming lane, handed to the puppy each time the bathtub is shown.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

class PlayerController;

class SwimmingPositionController : public platform::Component {
 public:
  platform::Ref<platform::Transform> swimmingLeftPosition;
  platform::Ref<platform::Transform> swimmingRightPosition;

 protected:
  void OnEnable() override;

 private:
  platform::Ref<PlayerController> playerController;
};
