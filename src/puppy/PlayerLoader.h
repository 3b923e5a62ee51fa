#pragma once
// Makes the player's puppy in the home once the player record is in: the
// model whose catalog id is the first selected puppy's, as a child of this
// loader's object.

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Template.h"

#include <string>
#include <vector>

class PlayerLoader : public platform::Component {
 public:
  struct Puppy {
    platform::Template model;
    std::string id;
  };

  std::vector<Puppy> PetModels;

  // The entry for a selected puppy id, matched without regard to case; the
  // first entry when nothing matches; nullptr when there are no models.
  const Puppy* ModelFor(const std::vector<std::string>& selectedPets) const;

 protected:
  void Start() override { StartSequence(LoadPuppy()); }

 private:
  platform::Sequence LoadPuppy();
};
