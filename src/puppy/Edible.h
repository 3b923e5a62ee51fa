#pragma once
// Something on the table the puppy can eat. The tap handler starts the meal of
// a tapped food through this, so the puppy's side needs nothing of the home's:
// the food's own sequence does the rest and clears `isRunning` when it ends.

#include "platform/engine/Component.h"

class Interaction;

class Edible : public platform::Component {
 public:
  virtual void Eat(Interaction& interaction) = 0;
};
