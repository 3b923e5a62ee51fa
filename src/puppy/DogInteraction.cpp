/*
 * Passes this object's contacts, and a completion check each frame, to `contacts` together with
 * the puppy they act on. A contact that finds no puppy is logged and dropped, while the frame
 * check is skipped silently.
 */
#include "puppy/DogInteraction.h"

#include "platform/core/Log.h"
#include "puppy/PlayerController.h"
#include "puppy/PuppyHome.h"

void DogInteraction::Start() {
  playerController = PlayerController::instance;
  gameController = PuppyHome::instance;
}

// The reference taken in Start is empty if the puppy came later, so the current instance is the
// fallback.
PlayerController* DogInteraction::Puppy() const {
  if (PlayerController* puppy = playerController.get()) return puppy;
  return PlayerController::instance.get();
}

void DogInteraction::Begin(const std::string& otherTag) {
  PlayerController* puppy = Puppy();
  if (puppy == nullptr) {
    platform::log::Warning("DogInteraction: a contact with no puppy in the scene was ignored.");
    return;
  }
  contacts.Begin(*puppy, otherTag);
}

void DogInteraction::End(const platform::Contact& contact) {
  PlayerController* puppy = Puppy();
  if (puppy == nullptr) {
    platform::log::Warning("DogInteraction: the end of a contact with no puppy in the scene was ignored.");
    return;
  }
  contacts.End(*puppy, contact);
}

void DogInteraction::Update() {
  if (PlayerController* puppy = Puppy()) contacts.CheckCompletion(*puppy);
}
