#pragma once
// Keeps a tutorial hint on what it points at: each frame its rectangle's
// anchor point goes to the target's place on screen, an interface element
// or a point of the world seen through the main camera, so the finger stays
// on a button that slides or a puppy that walks. A hint that should only
// show sometimes sits under a holder whose `shownWhile` switches it.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Rect.h"

#include <glm/glm.hpp>

#include <functional>
#include <optional>
#include <vector>

class HintPlacement : public platform::Component {
 public:
  // Where the hint points, in screen pixels; none leaves it where it is.
  std::function<std::optional<glm::vec2>()> target;
  // When set, the first child is shown exactly while it says so.
  std::function<bool()> shownWhile;
  // Where on screen the pieces of the top bar are that the pointer's bubble must not cover: a bubble above a
  // puppy standing high on a wide screen would hide the balances. The bubble drops below any it reaches into.
  std::function<std::vector<platform::Rect>()> keepClearOf;

  // The centre of an interface element on screen, or none while it is gone or hidden.
  static std::optional<glm::vec2> CentreOf(platform::GameObject* element, glm::vec2 fractionOfSize = {0.5f, 0.5f});
  // A point of the world on screen, or none without a main camera or behind it.
  static std::optional<glm::vec2> OnScreen(glm::vec3 world);

 protected:
  void LateUpdate() override;

 private:
  void KeepBubbleClear();

  // The bubble's place as the hint was made, which it goes back to when nothing is in its way.
  std::optional<glm::vec2> designedBubble_;
};
