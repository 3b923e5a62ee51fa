#pragma once
// The puppy models of the catalog's breeds, built from primitives: a root at
// the feet facing +Z, tagged "Dog", with the rig parts the poses move ("Body",
// "Head", "Jaw", "Tail", "EarL", "EarR", "LegFL", "LegFR", "LegBL", "LegBR",
// "EyeL", "EyeR") and an Animator on the root with every state the puppy
// plays. Poses never move the root, so movement code owns its placement.

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"

namespace art {

// Breed names are matched without regard to case; an unknown one is logged
// and gets the first breed's model. A model that `reacts` carries a
// PuppyReaction for pats and taps.
platform::GameObject& BuildPuppyModel(platform::Scene& scene, platform::Transform* parent, const std::string& breed,
                                      bool reacts = false);

// How fast a puppy walks, in metres a second at the model's own size. Every
// breed keeps the same pace; short legs step quicker, so no paw slides.
constexpr float kPuppyWalkPace = 0.8f;

// The catalog's breed names, the default first.
const std::vector<std::string>& PuppyBreeds();

// Width, height and length of the standing puppy's torso and legs: a box over
// the root, centred at half its height, that a body collider can fill.
glm::vec3 PuppyBodySize(const std::string& breed);

}  // namespace art
