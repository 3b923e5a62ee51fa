#pragma once
// The foods as they stand on the dining table, each a few primitives in the
// rooms' style and the colours of its store picture, and the served-food
// template that carries one: the part that shrinks as it is eaten, a glow
// while it glides to the puppy and crumbs until the last bite.

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"

#include <string>

namespace art {

// Builds the look of `foodId` under `parent`, its foot at the parent's origin;
// a food the game does not know gets a plain bowl, so it still shows.
void FoodModel(platform::Scene& scene, platform::Transform& parent, const std::string& foodId);

// A served food: tagged "Food" for the tap ray, with its FoodEatController; child 0 takes the look.
platform::Template ServedFood();

}  // namespace art
