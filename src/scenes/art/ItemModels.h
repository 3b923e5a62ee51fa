#pragma once
// The models of the permanent items in the rooms: one bed per "Sleep" item
// and one bathtub per "Bath" item of the store, in catalog order, each looking
// like its store picture. All beds share one footprint and cushion height, and
// all tubs one size and water line, so the puppy lies and swims in each the same.

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

#include <vector>

namespace art {

// "Bed1" to "Bed4" under `parent`, the first shown and the others hidden.
std::vector<platform::GameObject*> BedModels(platform::Scene& scene, platform::Transform& parent);
// "Bathtub1" to "Bathtub4" likewise.
std::vector<platform::GameObject*> BathtubModels(platform::Scene& scene, platform::Transform& parent);

}  // namespace art
