#pragma once
// The toys of the fetch game and the pen that keeps them in the playground.
// Each toy is one of the store's Play items: a ball, a stick or a frisbee with
// a body and a collider, tagged "PlayObject", its origin at its middle so that
// its body turns about it. The pen is a floor under the lawn and walls along
// the fence, higher than any throw, that nobody sees.

#include "data/ObjectKinds.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace art {

struct ToyParts {
  std::string itemName;  // the store item it is
  platform::GameObject* object = nullptr;
  ObjectType type = ObjectType::BallFetch;
  // Under the puppy's mouth, and turned so, while it is carried.
  glm::vec3 mouthPosition{0.0f};
  glm::vec3 mouthTurn{0.0f};
  float speed = 20;
};

// The toys in the order of the store catalog's Play items, hidden, under `parent`.
std::vector<ToyParts> Toys(platform::Scene& scene, platform::Transform* parent);

// The box of the playground a toy must stay in, from the yard's origin.
struct PenBounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
};
PenBounds PlayPenBounds();
// The floor and walls, under the yard.
void PlayPen(platform::Scene& scene, platform::Transform& yard);

}  // namespace art
