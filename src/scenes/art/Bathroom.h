#pragma once
// The bathroom: the toilet with its newspaper, the bathtub models under the
// shower (which sprays when the bathroom is shown), a sink, the bathroom walk
// points, and the puppy's places: on and beside the toilet, in and beside the
// bathtub, and the two ends of its swimming lane.

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "scenes/art/RoomShell.h"

#include <glm/glm.hpp>

#include <vector>

namespace art {

struct BathroomParts {
  platform::GameObject* room = nullptr;
  platform::GameObject* bathModelCollectionParent = nullptr;
  // One per bathtub of the store, in its order.
  std::vector<platform::GameObject*> bathtubModels;
  platform::GameObject* toilet = nullptr;
  platform::GameObject* newspaper = nullptr;
  platform::GameObject* walkPos = nullptr;
  platform::GameObject* toiletSpot = nullptr;
  platform::GameObject* bathtubSpot = nullptr;
  // Carries the Animator whose "StartShower" trigger starts the spray.
  platform::GameObject* shower = nullptr;
  platform::GameObject* toiletSeat = nullptr;
  platform::GameObject* toiletIn = nullptr;
  platform::GameObject* toiletOut = nullptr;
  platform::GameObject* tubWater = nullptr;
  platform::GameObject* bathIn = nullptr;
  platform::GameObject* bathOut = nullptr;
  platform::GameObject* laneLeft = nullptr;
  platform::GameObject* laneRight = nullptr;
  // Where the camera may stand and see nothing but this room.
  RoomBox cameraSpace{};
};

BathroomParts Bathroom(platform::Scene& scene, glm::vec3 at);

}  // namespace art
