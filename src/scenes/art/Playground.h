#pragma once
// The playground: a lawn with a fence, trees and a dog house, and the points
// where the fetch game may start and the puppy stands when play opens.

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

#include <glm/glm.hpp>

#include <vector>

namespace art {

struct PlaygroundParts {
  platform::GameObject* room = nullptr;
  std::vector<platform::GameObject*> playStartSpots;
  platform::GameObject* interactionSpot = nullptr;
};

PlaygroundParts Playground(platform::Scene& scene, glm::vec3 at);

}  // namespace art
