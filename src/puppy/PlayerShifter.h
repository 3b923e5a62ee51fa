#pragma once
// The puppy's place inside an activity object (on the bed, in the bathtub)
// and next to it. When the room is shown the puppy learns of this shifter,
// and an activity that is already full puts the puppy beside it at once.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

#include <cstdint>

class PlayerShifter : public platform::Component {
 public:
  enum class Get : std::int32_t { In = 0, Out = 1 };

  platform::Ref<platform::Transform> getInPosition;
  platform::Ref<platform::Transform> getOutPosition;

  // Gives `transform` the world position and rotation of the chosen place.
  void UpdatePosition(platform::Transform& transform, Get get) const;

 protected:
  void OnEnable() override;
};
