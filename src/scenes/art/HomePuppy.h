#pragma once
// The puppy templates of the home: a breed's model with what the home's puppy
// needs around it (its controller placed at this home's spots, a body without
// gravity and a collider over its torso and legs for contacts and taps).

#include "platform/engine/Template.h"

#include <glm/glm.hpp>

#include <string>

namespace art {

// The layer of what a tap can hit in the home: the puppy and the shower.
constexpr int kTouchLayer = 8;

// Where the home's spots stand, in world space; turns are Euler degrees.
struct HomePuppySpots {
  glm::vec3 center{0.0f};
  glm::vec3 interaction{0.0f};
  glm::vec3 toilet{0.0f};
  glm::vec3 bathtub{0.0f};
  glm::vec3 laneLeft{0.0f};
  glm::vec3 laneRight{0.0f};
  glm::vec3 standingTurn{0.0f};
  glm::vec3 bathTurn{0.0f};
};

platform::Template HomePuppy(std::string breed, HomePuppySpots spots);

}  // namespace art
