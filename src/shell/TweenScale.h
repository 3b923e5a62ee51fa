#pragma once
// An entrance by scale: each time its object is shown it starts at its
// default scale and is punched by `startScale`, so a panel pops in. Shrink()
// plays the same the other way round.

#include "platform/engine/Component.h"

#include <glm/vec3.hpp>

class TweenScale : public platform::Component {
 public:
  glm::vec3 defaultScale{1.0f};
  glm::vec3 startScale{0.5f};
  float duration = 0.5f;

  void Shrink();

 protected:
  void OnEnable() override;
};
