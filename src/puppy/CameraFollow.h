#pragma once
// Keeps a camera near the puppy: each frame it eases towards the puppy plus
// an offset, at a share of the way that grows with `speed`.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

#include <glm/vec3.hpp>

class CameraFollow : public platform::Component {
 public:
  static constexpr const char* DOG_TAG = "Dog";

  platform::Ref<platform::Transform> target;
  float speed = 0;
  glm::vec3 offset{0.0f};
  bool dynamicOffset = false;
  bool followPet = true;

 protected:
  void Start() override { FindTarget(); }
  void Update() override;

 private:
  // False while there is no puppy yet.
  bool FindTarget();
};
