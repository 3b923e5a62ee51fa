#pragma once
// The furniture and toys of the home, each a small group of primitives whose
// origin sits on the floor at its foot, so that placing it puts it on the ground.

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

#include <glm/glm.hpp>

#include <string>

namespace art {

// The dining table, with the four places food is served on as children "Spot1".."Spot4".
platform::GameObject& DiningTable(platform::Scene& scene, platform::Transform* parent, glm::vec3 at);
platform::GameObject& Toilet(platform::Scene& scene, platform::Transform* parent, glm::vec3 at);
platform::GameObject& Newspaper(platform::Scene& scene, platform::Transform* parent, glm::vec3 at);
platform::GameObject& BigBall(platform::Scene& scene, platform::Transform* parent, glm::vec3 at);
// Letters rising from a sleeper.
platform::GameObject& SleepZzz(platform::Scene& scene, platform::Transform* parent, glm::vec3 at);
// A low cupboard with bowls of food on top.
platform::GameObject& FoodDisplay(platform::Scene& scene, platform::Transform* parent, glm::vec3 at);
platform::GameObject& Plant(platform::Scene& scene, platform::Transform* parent, glm::vec3 at);
platform::GameObject& Tree(platform::Scene& scene, platform::Transform* parent, glm::vec3 at, float height);
// A marker with nothing to draw: a spot the puppy walks to or starts from.
platform::GameObject& Spot(platform::Scene& scene, platform::Transform* parent, std::string name, glm::vec3 at);
// A spot that also says which way the puppy faces there, turned about the vertical (0 faces the back wall).
platform::GameObject& Place(platform::Scene& scene, platform::Transform* parent, std::string name, glm::vec3 at,
                            float yawDegrees);
// An invisible trigger box tagged `tag`: the puppy's body touching it is what starts an activity.
platform::GameObject& Zone(platform::Scene& scene, platform::Transform* parent, const std::string& tag, glm::vec3 at,
                           glm::vec3 size);

}  // namespace art
