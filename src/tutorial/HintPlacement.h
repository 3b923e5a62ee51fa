#pragma once
// Keeps a tutorial hint on what it points at: each frame its rectangle's
// anchor point goes to the target's place on screen, an interface element
// or a point of the world seen through the main camera, so the finger stays
// on a button that slides or a puppy that walks. A hint that should only
// show sometimes sits under a holder whose `shownWhile` switches it.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

#include <glm/glm.hpp>

#include <functional>
#include <optional>

class HintPlacement : public platform::Component {
 public:
  // Where the hint points, in screen pixels; none leaves it where it is.
  std::function<std::optional<glm::vec2>()> target;
  // When set, the first child is shown exactly while it says so.
  std::function<bool()> shownWhile;

  // The centre of an interface element on screen, or none while it is gone or hidden.
  static std::optional<glm::vec2> CentreOf(platform::GameObject* element, glm::vec2 fractionOfSize = {0.5f, 0.5f});
  // A point of the world on screen, or none without a main camera or behind it.
  static std::optional<glm::vec2> OnScreen(glm::vec3 world);

 protected:
  void LateUpdate() override;
};
