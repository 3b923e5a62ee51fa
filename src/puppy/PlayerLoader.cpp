/*
 * Builds the puppy the player picked. The sequence begun at start waits for the player record,
 * reads the selection from UserInfo, has ModelFor choose an entry and builds its template under
 * this object's transform. An early co_return builds no puppy.
 */
#include "puppy/PlayerLoader.h"

#include "data/UserInfo.h"
#include "platform/core/Log.h"
#include "platform/engine/Object.h"
#include "puppy/PuppyHome.h"

#include <algorithm>
#include <cctype>

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative char values.
std::string Lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

// Only the first selected id counts, so "Beagle" finds an entry "beagle". The result points into
// PetModels and goes stale if the vector is changed.
const PlayerLoader::Puppy* PlayerLoader::ModelFor(const std::vector<std::string>& selectedPets) const {
  if (PetModels.empty()) return nullptr;
  const std::string wanted = selectedPets.empty() ? std::string() : Lowered(selectedPets.front());
  const auto found = std::find_if(PetModels.begin(), PetModels.end(), [&wanted](const Puppy& pet) { return Lowered(pet.id) == wanted; });
  if (found != PetModels.end()) return &*found;
  // A home without a puppy is no game at all, so an unknown or missing choice gets the first breed.
  platform::log::Warning("PlayerLoader: no puppy model for the selected puppy \"" + wanted + "\"; showing \"" +
                         PetModels.front().id + "\" instead.");
  return &PetModels.front();
}

platform::Sequence PlayerLoader::LoadPuppy() {
  const auto hasDatabase = [] {
    const PuppyHome* home = PuppyHome::instance.get();
    return home != nullptr && home->HasPlayerDatabase();
  };
  if (!hasDatabase()) {
    platform::log::Error("PlayerLoader: the scene has no CloudUserDatabase, so the player's puppy cannot be chosen.");
    co_return;
  }
  // A home that disappears also ends the wait, so hasDatabase is asked again afterwards, before
  // the selection is read.
  co_await platform::Until{[] {
    const PuppyHome* home = PuppyHome::instance.get();
    return home == nullptr || home->IsRecordLoaded();
  }};
  if (!hasDatabase() || !UserInfo::instance) co_return;
  const Puppy* chosen = ModelFor(UserInfo::Instance().selectedPets);
  if (chosen == nullptr) {
    platform::log::Error("PlayerLoader on " + gameObject().name() + " has no puppy models; give it PetModels.");
    co_return;
  }
  if (!chosen->model) {
    platform::log::Error("PlayerLoader: the puppy model \"" + chosen->id + "\" has no template to build.");
    co_return;
  }
  Instantiate(chosen->model, &transform());
}
