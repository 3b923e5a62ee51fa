#pragma once
// Moves its object by a drag in pixels, within a box of world x and of
// heights above where it started; the living room allows its own heights.

#include "platform/engine/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

class DragObject : public platform::Component {
 public:
  bool allowDragging = false;
  glm::vec2 limitXMovement{-5.0f, 5.0f};
  glm::vec2 limitYMovement{1.5f, 4.5f};
  glm::vec2 limitYMovementLivingRoom{1.5f, 4.5f};
  glm::vec2 limitYMovementNormal{1.5f, 4.5f};
  float dragSpeed = 0.1f;

  void Drag(glm::vec2 deltaPos);

 private:
  glm::vec3 startingPos{0.0f};
};
