#pragma once
// The bathroom: the toilet with its newspaper, the bathtub models under the
// shower, a sink, and the bathroom walk points.

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

#include <glm/glm.hpp>

namespace art {

struct BathroomParts {
  platform::GameObject* room = nullptr;
  platform::GameObject* bathModelCollectionParent = nullptr;
  platform::GameObject* toilet = nullptr;
  platform::GameObject* newspaper = nullptr;
  platform::GameObject* walkPos = nullptr;
  platform::GameObject* toiletSpot = nullptr;
  platform::GameObject* bathtubSpot = nullptr;
};

BathroomParts Bathroom(platform::Scene& scene, glm::vec3 at);

}  // namespace art
