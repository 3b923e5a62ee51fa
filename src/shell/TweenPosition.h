#pragma once
// An entrance by position: each time its object is shown it is put back where
// it stood at start and punched by `tweenPos` over `duration`. The first
// showing, at start, plays once.

#include "platform/engine/Component.h"

#include <glm/vec3.hpp>

class TweenPosition : public platform::Component {
 public:
  glm::vec3 tweenPos{0.0f};
  float duration = 0.5f;

  void Tween();

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  glm::vec3 defaultPosition{0.0f};
  bool onEnableActivated = false;
};
